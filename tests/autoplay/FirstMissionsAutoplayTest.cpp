/*
 * Plays whole missions headless and checks how they end: won from the marker, lost on time, or
 * aborted from the pause menu. Each test starts a run through the fixture, lets frames pass, then
 * compares the autopilot's result with the game's global state, the stored preferences and the
 * report text. The abort test stops the autopilot midway and drives the engine itself, so its
 * steps must keep their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/AutoplayRun.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/UiButton.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneLookup.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"

namespace autoplay::test {
namespace {

using game::Config;
using hv::Vector3;

// The shared body for every AutoplayWins instantiation, including those in other files of the
// suite; a change here changes what all those missions must fulfil.
TEST_P(AutoplayWins, FromItsMarkerWithAtLeastTwoStarsStoredByTheWinDialog) {
    const int id = GetParam();
    start("mission:" + std::to_string(id));
    playToTheEnd();
    const auto& r = autoplay().result();
    EXPECT_TRUE(r.won) << r.reason;
    EXPECT_GE(r.stars, 2);
    EXPECT_LE(r.time, 180);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(r.score, Config::winScore);
    // A fresh store: the rating is the improvement added to the star total.
    EXPECT_EQ(engine().prefs().getInt(game::PrefKeys::mission(id), 0), r.stars);
    EXPECT_EQ(engine().prefs().getInt("stars", 0), r.stars);

    const std::string report = runner_->report();
    EXPECT_NE(report.find("\"autoplay\":{\"mission\":" + std::to_string(id)), std::string::npos);
    EXPECT_NE(report.find("\"won\":true,\"stars\":" + std::to_string(r.stars)), std::string::npos)
        << report.substr(report.find("\"autoplay\""), 200);
    // A won run leaves the key out altogether; the lost run below must have it.
    EXPECT_EQ(report.find("\"reason\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FirstMissions, AutoplayWins, ::testing::Values(1, 4, 10, 16, 20, 22, 25),
                         [](const auto& p) { return "Mission" + std::to_string(p.param); });

TEST_F(AutoplayRun, LettingTheClockRunOutOnTheEmergencyRunLosesIt) {
    start("mission:1,wait");
    playToTheEnd();
    const auto& r = autoplay().result();
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.reason, "太晚了...");
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    // 40 seconds from the first throttle, which the run gives right after the go button.
    EXPECT_GT(r.time, 40);
    EXPECT_LT(r.time, 41);
    EXPECT_EQ(engine().prefs().getInt(game::PrefKeys::mission(1), 0), 0);
    EXPECT_TRUE(game::findObjectAnywhere("LostBox")->activeInHierarchy());
    const std::string report = runner_->report();
    EXPECT_NE(report.find("\"won\":false"), std::string::npos);
    EXPECT_NE(report.find("\"reason\":\"太晚了...\""), std::string::npos);
}

TEST_F(AutoplayRun, AbortingFromThePauseMenuPutsTheCarAtTheMissionsRespawnPoint) {
    start("mission:4,wait");
    auto playing = [&] {
        return std::string(autoplay().phase()) == "driving" && Config::Step == Config::stepInGame;
    };
    // Steps one frame at a time to stop at the first frame of play. The frame limit ends the loop
    // if that never comes, and the assertion after it then reports the failure.
    for (int i = 0; i < kMaxFrames && !playing(); ++i)
        runner_->runFrames(1);
    ASSERT_EQ(Config::Step, Config::stepInGame);
    // Proves that the mission's objects exist now, so that their absence at the end shows they
    // were removed.
    ASSERT_NE(hv::GameObject::find("M4-prefab"), nullptr);
    // The player takes over from here, hands off the throttle: frames without the autopilot.
    engine().input().holdAxis("Vertical", 0);
    engine().input().holdAxis("Horizontal", 0);
    engine().frame(kDt);
    auto& raw = engine().input().raw();
    // Down for exactly one frame and then up again, like a short tap on the key.
    raw.keys[static_cast<size_t>(hv::Key::Escape)] = true;
    engine().frame(kDt);
    raw.keys[static_cast<size_t>(hv::Key::Escape)] = false;
    engine().frame(kDt);
    ASSERT_EQ(Config::Step, Config::stepPause);

    hv::GameObject* box = game::findObjectAnywhere("PauseBox");
    ASSERT_TRUE(box && box->activeInHierarchy());
    hv::Transform* retry = box->transform().find("Body/Buttons/Retry");
    ASSERT_NE(retry, nullptr);
    hv::GuiSystem& gui = *hv::GuiSystem::current();
    // The button's rectangle is read for the click position, so the layout has to be brought up to
    // date first.
    gui.layoutNow();
    ASSERT_TRUE(
        gui.clickAt(retry->gameObject().getComponent<hv::UiButton>()->screenRect().center()));
    engine().frame(kDt);

    // The marker outlives the abort, so its respawn point can still be read after the mission's
    // own objects are gone.
    const Vector3 respawn = marker(4)->ReSpawn->transform().position();
    const Vector3 car = hv::GameObject::find("Player")->transform().position();
    EXPECT_LT(Vector3::distance(car, respawn), 0.5f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(hv::GameObject::find("M4-prefab"), nullptr);
    EXPECT_TRUE(marker(4)->gameObject().activeSelf());
}

}  // namespace
}  // namespace autoplay::test
