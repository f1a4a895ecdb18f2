#pragma once

#include <string>
#include <vector>

namespace hv {

/// Window, frame-loop and capture settings of the desktop build, from the command line.
struct DesktopOptions {
    int width = 1280;  ///< window width in pixels
    int height = 720;  ///< window height in pixels
    bool fullscreen = false;
    bool vsync = true;
    bool touch = false;  ///< the mouse plays finger 0, tilt comes from keys or the pad
    bool debug = false;  ///< GL error checks and the engine log echoed to stderr
    /// Draws every frame off screen and copies it to the window, so that capture() and frame
    /// reads see the last frame at any time after its swap (tests and tools). Without it the
    /// game draws straight into the window and reads its picture before the swap.
    bool keepFrames = false;
    std::string screenshotPath;  ///< when set: render `frames` frames, write the last, exit
    int frames = 0;              ///< frames to run before exiting; 0 runs until the window closes
    std::string title = "Game";  ///< the window's title; the application names itself
    /// The application's data folder and the stem of its pictures' names.
    std::string appName = "game";
    /// Gamepad mapping files (gamecontrollerdb.txt) to load when they exist, in order.
    std::vector<std::string> controllerDatabases;
};

/// What parseDesktopOption made of argv[i].
enum class OptionResult { Consumed, NotMine, Error };

/// Reads the desktop option at argv[i] (and its value, advancing i past it). NotMine leaves i
/// alone; Error fills `error` with one line naming the option.
OptionResult parseDesktopOption(int argc, const char* const* argv, int& i, DesktopOptions& out,
                                std::string& error);

}  // namespace hv
