/*
 * Plays one mission from world load to result as a state machine that beforeFrame steps once per
 * frame. Each phase waits for the game's own Config steps to change, and three of them also have a
 * time limit, past which finish records a loss. While driving, a MissionTactic plans the path and
 * may take over the steering; otherwise the CarDriver follows that path. The results gather in
 * result_, which writeReport can write out at any time. The phases must run in order, because each
 * relies on what the one before it set, such as car_ and goTime_.
 */
#include "autoplay/MissionAutoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "autoplay/RoutePlanner.h"
#include "autoplay/RouteTactic.h"
#include "autoplay/TacticKit.h"
#include "content/scenes/FreeFlightScene.h"
#include "content/world/RoadNetwork.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/UiButton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/DemolitionCount.h"
#include "game/missions/DemolitionOne.h"
#include "game/missions/ManageMission.h"
#include "game/missions/RescueMain.h"
#include "game/missions/StartMission.h"
#include "game/ui/LoadingMissionGui.h"
#include "game/ui/Write.h"
#include "platform/vehicle/VehicleController.h"

namespace autoplay {

using game::Config;
using hv::Vector3;

namespace {

// The car gets this long to come to rest after the spawn, because the approach path starts at the
// position read when it is planned.
constexpr float kSettleSeconds = 0.3f;
constexpr float kMarkerSeconds = 30;
constexpr float kLoadingSeconds = 15;
/// The win dialog opens (and stores the rating) a second after the win.
constexpr float kWinDialogSeconds = 1.4f;
constexpr float kApproachSpeed = 6;
// Compared with driver_.offPath() while the driver is driving; a smaller drift is left to the
// driver to correct.
constexpr float kOffPathReplan = 12;
constexpr float kStuckSeconds = 3;
// Counted per mission. Once it is used up the run keeps its last plan until the mission is won or
// lost or giveUpSeconds runs out.
constexpr int kMaxReplans = 12;

// Looked up anew on each call, so no pointer is kept across a scene load. Null while the scene has
// no "Missions" object or that object lacks the component.
game::ManageMission* manager() {
    hv::GameObject* missions = game::findObjectAnywhere("Missions");
    return missions ? missions->getComponent<game::ManageMission>() : nullptr;
}

// Ignores case. The four-iterator form of std::equal also compares lengths, so a name never
// matches a mere prefix of another.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// `out` is written only after every check has passed, so a rejected value leaves it as it was;
// giveUpSeconds is never touched. For "mission:12,rush" the rest is "12,rush", the comma splits
// off "rush", and "12" becomes the mission number.
bool parseAutoplay(const std::string& value, AutoplayOptions& out, std::string& error) {
    const std::string prefix = "mission:";
    if (value.rfind(prefix, 0) != 0) {
        error =
            "--autoplay takes mission:N (or mission:N,wait or mission:N,rush), not '" + value + "'";
        return false;
    }
    std::string rest = value.substr(prefix.size());
    bool wait = false, rush = false;
    if (const size_t comma = rest.find(','); comma != std::string::npos) {
        const std::string mode = rest.substr(comma + 1);
        // A trailing comma, as in "mission:3,", gives an empty mode and is rejected here too.
        if (mode != "wait" && mode != "rush") {
            error = "--autoplay: unknown mode '" + mode + "' (wait or rush)";
            return false;
        }
        wait = mode == "wait";
        rush = mode == "rush";
        rest = rest.substr(0, comma);
    }
    // At most three digits and nothing else, so std::stoi below can neither throw nor overflow.
    if (rest.empty() || rest.size() > 3 || !std::all_of(rest.begin(), rest.end(), ::isdigit)) {
        error = "--autoplay: '" + rest + "' is not a mission number";
        return false;
    }
    out.mission = std::stoi(rest);
    out.wait = wait;
    out.rush = rush;
    return true;
}

MissionAutoplay& MissionAutoplay::install(hv::Engine& engine, AutoplayOptions options) {
    // An existing run is overwritten in place: references to it stay valid, but its phase, results
    // and tactic start again from their defaults.
    if (MissionAutoplay* existing = engine.subsystem<MissionAutoplay>()) {
        *existing = MissionAutoplay(options);
        return *existing;
    }
    return engine.addSubsystem(std::make_unique<MissionAutoplay>(options));
}

MissionAutoplay* MissionAutoplay::find() {
    return hv::Engine::exists() ? hv::Engine::get().subsystem<MissionAutoplay>() : nullptr;
}

const char* MissionAutoplay::phase() const {
    switch (phase_) {
        case Phase::World:
            return "world";
        case Phase::Marker:
            return "marker";
        case Phase::Loading:
            return "loading";
        case Phase::Driving:
            return "driving";
        case Phase::Ending:
            return "ending";
        case Phase::Done:
            return "done";
    }
    return "done";
}

// phaseStart_ is the base of the phase time limits, so a phase change goes through here to restart
// the clock along with it.
void MissionAutoplay::enter(Phase p, float now) {
    phase_ = p;
    phaseStart_ = now;
}

// Null when there is no manager or no marker carries the wanted ID. The first match wins, and
// empty refs in the list are skipped.
game::StartMission* MissionAutoplay::marker() const {
    game::ManageMission* m = manager();
    if (!m) return nullptr;
    for (const hv::Ref<game::StartMission>& ref : m->allMission)
        if (game::StartMission* s = ref.get(); s && s->ID == options_.mission) return s;
    return nullptr;
}

// The scene name alone is not enough: the player and the manager must exist, and no mission may be
// under way, before SpawnCar is called.
bool MissionAutoplay::worldReady() const {
    return sameName(hv::activeSceneName(), world::kSceneName) && hv::GameObject::find("Player") &&
           manager() && Config::Step == Config::stepInGameButNotReady &&
           Config::MissionStep == Config::mstepNone;
}

void MissionAutoplay::beforeFrame(hv::Engine& engine) {
    const float now = engine.time().time;
    hv::Input& input = engine.input();
    switch (phase_) {
        case Phase::World: {
            if (!sameName(hv::activeSceneName(), world::kSceneName)) {
                if (now - phaseStart_ >= 0) hv::loadScene(world::kSceneName);
                phaseStart_ = now + 1;  // ask again only if the load did not happen
                return;
            }
            if (!worldReady()) return;
            game::StartMission* m = marker();
            if (!m) {
                finish(engine, false, "no marker for mission " + std::to_string(options_.mission));
                return;
            }
            // car_ is taken once here and used by all later phases, which check it for null before
            // use. worldReady() has just confirmed that manager() is not null.
            car_ = hv::GameObject::find("Player");
            manager()->SpawnCar(m, false);
            enter(Phase::Marker, now);
            return;
        }
        case Phase::Marker:
            if (Config::Step == Config::stepLoadingMission) {
                driver_.release(input);
                enter(Phase::Loading, now);
                return;
            }
            if (now - phaseStart_ > kMarkerSeconds) {
                finish(engine, false, "the marker did not start its mission");
                return;
            }
            if (now - phaseStart_ < kSettleSeconds) return;
            // Planned once, since later frames find the driver active. If the car or marker was
            // missing, the next frame tries again.
            if (!driver_.active()) approachMarker(engine);
            driver_.drive(input);
            return;
        case Phase::Loading:
            if (Config::MissionStep == Config::mstepInGame) {
                // Clears what belongs to a single mission. Dropping the tactic makes planMission
                // choose a new one, and -1 in stuckSince_ means the car is not standing still.
                goTime_ = now;
                planned_ = false;
                tactic_.reset();
                replans_ = 0;
                stuckSince_ = -1;
                nextSample_ = 0;
                result_.trace.clear();
                enter(Phase::Driving, now);
                return;
            }
            if (now - phaseStart_ > kLoadingSeconds) {
                finish(engine, false, "the loading dialog offered no go button");
                return;
            }
            // Called every frame until the mission step changes, so a dialog that opens late is
            // still caught.
            pressGo();
            return;
        case Phase::Driving: {
            if (Config::Step == Config::stepWinMission) {
                driver_.release(input);
                // Taken at the win itself, so the wait for the dialog in the Ending phase does not
                // count.
                result_.time = now - goTime_;
                enter(Phase::Ending, now);
                return;
            }
            if (Config::Step == Config::stepFinFailed) {
                result_.time = now - goTime_;
                std::string reason = "lost";
                if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
                    if (const game::Write* hud = cam->getComponent<game::Write>();
                        hud && hud->hasFailedExplication)
                        reason = hud->failedExplication;
                finish(engine, false, reason);
                return;
            }
            if (now - goTime_ > options_.giveUpSeconds) {
                result_.time = now - goTime_;
                finish(engine, false, "the autopilot gave up");
                return;
            }
            if (options_.wait) {
                // One touch of throttle starts the clock; then the car stands, held against
                // rolling back down a slope into the traffic queued behind it.
                float hold = 1;
                // Full throttle lasts until the step becomes stepInGame. After that a car rolling
                // back at 0.2 gives a dot product of -0.2, below -0.05, and gets 0.3 throttle; a
                // car at rest gets none. This branch returns before planMission, so a waiting run
                // has no tactic, trace or top speed.
                if (Config::Step == Config::stepInGame) {
                    hold = 0;
                    const hv::GameObject* car = car_.get();
                    const hv::Rigidbody* body = car ? car->getComponent<hv::Rigidbody>() : nullptr;
                    if (body && Vector3::dot(body->velocity(), car->transform().forward()) < -0.05f)
                        hold = 0.3f;
                }
                input.holdAxis("Vertical", hold);
                input.holdAxis("Horizontal", 0);
                return;
            }
            // Must come before steer, because planMission is what creates tactic_.
            if (!planned_) {
                planMission(engine);
                planned_ = true;
            }
            bool steered = false;
            if (hv::GameObject* mission = hv::GameObject::find("Mission");
                tactic_ && mission && car_.get()) {
                TacticFrame frame = tacticFrame(engine, *car_.get(), *mission);
                steered = tactic_->steer(frame);
            }
            // When the tactic has set the axes, the short circuit skips drive(), which would
            // otherwise overwrite them.
            const bool driving = steered || driver_.drive(input);
            result_.topSpeed = std::max(result_.topSpeed, driver_.speed());
            if (now - goTime_ >= nextSample_) {
                // Stepping the schedule by one, not from `now`, keeps samples from drifting: a
                // frame at 1.02 s is recorded and the next falls due at 2, not 2.02.
                nextSample_ += 1;
                if (const hv::GameObject* car = car_.get())
                    result_.trace.push_back({now - goTime_, car->transform().position().x,
                                             car->transform().position().z, driver_.speed()});
            }
            // Back on course after a wide line, a knock or a missed target.
            const bool stuck =
                Config::Step == Config::stepInGame && std::fabs(driver_.speed()) < 0.5f;
            // Holds the first moment of standing still; a single frame of movement clears it.
            if (stuck && stuckSince_ < 0) stuckSince_ = now;
            if (!stuck) stuckSince_ = -1;
            // The last case is a driver with nothing to follow. Its one-second wait runs from
            // phaseStart_, which a replan resets, so a plan that yields no path is not retried
            // every frame.
            const bool replan = (driving && driver_.offPath() > kOffPathReplan) ||
                                (stuckSince_ >= 0 && now - stuckSince_ > kStuckSeconds) ||
                                (!driving && now - phaseStart_ > 1);
            if (replan && !steered && replans_ < kMaxReplans &&
                (!tactic_ || tactic_->replansWhenStuck())) {
                ++replans_;
                // Restarts the count, so a car still stuck after a replan gets another full three
                // seconds before the next one.
                stuckSince_ = -1;
                phaseStart_ = now;
                planMission(engine);
            }
            return;
        }
        case Phase::Ending:
            // finish reads Config::winNbStar, so calling it before the dialog has stored the
            // rating would report the wrong stars.
            if (now - phaseStart_ > kWinDialogSeconds) finish(engine, true, "");
            return;
        case Phase::Done:
            return;
    }
}

void MissionAutoplay::approachMarker(hv::Engine& /*engine*/) {
    hv::GameObject* car = car_.get();
    game::StartMission* m = marker();
    if (!car || !m) return;
    const Vector3 from = car->transform().position();
    const Vector3 to = m->transform().position();
    const Vector3 fwd = car->transform().forward();
    // A negative dot product means the marker is behind the car: facing +z with the marker at -z
    // gives -1, and the driver is told so.
    const bool behind = Vector3::dot(fwd, flatDirection(from, to)) < 0;
    SpeedLimits limits;
    limits.topSpeed = kApproachSpeed;
    driver_.follow(car, DrivePath({from, to}, limits), behind);
}

// Does nothing until the dialog exists and its button is active, so it can be called repeatedly.
void MissionAutoplay::pressGo() {
    hv::GameObject* box = game::findObjectAnywhere("LoadingMissionBox");
    const game::LoadingMissionGui* dialog =
        box ? box->getComponent<game::LoadingMissionGui>() : nullptr;
    hv::GameObject* go = dialog ? dialog->BtGo.get() : nullptr;
    if (!go || !go->activeInHierarchy()) return;
    hv::UiButton* button = go->getComponent<hv::UiButton>();
    if (!button) return;
    // A click where the player would tap: the button's centre on the screen.
    hv::GuiSystem* gui = hv::GuiSystem::current();
    // Brings the layout up to date so that screenRect() gives the button's current place. Without
    // a GUI, or if the click lands on nothing, the button is clicked directly.
    if (gui) gui->layoutNow();
    if (!gui || !gui->clickAt(button->screenRect().center())) button->click();
}

void MissionAutoplay::planMission(hv::Engine& engine) {
    hv::GameObject* car = car_.get();
    hv::GameObject* mission = hv::GameObject::find("Mission");
    if (!car || !mission) return;
    // The tactic is chosen once per mission and kept across replans, because some hold progress,
    // such as ObstacleTactic's resumeFrom_.
    if (!tactic_) tactic_ = options_.rush ? std::make_unique<RouteTactic>() : tacticFor(*mission);
    TacticFrame frame = tacticFrame(engine, *car, *mission);
    tactic_->plan(frame);
}

// The frame holds references and the current time, so it is built anew for each call and not
// stored.
TacticFrame MissionAutoplay::tacticFrame(hv::Engine& engine, hv::GameObject& car,
                                         hv::GameObject& mission) {
    const float now = engine.time().time;
    return TacticFrame{engine, car, mission, driver_, now, now - goTime_};
}

// Callers in the Driving phase set result_.time first; a run that fails earlier reports 0. Stars
// count only for a win, while the score is copied either way.
void MissionAutoplay::finish(hv::Engine& engine, bool won, const std::string& reason) {
    driver_.release(engine.input());
    result_.done = true;
    result_.won = won;
    result_.stars = won ? Config::winNbStar : 0;
    result_.score = Config::winScore;
    result_.reason = won ? "" : reason;
    enter(Phase::Done, engine.time().time);
    engine.requestQuit();
}

void MissionAutoplay::writeReport(hv::JsonWriter& j) const {
    j.beginObject();
    j.key("mission").value(options_.mission);
    j.key("phase").value(phase());
    j.key("done").value(result_.done);
    j.key("won").value(result_.won);
    j.key("stars").value(result_.stars);
    j.key("score").value(result_.score);
    j.key("time").value(result_.time);
    if (result_.done && !result_.won) j.key("reason").value(result_.reason);
    j.key("topSpeed").value(result_.topSpeed);
    // Absent when the run ended before a tactic was chosen.
    if (tactic_) {
        j.key("measured").beginObject();
        tactic_->writeMeasured(j);
        j.endObject();
    }
    j.key("trace").beginArray();
    for (const AutoplayResult::Sample& s : result_.trace) {
        j.beginArray().value(s.t).value(s.x).value(s.z).value(s.speed).endArray();
    }
    j.endArray();
    j.endObject();
}

}  // namespace autoplay
