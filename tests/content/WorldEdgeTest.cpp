// The edge of the world: the guard rail holds a car driven flat out at it from every side, and
// the safety net brings back a car that is below the ground or nowhere at all, in free drive and
// in a running mission, in the world and on the test ground.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/runner/SimRunner.h"
#include "content/cars/TestGround.h"
#include "content/world/WorldBounds.h"
#include "content/world/WorldModel.h"
#include "engine/core/Api.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIMain.h"
#include "game/ai/AiPhysique.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/player/SafetyNet.h"

namespace {

using game::Config;
using game::RunState;
using game::Step;
using hv::Vector3;
namespace world = content::world;

// Serves as a position that no comparison can place, and in driveFlatOut to end the held throttle.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Runs the game through SimRunner, with a fresh runner and config for each test. A test calls
// start() or playMission() first, since the other helpers look up objects of the loaded scene.
class WorldEdge : public ::testing::Test {
protected:
    void start(const std::string& scene) {
        Config::resetForTests();
        hv::sim::SimOptions o;
        o.scene = scene;
        // driveFlatOut turns seconds into frames with this same step, so the two must change
        // together: 10 seconds are 500 frames.
        o.dt = 0.02f;
        runner_ = std::make_unique<hv::sim::SimRunner>(o);
        std::string err;
        ASSERT_TRUE(runner_->setUp(err)) << err;
        runner_->runFrames(60);
        ASSERT_NE(car(), nullptr);
        ASSERT_NE(net(), nullptr);
    }
    void TearDown() override {
        // The runner goes first, so that the game is gone before its static config is reset.
        runner_.reset();
        Config::resetForTests();
    }
    static hv::GameObject* car() { return hv::GameObject::find("Player"); }
    static game::SafetyNet* net() { return game::SafetyNet::find(); }
    static hv::Rigidbody* body() { return car()->getComponent<hv::Rigidbody>(); }

    /// Puts the car at `at`, facing `yaw`, moving at `speed` along its heading.
    void launch(Vector3 at, float yaw, float speed) {
        // The rotation comes first because the velocity is taken from the new forward vector. A
        // negative speed sends the car backwards, and clearing the spin keeps the last run from
        // turning this one.
        car()->transform().setRotation(hv::Quaternion::euler(0, yaw, 0));
        car()->transform().setPosition(at);
        body()->setVelocity(car()->transform().forward() * speed);
        body()->setAngularVelocity(Vector3::zero());
    }
    /// Full throttle for `seconds`; the farthest the car got from `centre` along either axis.
    float driveFlatOut(float seconds, Vector3 centre) {
        runner_->engine().input().holdAxis("Vertical", 1);
        float farthest = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            runner_->runFrames(1);
            const Vector3 p = car()->transform().position();
            // The larger of the two axis offsets, not the straight distance, because it is
            // compared with half the side of a square: a car at (1390, 200) from the centre counts
            // as 1390.
            farthest = std::max({farthest, std::fabs(p.x - centre.x), std::fabs(p.z - centre.z)});
        }
        // Lets go of the axis so that full throttle does not carry over into the next launch.
        runner_->engine().input().holdAxis("Vertical", kNaN);
        return farthest;
    }

    /// FreeFlight with mission `id` launched from its marker and a second of driving in it.
    void playMission(int id) {
        start("FreeFlight");
        game::ManageMission* missions =
            hv::GameObject::find("Missions")->getComponent<game::ManageMission>();
        game::StartMission* marker = nullptr;
        for (const auto& m : missions->allMission)
            if (m && m->ID == id) marker = m.get();
        ASSERT_NE(marker, nullptr);
        missions->PreLaunchMission(marker);
        // The click comes only after two seconds of frames, when the mission has reached its
        // loading step; a few more frames then bring MissionStep to in game.
        runner_->runFrames(100);
        missions->onClickLaunchMission();
        runner_->runFrames(10);
        ASSERT_EQ(Config::MissionStep, Config::mstepInGame);
        RunState::setForTests(Step::InGame);
        runner_->runFrames(60);
    }

