/*
 * Runs the engine context. The constructor publishes itself in gCurrent, and objectRegistry(),
 * Engine::get() and the Time and Screen facades all go through that pointer, so they need a living
 * Engine. frame() brings the clock up to date first, then drives world, input, scheduler and
 * subsystems from that one TimeState. A scene requested during a frame is swapped in by
 * loadPending() at its very end, when no component callback of that frame is still running.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace hv {

namespace {
Engine* gCurrent = nullptr;
}

ObjectRegistry& objectRegistry() {
    assert(gCurrent && "an engine context must exist");
    return gCurrent->registry();
}

Engine::Engine(std::string prefsPath, std::string prefsFormat) {
    assert(!gCurrent && "one engine context at a time");
    // Published before anything else is made, because every Object registers itself through
    // gCurrent's registry while it is being constructed.
    gCurrent = this;
    prefs_ = std::make_unique<PlayerPrefs>(std::move(prefsPath), std::move(prefsFormat));
    prefs_->setLogger([this](const std::string& line) { log_.write(line); });
    prefs_->load();
    world_ = std::make_unique<World>();
}

bool Engine::applyDesktopSettings() {
    const DesktopSettings& d = desktopSettings_;
    screen_.fullScreen = d.fullscreen;
    screen_.windowWidth = d.width;
    screen_.windowHeight = d.height;
    screen_.vsync = d.vsync;
    screen_.frameCap = d.frameCap;
    input_.setRumbleEnabled(d.rumble);
    // Parsed into a local copy first, so a failure leaves the input's bindings untouched. The
    // screen values and rumble set above stay changed even when this returns false.
    KeyBindings bindings;
    if (!bindings.setKeysTexts(d.bindings)) return false;
    input_.bindings() = bindings;
    return true;
}

bool Engine::saveDesktopSettings(std::string& error) {
    DesktopSettings& d = desktopSettings_;
    d.rumble = input_.rumbleEnabled();
    d.bindings.clear();
    for (int a = 0; a < KeyBindings::kActions; ++a) {
        const auto action = static_cast<Action>(a);
        d.bindings.emplace_back(std::string(KeyBindings::actionName(action)),
                                input_.bindings().keysText(action));
    }
    if (desktopSettingsPath_.empty()) return true;
    return d.save(desktopSettingsPath_, error);
}

Engine::~Engine() {
    // The order matters: the world's contents go while scheduler, subsystems and gCurrent still
    // exist. ~Object unregisters through objectRegistry(), which dereferences gCurrent, so the
    // pointer is reset last.
    world_->clear();
    scheduler_.clear();
    subsystems_.clear();
    world_.reset();
    gCurrent = nullptr;
}

bool Engine::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (!urlOpener_) {
        log_.write("url: " + url + " (recorded, no opener in this run)");
        return true;
    }
    return urlOpener_(url);
}

Engine& Engine::get() {
    assert(gCurrent);
    return *gCurrent;
}

void Engine::reportUnknownMethod(std::string_view objectName, std::string_view method) {
    // The key is the method name alone, so the same name on a second object is silent. It is
    // stored before the handler runs, so a repeated report from inside the handler ends here.
    if (unknownMethods_.contains(method)) return;
    unknownMethods_.emplace(method);
    const std::string line = "delayed call of an undefined method \"" + std::string(method) +
                             "\" (on \"" + std::string(objectName) + "\")";
    log_.write(line);
    if (unknownMethodHandler_) unknownMethodHandler_(line);
}

bool Engine::exists() {
    return gCurrent != nullptr;
}

void Engine::fixedSteps() {
    if (time_.timeScale <= 0) return;
    // Time left over from earlier frames counts too. With steps of 0.02 s and an empty
    // accumulator, a frame of 0.05 s runs two steps and carries 0.01 s into the next frame.
    fixedAccumulator_ += time_.deltaTime;
    // A tiny tolerance keeps float drift from skipping a step at exact multiples.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        // While this is set, Time::deltaTime() answers with the fixed step, so the same component
        // code works in FixedUpdate and Update.
        time_.inFixedStep = true;
        world_->runFixedUpdate();
        for (auto& [type, s] : subsystems_)
            s->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
}

void Engine::frame(float realDeltaSeconds) {
    // Negative input becomes 0 and a long stall is cut to the maximum. The unscaled and realtime
    // clocks add this capped value too, so they fall behind the wall clock after a stall.
    float dt = std::clamp(realDeltaSeconds, 0.f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * std::max(0.f, time_.timeScale);
    time_.frameDelta = time_.deltaTime;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    // The first frame seeds the average, which is why frameCount is tested before it is
    // incremented. Later, an average of 0.02 and a new delta of 0.04 give 0.016 + 0.008 = 0.024.
    time_.smoothDeltaTime = time_.frameCount == 0
                                ? time_.deltaTime
                                : time_.smoothDeltaTime * 0.8f + time_.deltaTime * 0.2f;
    ++time_.frameCount;
    world_->setClock(time_.time);

    world_->runStarts();            // 1
    fixedSteps();                   // 2
    input_.beginFrame(dt);          // 3
    world_->runUpdate();            // 4
    scheduler_.runDue(time_.time);  // 5
    scheduler_.runRoutines(time_.time, time_.frameCount);
    world_->runLateUpdate();  // 6
    for (auto& [type, s] : subsystems_)
        s->beginGUI();  // 7
    world_->runGUI(guiPrologue_);
    for (auto& [type, s] : subsystems_)
        s->render();
    world_->processDestroyQueue(time_.time);  // 8
    scenes_.advanceAsync();                   // 9
    loadPending();
}

void Engine::loadPending() {
    std::string name;
    const SceneManager::Builder* builder = scenes_.takePending(name);
    if (!builder) return;
    // The old scene is unloaded before subsystems hear of it, and the new name is active before
    // its builder runs. The beginBuild/endBuild pair holds back awakes until the whole scene
    // stands.
    world_->unloadScene();
    for (auto& [type, s] : subsystems_)
        s->sceneUnloaded();
    scenes_.setActive(name);
    world_->beginBuild();
    (*builder)();
    world_->endBuild();
}

bool Engine::loadSceneNow(std::string_view name) {
    // loadScene only queues the request; loadPending() then takes it at once instead of at the end
    // of a frame. A refused name leaves the current scene alone.
    if (!scenes_.loadScene(name)) return false;
    loadPending();
    return true;
}

void Engine::applicationPause(bool paused) {
    world_->sendApplicationPause(paused);
    for (auto& [type, s] : subsystems_)
        s->applicationPause(paused);
}

void Engine::quit() {
    world_->sendApplicationQuit();
    prefs_->save();
    // Only a flag: the loop that calls frame() has to poll quitRequested() and stop.
    quitRequested_ = true;
}

// Facades over the current context.
float Time::time() {
    return Engine::get().time().time;
}
float Time::unscaledTime() {
    return Engine::get().time().unscaledTime;
}
float Time::deltaTime() {
    const TimeState& t = Engine::get().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::get().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::get().time().fixedDeltaTime;
}
float Time::timeScale() {
    return Engine::get().time().timeScale;
}
void Time::setTimeScale(float s) {
    // Negative scales are stored as 0, which halts scaled time and fixed steps while unscaled time
    // runs on.
    Engine::get().time().timeScale = std::max(0.f, s);
}
long Time::frameCount() {
    return Engine::get().time().frameCount;
}
float Time::realtimeSinceStartup() {
    return Engine::get().time().realtimeSinceStartup;
}
float Time::smoothDeltaTime() {
    return Engine::get().time().smoothDeltaTime;
}

int Screen::width() {
    return Engine::get().screen().width;
}
int Screen::height() {
    return Engine::get().screen().height;
}
float Screen::dpi() {
    return Engine::get().screen().dpi;
}
ScreenState& Screen::state() {
    return Engine::get().screen();
}

}  // namespace hv
