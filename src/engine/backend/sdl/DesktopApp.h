#pragma once

#include <functional>
#include <string>

#include "engine/backend/sdl/DesktopOptions.h"

namespace hv {

class Engine;
class SdlBackend;

/// What paces a desktop's frames.
struct FramePacing {
    bool fixedStep = false;   ///< a capture run (--frames): never waits
    int frameCap = 0;         ///< the player's cap, frames per second; 0 none
    bool vsyncWanted = true;  ///< the player's vsync setting
    bool vsyncWorks = false;  ///< swaps really wait for the display
    int refreshRate = 60;     ///< the display's, frames per second
};
/// Frames per second the loop sleeps to hold, 0 for none: the player's cap if set, else the
/// display's rate when vsync was asked for but the driver does not wait; otherwise the swap
/// paces (vsync) or nothing does (vsync off, no cap). A game's own target frame rate is a
/// phone's battery setting and does not slow a desktop.
int framesPerSecondToHold(const FramePacing& p);

/// The desktop frame loop: opens the backend, runs engine frames with real frame time, paces
/// them (framesPerSecondToHold), handles --screenshot/--frames and a clean quit.
class DesktopApp {
public:
    /// A loop for `engine` (not owned; it must outlive the app) with these settings.
    DesktopApp(Engine& engine, DesktopOptions options);

    /// Opens the window and adds the backend to the engine; false with a one-line `error`.
    /// Fills the engine's ScreenState, so call it before the first scene is built.
    bool open(std::string& error);
    /// Runs frames until the window closes, the game quits or --frames are done. Calls
    /// `beforeFrame` before each engine frame. Returns the process exit code (0 on a clean end).
    int run(const std::function<void()>& beforeFrame = {});
    /// One iteration: events, engine frame of `dt` seconds, present. False when the loop ends.
    bool step(float dt);

    /// The backend; only after a successful open().
    SdlBackend& backend() { return *backend_; }
    /// The settings the app was made with.
    const DesktopOptions& options() const { return options_; }

private:
    void finish();
    void trimAfterLoad();

    Engine& engine_;
    DesktopOptions options_;
    SdlBackend* backend_ = nullptr;  // owned by the engine
    int framesRun_ = 0;
    uint64_t loadsSeen_ = 0;
    int framesSinceLoad_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace hv