    /// The components `T` of the running mission's objects.
    template <class T>
    static std::vector<T*> inMission() {
        // Searches from the root above "Mission", so components beside it in the hierarchy are
        // found as well.
        return hv::GameObject::find("Mission")
            ->transform()
            .root()
            .gameObject()
            .getComponentsInChildren<T>(true);
    }

    std::unique_ptr<hv::sim::SimRunner> runner_;
};

TEST_F(WorldEdge, NoCarDrivesOffTheWorldFromAnySide) {
    start("FreeFlight");
    RunState::setForTests(Step::InGame);
    // Flat out at the rail from each side and into two corners, already at 50 units a second.
    const struct {
        const char* name;
        float x, z, yaw;
    } runs[] = {
        {"east", 1380, 300, 90},        {"west", -1380, -200, 270},
        {"north", 100, 1380, 0},        {"south", -300, -1380, 180},
        {"north-east", 1380, 1380, 45}, {"south-west", -1380, -1380, 225},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        // The height is read at each start because the terrain need not be level; 0.6 more keeps
        // the car from starting inside the ground.
        const float ground = world::WorldModel::get(runner_->engine())->terrain().height(r.x, r.z);
        launch({r.x, ground + 0.6f, r.z}, r.yaw, 50);
        RunState::setForTests(Step::InGame);
        const float farthest = driveFlatOut(10, Vector3::zero());
        EXPECT_LT(farthest, world::kFenceHalf) << "the rail held the car";
        // The count runs on over all six runs, so none of them may have needed the net.
        EXPECT_EQ(net()->playerCaught(), 0) << "the rail, not the net, stopped it";
    }
}

