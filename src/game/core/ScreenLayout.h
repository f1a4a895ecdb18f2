#pragma once

namespace game {

/// A part of the interface that places itself from the screen's size and the virtual screen's
/// ratios: told again when the window changes size (a desktop window is resized, goes fullscreen
/// or back), after the game state's ratios follow the new size.
struct ScreenLayout {
    virtual ~ScreenLayout() = default;
    virtual void onScreenResized() = 0;
};

}  // namespace game
