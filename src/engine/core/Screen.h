#pragma once

#include <utility>
#include <vector>

namespace hv {

/// Display facts the game reads, and display settings it makes. Backends fill the facts.
struct ScreenState {
    int width = 800;             ///< pixels
    int height = 480;            ///< pixels
    float dpi = 160;             ///< dots per inch
    bool touchPlatform = false;  ///< the platform reports itself as a touch device
    bool fullScreen = false;
    int targetFrameRate = -1;  ///< frames per second the backend aims at; -1 unlimited
    bool neverSleep = false;   ///< keep the screen awake
    bool multiTouchEnabled = true;
    /// Desktop settings the backend follows while running: the windowed size, vsync, and a
    /// frame cap (0: vsync or targetFrameRate pace the frames).
    int windowWidth = 1280;
    int windowHeight = 720;
    bool vsync = true;
    int frameCap = 0;
    /// The display's modes (width, height), largest first; filled by desktop backends.
    std::vector<std::pair<int, int>> displayModes;
};

/// Read access to the current engine's screen.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    static ScreenState& state();
};

}  // namespace hv
