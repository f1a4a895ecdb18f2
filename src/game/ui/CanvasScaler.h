#pragma once

#include "engine/core/Component.h"

namespace game {

/// Keeps the Canvas on its object at the game's GUI scale: one canvas unit is
/// Config::WidthRatio screen pixels, so a layout made for the 800 × 480 virtual screen fills
/// the device the way the immediate-mode GUI does.
class CanvasScaler : public hv::Component {
public:
    void onEnable() override { apply(); }
    void lateUpdate() override { apply(); }
    void apply();
};

}  // namespace game
