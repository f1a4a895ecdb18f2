#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace hv {
class Renderer;
}

namespace game {

/// A blinker: alternates its own renderer's colour between `colorWarn` (1 s) and white (0.6 s)
/// while `isWarning` is set. A mission's goal carries one; the checkpoint course arms it after
/// the last checkpoint, which makes the goal live.
class Clignote : public hv::Component {
public:
    bool isWarning = true;                     ///< set in the scene: blinking
    hv::Color colorWarn = hv::Color::white();  ///< set in the scene
    hv::Ref<hv::Renderer> allRenderer;
    bool trigger = false;  ///< phase of the blink

    Clignote();
    /// Starts (restarting the phase) or stops the blinking; stopping leaves the colour white.
    void setWarning(bool on);

    void start() override;

private:
    void Warn1();
    void setColor(const hv::Color& c);
};

}  // namespace game
