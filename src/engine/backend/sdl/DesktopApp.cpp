#include "engine/backend/sdl/DesktopApp.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"

namespace hv {

namespace {
// Frames of a capture run advance by a fixed step so a picture of frame N shows the same moment
// on a fast machine and on a software rasteriser.
constexpr float kCaptureFrameSeconds = 1.f / 60.f;

// A software rasteriser frees and takes back tens of megabytes inside every frame's draw calls;
// glibc would hand them to the system at each free and fault them in again (a fifth of the
// frame). Freed memory is kept up to this much.
constexpr int kHeapTrimThreshold = 64 << 20;

void keepFreedHeap() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold);
#endif
}

// A scene's build leaves its scratch, and the draw meshes' arrays once uploaded, as free heap
// in the builder threads' arenas, which the threshold above keeps. Once the new scene has drawn
// a few frames (its uploads done) that heap goes back to the system, once.
constexpr int kFramesBeforeTrim = 3;

void giveBackFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

int framesPerSecondToHold(const FramePacing& p) {
    if (p.fixedStep) return 0;
    if (p.frameCap > 0) return p.frameCap;
    if (p.vsyncWanted && !p.vsyncWorks) return p.refreshRate > 0 ? p.refreshRate : 60;
    return 0;
}

DesktopApp::DesktopApp(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)) {}

bool DesktopApp::open(std::string& error) {
    if (options_.debug) engine_.log().setEcho(true);
    keepFreedHeap();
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
    trimAfterLoad();
    if (last && !options_.screenshotPath.empty() && !backend_->lastScreenshotOk()) failed_ = true;
    if (last || engine_.quitRequested()) {
        finish();
        return false;
    }
    return true;
}

void DesktopApp::trimAfterLoad() {
    const uint64_t loads = engine_.scenes().loads();
    if (loads != loadsSeen_) {
        loadsSeen_ = loads;
        framesSinceLoad_ = 0;
    }
    if (++framesSinceLoad_ == kFramesBeforeTrim) giveBackFreedHeap();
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
        const ScreenState& screen = engine_.screen();
        const int target =
            framesPerSecondToHold({options_.frames > 0, screen.frameCap, screen.vsync,
                                   backend_->vsync(), backend_->refreshRate()});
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
