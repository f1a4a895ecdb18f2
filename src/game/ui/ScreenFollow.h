#pragma once

#include "engine/core/Component.h"

namespace game {

/// Keeps the interface in step with the window: when the screen's size changes, the device
/// class and the virtual screen's ratios are worked out again from the new size, every canvas
/// scaler re-applies them and every ScreenLayout places itself again, in the same frame. On a
/// phone the size never changes and this does nothing.
class ScreenFollow : public hv::Component {
public:
    void start() override;
    void update() override;

    /// The size last followed, pixels.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
};

}  // namespace game
