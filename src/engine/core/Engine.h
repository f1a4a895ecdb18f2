#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/DesktopSettings.h"
#include "engine/prefs/PlayerPrefs.h"

namespace hv {

/// The engine context: every service of the engine, owned in one place. Exactly one exists at a
/// time (the game, the headless runner or one test); Engine::get() reaches it.
///
/// One frame, in this order (the only place it is written down):
///   1. pending Start calls
///   2. fixed steps of 0.02 s of scaled time, each: FixedUpdate of all components, then every
///      subsystem's fixedStep (physics step with its trigger and collision callbacks)
///   3. input for the frame
///   4. Update
///   5. due delayed calls, then resumable routines
///   6. LateUpdate
///   7. GUI pass (subsystems' beginGUI, components' onGUI), then drawing (subsystems' render)
///   8. destruction queue
///   9. pending scene load (and background-load progress)
class Engine {
public:
    /// `prefsPath` is the preference file; the application chooses it (its own override or
    /// PlayerPrefs::defaultPath of its data folder) and names the store's format.
    explicit Engine(std::string prefsPath, std::string prefsFormat = PlayerPrefs::kDefaultFormat);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    /// Runs one frame of `realDeltaSeconds` (capped at Time.maximumDeltaTime).
    void frame(float realDeltaSeconds);
    /// Loads `name` now (outside a frame): the first scene of a run.
    bool loadSceneNow(std::string_view name);
    /// Application focus lost (true) or regained (false): components and subsystems are told.
    void applicationPause(bool paused);
    /// Clean quit: components are told, preferences saved.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    /// The game may answer a close of the window itself (an ask-first dialog): the handler
    /// returns true when it took the request and the program should go on.
    void setCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
    /// Asks the close handler; false (close now) without one.
    bool closeIntercepted() { return closeHandler_ && closeHandler_(); }
    void requestQuit() { quitRequested_ = true; }

    /// Opens a link outside the game. Without an opener installed (headless runs and tests)
    /// the link is only recorded and logged: nothing is started. True when it was handed on.
    bool openUrl(const std::string& url);
    /// The program that opens links; the desktop game installs the system's.
    void setUrlOpener(std::function<bool(const std::string&)> opener) {
        urlOpener_ = std::move(opener);
    }
    /// Every link asked for so far, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    /// Adds a subsystem; the engine owns it.
    template <class T>
    T& addSubsystem(std::unique_ptr<T> s) {
        T& ref = *s;
        subsystems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    /// The subsystem of exactly type T, or nullptr.
    template <class T>
    T* subsystem() const {
        for (auto& [type, s] : subsystems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        return nullptr;
    }

    /// A delayed call (invoke, invokeRepeating, cancelInvoke by name) named a method that its
    /// component never defined: the first report of each name writes one log line and tells
    /// the handler; later ones are silent.
    void reportUnknownMethod(std::string_view objectName, std::string_view method);
    /// Hears each first report of an unknown delayed-call method (the tests fail on it).
    void setUnknownMethodHandler(std::function<void(const std::string&)> handler) {
        unknownMethodHandler_ = std::move(handler);
    }

    /// Runs before each component's onGUI (the GUI module resets its drawing state there).
    void setGuiPrologue(std::function<void()> prologue) { guiPrologue_ = std::move(prologue); }

    ObjectRegistry& registry() { return registry_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return scheduler_; }
    TimeState& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    PlayerPrefs& prefs() { return *prefs_; }
    Log& log() { return log_; }
    ScreenState& screen() { return screen_; }
    Random& random() { return random_; }

    /// The desktop's display and control settings; the desktop game loads them at start.
    DesktopSettings& desktopSettings() { return desktopSettings_; }
    /// Where saveDesktopSettings writes ("" keeps them in memory: tests, the headless runner).
    void setDesktopSettingsPath(std::string path) { desktopSettingsPath_ = std::move(path); }
    /// Puts the settings into effect from the next frame on: fullscreen, window size, vsync and
    /// frame cap on the screen, the key bindings and rumble on the input. False, with the key
    /// bindings left as they were, when the stored bindings clash or name unknown keys.
    bool applyDesktopSettings();
    /// Takes the input's current key bindings and rumble choice into the settings and writes
    /// them; false with `error` when the file cannot be written.
    bool saveDesktopSettings(std::string& error);

private:
    void fixedSteps();
    void loadPending();

    // The registry outlives everything that registers in it.
    ObjectRegistry registry_;
    Log log_;
    TimeState time_;
    Input input_;
    ScreenState screen_;
    Random random_;
    Scheduler scheduler_;
    SceneManager scenes_;
    Resources resources_;
    std::unique_ptr<PlayerPrefs> prefs_;
    DesktopSettings desktopSettings_;
    std::string desktopSettingsPath_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
    std::unique_ptr<World> world_;
    std::function<void()> guiPrologue_;
    std::function<bool()> closeHandler_;
    std::set<std::string, std::less<>> unknownMethods_;
    std::function<void(const std::string&)> unknownMethodHandler_;
    std::function<bool(const std::string&)> urlOpener_;
    std::vector<std::string> openedUrls_;
    float fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace hv
