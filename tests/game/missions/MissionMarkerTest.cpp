/*
 * Drives a car into and out of the mission markers of a small test world and checks when a marker
 * launches its mission, what its stars and label show, and where the car is put at the start. A
 * test prepares its preferences, switches and world spec first, then builds the world and steps
 * one frame, because the checks read the started scene. From there, teleporting the car triggers
 * the markers, and the outcome is read from the marker's own fields and from the global steps in
 * Config.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/StartMission.h"
#include "platform/ads/AdService.h"

namespace hv::test {
namespace {

using game::Config;
using game::MissionStep;
using game::RunState;
using game::Step;

// Car heights at marker A: both colliders inside, only the cabin inside (the body below the
// volume), and none.
constexpr Vector3 kCabinOnlyA{100, -0.7f, 0};
constexpr Vector3 kOutsideA{100, 0.8f, 40};

class MissionMarkerTest : public MissionWorldTest {
protected:
    // Stored ratings and remote switches have to be in place before this call, since the frame
    // stepped here already runs the scene with them.
    void start(TestWorldSpec spec = threeMarkerWorld()) {
        build(spec);
        h.step();
    }
    // True needs both emitters on, so a false result means that at least one is off, not
    // necessarily both.
    bool emitting(const game::StartMission& m) { return m.emit1->emit && m.emit2->emit; }
};

// The marker counts colliders, not cars. The car has two, so nbEnter goes 2, 1, 0 here, and
// isGoingOn holds the marker back until the count is 0.
TEST_F(MissionMarkerTest, FiresOncePerVisitAndRearmsOnlyWhenEveryColliderHasLeft) {
    start();
    game::StartMission& a = marker(0);
    teleport(kInsideA);
    EXPECT_EQ(a.nbEnter, 2);
    EXPECT_TRUE(a.isGoingOn);
    EXPECT_FALSE(emitting(a));
    ASSERT_EQ(Config::Step, Config::stepLoadingMission);

    // Back to free drive where the car stood (inside): the marker waits for it to leave.
    manager().onClickAbortMission();
    run(0.5f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);

    // Drops the car by 1.5 so that one collider leaves while the other stays. A marker that
    // rearmed on the first exit would fail here.
    teleport(kCabinOnlyA);
    EXPECT_EQ(a.nbEnter, 1);
    EXPECT_TRUE(a.isGoingOn) << "one collider is still inside";
    run(0.5f);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);

    teleport(kOutsideA);
    EXPECT_EQ(a.nbEnter, 0);
    EXPECT_FALSE(a.isGoingOn);
    EXPECT_TRUE(emitting(a));

    teleport(kInsideA);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission) << "a new visit fires again";
}

// A launch needs both conditions: a driving step and no mission under way. The first two rows meet
// both, the next four break the step, and the last three break the mission step.
TEST_F(MissionMarkerTest, FiresOnlyWhileDrivingInFreeDrive) {
    struct Case {
        int step;
        int missionStep;
        bool fires;
    };
    const Case cases[] = {
        {Config::stepInGame, Config::mstepNone, true},
        {Config::stepInGameButNotReady, Config::mstepNone, true},
        {Config::stepRotation, Config::mstepNone, false},
        {Config::stepPause, Config::mstepNone, false},
        {Config::stepFinFailed, Config::mstepNone, false},
        {Config::stepRefuel, Config::mstepNone, false},
        {Config::stepInGame, Config::mstepLoading, false},
        {Config::stepInGame, Config::mstepInGame, false},
        {Config::stepInGameButNotReady, Config::mstepInGame, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", mission step " << c.missionStep);
        // The car leaves before the steps are set, so that the teleport back in counts as a new
        // entry under the state of this row.
        teleport(kOutsideA);
        RunState::setForTests(static_cast<Step>(c.step));
        RunState::setForTests(static_cast<MissionStep>(c.missionStep));
        teleport(kInsideA);
        EXPECT_EQ(marker(0).isGoingOn, c.fires);
        EXPECT_EQ(Config::Step == Config::stepLoadingMission, c.fires);
        // A launch leaves the manager loading a mission, so it is aborted before the next row.
        if (c.fires) manager().onClickAbortMission();
    }
}

TEST_F(MissionMarkerTest, ShowsTheBestRatingAsLitStars) {
    // Missions 4, 10 and 1 rated 1, 2 and 3; the fourth marker (mission 7) has no rating and
    // the fifth (mission 8) a stored value beyond the scale.
    TestWorldSpec spec = threeMarkerWorld();
    spec.markers.push_back({7, {600, 0, 0}, {600, 0.5f, 60}, {600, 0.5f, -40}});
    spec.markers.push_back({8, {900, 0, 0}, {900, 0.5f, 60}, {900, 0.5f, -40}});
    // Ratings are stored by mission number, not by marker index, and are written before start
    // because the manager's table is filled from them.
    prefs().setInt(game::PrefKeys::mission(4), 1);
    prefs().setInt(game::PrefKeys::mission(10), 2);
    prefs().setInt(game::PrefKeys::mission(1), 3);
    prefs().setInt(game::PrefKeys::mission(8), 5);
    start(spec);

    // In marker order, that is missions 4, 10, 1, 7 and 8. The stored 5 of mission 8 is expected
    // as 3.
    const int expectedLit[] = {1, 2, 3, 0, 3};
    for (size_t i = 0; i < 5; ++i) {
        const game::StartMission& m = marker(i);
        SCOPED_TRACE(testing::Message() << "mission " << m.ID);
        // Mission numbers start at 1 and the table at 0, so mission 10 is read from entry 9.
        EXPECT_EQ(manager().tabStar[static_cast<size_t>(m.nbMission - 1)], expectedLit[i])
            << "the table holds the rating as read, 0 to 3";
        const Renderer* stars[3] = {m.Star1.get(), m.Star2.get(), m.Star3.get()};
        // Star s is lit when s is below the rating: a rating of 2 lights stars 0 and 1 and leaves
        // Star3 with the StarOff material.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(stars[s]->sharedMaterial(),
                      s < expectedLit[i] ? manager().StarOn : manager().StarOff)
                << "star " << s + 1;
    }
}

TEST_F(MissionMarkerTest, LabelsItselfWithTheMissionNumber) {
    TestWorldSpec spec = threeMarkerWorld();
    spec.markers.push_back({7, {600, 0, 0}, {600, 0.5f, 60}, {600, 0.5f, -40}});
    spec.markers.push_back({99, {900, 0, 0}, {900, 0.5f, 60}, {900, 0.5f, -40}});
    start(spec);
    EXPECT_EQ(marker(3).Text->text, "任务 7");
    EXPECT_EQ(marker(3).nbMission, 7);
    EXPECT_EQ(marker(4).nbMission, 1) << "an unknown id falls back to the first mission";
    EXPECT_EQ(marker(4).Text->text, "任务 1");
}

TEST_F(MissionMarkerTest, WithSwitch302OffNoMarkerIsShownOrStarted) {
    ads::AdService::install(engine()).setRemoteSwitch(302, false);
    start();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(marker(i).gameObject().activeSelf());
    teleport(kInsideA);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    // A retry after a loss must not bring the hidden markers back either.
    manager().LostMission();
    manager().onClickLostEndRetry();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(marker(i).gameObject().activeSelf());
}

// Distance is X plus Z from the car's start at the origin. For {40, 40} against {0, 75} that gives
// 80 against 75, so the second wins, although the first is nearer in a straight line (about 57).
TEST_F(MissionMarkerTest, TheNearestRespawnPointIsChosenByManhattanDistanceWithTiesToTheFirst) {
    struct Case {
        const char* what;
        Vector3 first, second;
        Vector3 expected;
    };
    const Case cases[] = {
        {"all 10000 or more away: the first",
         {20000, 0.5f, 0},
         {0, 0.5f, -15000},
         {20000, 0.5f, 0}},
        {"a tie keeps the earlier", {50, 0.5f, 0}, {0, 0.5f, 50}, {50, 0.5f, 0}},
        {"strictly nearer wins", {50, 0.5f, 0}, {0, 0.5f, 49}, {0, 0.5f, 49}},
        {"height does not count", {30, 90, 0}, {0, 0.5f, 31}, {30, 90, 0}},
        {"Manhattan, not straight line", {40, 0.5f, 40}, {0, 0.5f, 75}, {0, 0.5f, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorldSpec spec;
        spec.carStart = {0, 1, 0};
        spec.markers = {{1, {c.first.x, 0, c.first.z + 20}, c.first, c.first},
                        {2, {c.second.x, 0, c.second.z + 20}, c.second, c.second}};
        // Each row needs a fresh world and configuration, or the car and markers of the row before
        // would still be there.
        world().clear();
        Config::resetForTests();
        build(spec);
        h.step();
        const Vector3 p = car().transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
    }
}

}  // namespace
}  // namespace hv::test
