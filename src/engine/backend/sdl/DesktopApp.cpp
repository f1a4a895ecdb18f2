#include "engine/backend/sdl/DesktopApp.h"

#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"

namespace hv {

namespace {
// Frames of a capture run advance by a fixed step so a picture of frame N shows the same moment
// on a fast machine and on a software rasteriser.
constexpr float kCaptureFrameSeconds = 1.f / 60.f;
}  // namespace

DesktopApp::DesktopApp(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)) {}

bool DesktopApp::open(std::string& error) {
    if (options_.debug) engine_.log().setEcho(true);
    std::unique_ptr<SdlBackend> b = SdlBackend::create(engine_, options_, error);
    if (!b) return false;
    backend_ = &engine_.addSubsystem(std::move(b));
    return true;
}

bool DesktopApp::step(float dt) {
    if (!backend_->pollEvents(dt)) {
        finish();
        return false;
    }
    bool last = options_.frames > 0 && framesRun_ + 1 >= options_.frames;
    if (last && !options_.screenshotPath.empty())
        backend_->requestScreenshot(options_.screenshotPath);
    engine_.frame(dt);
    ++framesRun_;
    backend_->present();
    if (last && !options_.screenshotPath.empty() && !backend_->lastScreenshotOk()) failed_ = true;
    if (last || engine_.quitRequested()) {
        finish();
        return false;
    }
    return true;
}

void DesktopApp::finish() {
    if (finished_) return;
    finished_ = true;
    // Whether the window closed or the game asked to leave, the game hears of it and its
    // preferences reach the disk.
    engine_.quit();
}

int DesktopApp::run(const std::function<void()>& beforeFrame) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = kCaptureFrameSeconds;
    for (;;) {
        if (beforeFrame) beforeFrame();
        if (!step(dt)) break;

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / freq;
        // A frame cap the player chose holds with or without vsync; else the game's own
        // target paces the frames when vsync does not. Fixed-step runs (captures) never wait.
        const ScreenState& screen = engine_.screen();
        const int target = options_.frames > 0   ? 0
                           : screen.frameCap > 0 ? screen.frameCap
                           : !backend_->vsync()  ? screen.targetFrameRate
                                                 : 0;
        if (target > 0 && elapsed < 1.0 / target) {
            SDL_Delay(static_cast<Uint32>((1.0 / target - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - last) / freq;
        }
        last = now;
        dt = options_.frames > 0 ? kCaptureFrameSeconds : static_cast<float>(elapsed);
    }
    return failed_ ? 1 : 0;
}

}  // namespace hv
