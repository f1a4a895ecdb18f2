/*
 * Prepares the shared game state and objects that a scene relies on as it wakes. The first run in
 * a process sets up the screen, missions, tables, saved preferences and GUI skin, and a flag in
 * Config makes later scenes skip that work. Every scene then checks for the service objects, and a
 * scene that asks for a car gets one. This order matters, because the car is chosen from a
 * preference loaded in the first step.
 */
#include "game/flow/StartUp.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/core/Json.h"
#include "engine/gui/GuiSkin.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/core/CosSinFast.h"
#include "game/core/PrefKeys.h"
#include "game/core/Utils.h"
#include "game/missions/InitMissions.h"

namespace game {

namespace {
std::string boolText(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void StartUp::awake() {
    if (!Config::isInitailzed) InitOnce();
    if (Config::DEBUG) Utils::Log("LOW FPS : " + boolText(Config::LOW_FPS));
    EnsureServices();
    if (initCAR) SpawnCar();
}

void StartUp::InitOnce() {
    hv::ScreenState& screen = hv::Screen::state();
    screen.neverSleep = true;
    hv::renderSystem().quality().setLevel(1, true);
    screen.targetFrameRate = 45;

    Config::screenDPI = screen.dpi;
    ScreenMetrics m = computeScreenMetrics(screen.width, screen.height, screen.dpi);
    // The metrics must be in Config before the log below, which reads the device class from there.
    applyScreenMetrics(m);
    if (Config::DEBUG) {
        Utils::Log("Mini : " + boolText(Config::Mini) +
                   " - Tablette : " + boolText(Config::Tablette) +
                   " - MiniTablette : " + boolText(Config::MiniTablette) + " - DPI : " +
                   hv::JsonWriter::number(screen.dpi) + "(" + std::to_string(screen.width) + ")");
    }

    InitMissions::setAllMissions();
    CosSinFast::InitTab();

    const hv::PlayerPrefs& prefs = hv::prefs();
    Config::STARS = readPref(prefs, PrefKeys::stars);
    Config::CAR = readPref(prefs, PrefKeys::car);
    Config::COLORCAR =
        hv::Color{readPref(prefs, PrefKeys::colorR), readPref(prefs, PrefKeys::colorG),
                  readPref(prefs, PrefKeys::colorB), 1};
    Config::MaxSpeed = readPref(prefs, PrefKeys::maxspeed);
    Config::DistanceKM = readPref(prefs, PrefKeys::distancekm);
    Config::LOW_FPS = readPref(prefs, PrefKeys::lowfps) != 0;
    Config::leftHand = readPref(prefs, PrefKeys::lefthand) != 0;
    Config::NOADS = readPref(prefs, PrefKeys::nosda) == 1;
    Config::PadMode = readPref(prefs, PrefKeys::pad);
    Config::Quality = readPref(prefs, PrefKeys::quality);
    Config::muteAll = readPref(prefs, PrefKeys::muteall) != 0;
    // Muting everything pauses the whole audio system, while the music setting below mutes just
    // the music bus, leaving other sounds audible.
    hv::audioSystem().setPaused(Config::muteAll);
    Config::muteMusic = readPref(prefs, PrefKeys::mutemusic) != 0;
    hv::audioSystem().setBusMuted(hv::AudioBus::Music, Config::muteMusic);
    Config::driveMusic = readPref(prefs, PrefKeys::drivemusic) != 0;
    Config::forceLOWFPS = readPref(prefs, PrefKeys::forcelowfps) != 0;
    LoadPub();

    Config::guiskin = hv::Engine::get().resources().load<hv::GuiSkin>("MainGui");
    // Set last, so the flag means that all of the steps above have run.
    Config::isInitailzed = true;
}

void StartUp::LoadPub() {
    Config::PubProvider = readPref(hv::prefs(), PrefKeys::pubprovider);
}

void StartUp::EnsureServices() {
    for (const char* name : {"ClicButton", "IASController", "GoogleAnalytics"}) {
        // An object already present is kept, which prevents a second copy when another scene
        // wakes.
        if (hv::GameObject::find(name)) continue;
        hv::GameObject* service = hv::instantiate(name);
        // The check above goes by name, so the new object must carry exactly the name searched
        // for.
        if (service) service->name = name;
    }
}

void StartUp::SpawnCar() {
    const hv::PlayerPrefs& prefs = hv::prefs();
    // Falls back to the default place when the store yields no last position.
    const hv::Vector3 pos = readLastPos(prefs).value_or(defaultLastPos());
    hv::GameObject* car =
        hv::instantiate("car/Car" + std::to_string(Config::CAR), pos, hv::Quaternion::identity());
    // Gives every model the same name, so lookups need not know which car was chosen.
    if (car) car->name = "Player";
}

void DontDestroy::awake() {
    hv::dontDestroyOnLoad(&gameObject());
}

}  // namespace game
