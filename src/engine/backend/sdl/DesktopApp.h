#pragma once

#include <functional>
#include <string>

#include "engine/backend/sdl/DesktopOptions.h"

namespace hv {

class Engine;
class SdlBackend;

/// The desktop frame loop: opens the backend, runs engine frames with real frame time, honours
/// the target frame rate when vsync is off, handles --screenshot/--frames and a clean quit.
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

    Engine& engine_;
    DesktopOptions options_;
    SdlBackend* backend_ = nullptr;  // owned by the engine
    int framesRun_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace hv