TEST_F(WorldEdge, NetPutsAFallenOrLostCarAtTheNearestRespawnPointInFreeDrive) {
    start("FreeFlight");
    game::ManageMission* missions =
        hv::GameObject::find("Missions")->getComponent<game::ManageMission>();
    ASSERT_NE(missions, nullptr);
    // NaN needs a case of its own, because a test such as y < floorY is false for it.
    const struct {
        const char* name;
        Vector3 at;
    } cases[] = {
        {"below the ground", {600, -500, 400}},
        {"far below", {600, -650000, 400}},
        {"beyond the edge", {1800, 20, 0}},
        {"nowhere", {kNaN, kNaN, kNaN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The net's count goes on through the cases, so each is measured against the count before
        // it.
        const int before = net()->playerCaught();
        // The catch in the case before left the step at stepInGameButNotReady, so it is set back
        // to in game.
        RunState::setForTests(Step::InGame);
        launch(c.at, 0, -30);
        runner_->runFrames(2);
        EXPECT_EQ(net()->playerCaught(), before + 1);
        const Vector3 p = car()->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // The respawn point of any mission will do, and missions without one are skipped. The 3
        // units leave room for the car to settle.
        bool atRespawn = false;
        for (const auto& m : missions->allMission)
            if (const hv::GameObject* point = m->ReSpawn.get())
                atRespawn |= (point->transform().position() - p).magnitude() < 3;
        EXPECT_TRUE(atRespawn) << p.x << " " << p.y << " " << p.z;
        // The car was launched at 30, so the net must also have taken its speed, or it would race
        // off from the respawn point.
        EXPECT_LT(body()->velocity().magnitude(), 5);
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "as a respawn in free drive";
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    }
}

TEST_F(WorldEdge, NetLosesARunningMissionAtItsRespawnPoint) {
    start("FreeFlight");
    game::ManageMission* missions =
        hv::GameObject::find("Missions")->getComponent<game::ManageMission>();
    game::StartMission* marker = missions->allMission.front().get();
    ASSERT_NE(marker, nullptr);
    missions->PreLaunchMission(marker);
    runner_->runFrames(100);
    ASSERT_EQ(Config::Step, Config::stepLoadingMission);
    missions->onClickLaunchMission();
    runner_->runFrames(10);
    ASSERT_EQ(Config::MissionStep, Config::mstepInGame);
    RunState::setForTests(Step::InGame);

    // One bad coordinate is enough to lose the car; y and z are ordinary numbers.
    launch({kNaN, 0, 0}, 0, 0);
    runner_->runFrames(2);
    EXPECT_EQ(Config::Step, Config::stepFinFailed) << "the loss dialog offers retry";
    // Only Step tells of the loss; the mission's own step stays in game.
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    const Vector3 p = car()->transform().position();
    EXPECT_LT((marker->ReSpawn->transform().position() - p).magnitude(), 3);
    // Another 2.4 seconds would expose a net that catches the same car again and again.
    runner_->runFrames(120);
    EXPECT_EQ(net()->playerCaught(), 1) << "caught once, then it rests at the respawn point";
}

TEST_F(WorldEdge, AGangsterCarThatFellThroughTheWorldIsDecidedInTheChase) {
    playMission(12);
    const auto gang = inMission<game::AIMain>();
    ASSERT_FALSE(gang.empty());
    game::AIMain* fallen = gang.front();
    // A car that was already decided would prove nothing about the net.
    ASSERT_FALSE(fallen->isFinnish);
    const Vector3 p = fallen->transform().position();
    // Just under the net: far above any depth an AI car would have noticed by itself.
    fallen->transform().setPosition({p.x, net()->floorY - 5, p.z});
    runner_->runFrames(5);
    EXPECT_TRUE(fallen->inOUT);
    // A kinematic body is no longer moved by gravity, so the car stops falling once it is decided.
    EXPECT_TRUE(fallen->gameObject().getComponent<hv::Rigidbody>()->isKinematic());
    EXPECT_EQ(Config::currentScore2, 1) << "the chase counts it as decided";
    // At least one, as other cars of the chase may be caught too. The player's count is kept apart
    // and must stay at zero.
    EXPECT_GE(net()->caught(), 1);
    EXPECT_EQ(net()->playerCaught(), 0);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame) << "the chase goes on";
}

TEST_F(WorldEdge, AHelicopterFlownThroughTheGroundComesBackAndTheChaseGoesOn) {
    playMission(3);
    const auto flights = inMission<game::AiPhysique>();
    ASSERT_EQ(flights.size(), 1u);
    hv::GameObject& heli = flights.front()->gameObject();
    // Taken just before the drop: the net must bring the helicopter back to this spot, not to a
    // respawn point.
    const Vector3 seen = heli.transform().position();
    heli.transform().setPosition({seen.x, net()->floorY - 5, seen.z});
    // A single frame, so that the place is read before the helicopter has flown away from it.
    runner_->runFrames(1);
    EXPECT_LT(Vector3::distance(heli.transform().position(), seen), 2) << "back where it was";
    EXPECT_EQ(net()->caught(), 1);
    runner_->runFrames(100);
    EXPECT_GT(heli.transform().position().y, net()->floorY);
    // Being more than 1 unit away after two seconds shows that the helicopter was not left frozen
    // by the catch.
    EXPECT_GT(Vector3::distance(heli.transform().position(), seen), 1) << "flying on";
    EXPECT_EQ(net()->playerCaught(), 0);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame) << "the chase goes on";
}

TEST_F(WorldEdge, TestGroundHasARailAndANetToo) {
    namespace tg = content::testground;
    start("TestGround");
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        // The start lies 80 units short of the edge on the side the car faces; yaw 90 turns the
        // offset to +x. At 45 units a second the edge is under two seconds away, well within the
        // six seconds of driving.
        launch(tg::kCentre + Vector3{0, 0.6f, 0} +
                   hv::Quaternion::euler(0, yaw, 0) * Vector3{0, 0, tg::kHalfSize - 80},
               yaw, 45);
        RunState::setForTests(Step::InGame);
        EXPECT_LT(driveFlatOut(6, tg::kCentre), tg::kHalfSize) << "the rail held the car";
    }
    // Checked before the fall, so that the count of 1 below belongs to that fall alone.
    EXPECT_EQ(net()->playerCaught(), 0);
    launch({tg::kCentre.x, -200, tg::kCentre.z}, 0, -40);
    runner_->runFrames(2);
    EXPECT_EQ(net()->playerCaught(), 1);
    // On the test ground the car comes back to the centre.
    EXPECT_LT((car()->transform().position() - tg::kCentre).magnitude(), 2);
}

}  // namespace
