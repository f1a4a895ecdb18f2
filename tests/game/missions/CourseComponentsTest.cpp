/*
 * Checks the parts a course is built from on their own, in small scenes made in code instead of a
 * launched mission. Each scene is assembled inside a build scope, then frames are run and the
 * public state of the component is read back. Probe classes take the place of the race controller
 * and the AI car, so the tests can count what a checkpoint reports to them. The mission has to be
 * chosen before checkpoints are created. The blinker and the ring column need no mission and
 * depend only on elapsed frame time.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/missions/Beacon.h"
#include "game/missions/BeaconRing.h"
#include "game/missions/CourseTestKit.h"
#include "game/missions/InitMissions.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// Fills the mission table first, because the position looked up from the id is an index into it.
// at() throws on a position outside the table, so a wrong id fails here and not later in a test.
void chooseMission(int id) {
    game::InitMissions::setAllMissions();
    Config::currentMISSION =
        Config::AllMissions.at(static_cast<size_t>(game::Utils::MissionGetPosFromId(id)));
}

// The trigger volume is 2 deep while the drawn slab is only 0.2 deep, so the car counts as inside
// before it reaches the visible face. Returns the same object, so callers can chain addComponent.
GameObject* checkpoint(const char* name, Transform* parent, const Vector3& at) {
    return course::drawn(course::trigger(name, parent, at, {8, 4, 2}), {8, 4, 0.2f});
}

// --- Checkpoint looks ---

struct TilingCase {
    int x, y;
    Vector2 scale;
};

void PrintTo(const TilingCase& c, std::ostream* os) {
    *os << "tiling " << c.x << " x " << c.y;
}

class CheckWarnTilingTest : public GameTest, public testing::WithParamInterface<TilingCase> {};

// Covers both looks of one checkpoint: transparent after set-up, blue after startClignote().
// StayActive is what keeps the unlit one in the scene, so its colour matters.
TEST_P(CheckWarnTilingTest, TheTextureIsTiledOnlyWhenTiledAcross) {
    chooseMission(4);
    const TilingCase& c = GetParam();
    game::CheckWarn* check = nullptr;
    {
        // The checks below run without stepping a frame, so the set-up that reads TilingX, TilingY
        // and StayActive must happen by the time this scope closes. Set after it, the fields would
        // come too late.
        World::BuildScope scope(world());
        check = checkpoint("Check", nullptr, {0, 1, 0})->addComponent<game::CheckWarn>();
        check->TilingX = c.x;
        check->TilingY = c.y;
        check->StayActive = true;
    }
    ASSERT_TRUE(check->thisRenderer);
    EXPECT_EQ(check->thisRenderer->mainTextureScale(), c.scale);
    // Unlit: transparent, still in the scene.
    EXPECT_EQ(check->thisRenderer->color(), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(check->gameObject().activeSelf());
    check->startClignote();
    EXPECT_EQ(check->thisRenderer->color(), (Color{0, 0.29803923f, 1, 0.5686275f}));
}

// A TilingX of 1 leaves the scale at 1 x 1 even when TilingY is 5. With TilingX above 1 both
// values count, but a TilingY of 1 is raised to 2, so 3 x 1 gives 3 x 2.
INSTANTIATE_TEST_SUITE_P(Tiling, CheckWarnTilingTest,
                         testing::Values(TilingCase{1, 1, {1, 1}}, TilingCase{1, 5, {1, 1}},
                                         TilingCase{3, 1, {3, 2}}, TilingCase{3, 4, {3, 4}},
                                         TilingCase{2, 2, {2, 2}}));

// --- Checkpoints in a race ---

class RaceProbe : public Component, public game::RaceCourse {
public:
    // Sits on the parent of the checkpoints, where each of them is expected to find it as its
    // race.
    int passes = 0;
    void validCheckPoint() override { ++passes; }
};

class AiCarProbe : public game::RaceCar {
public:
    // Starts at -1, meaning that no lap has begun; the first pass of the finish makes it 0, which
    // is also the index of the first lap's list.
    int nbTour = -1;
    int goals = 0;
    int lapsBegun() const override { return nbTour; }
    void passGoal() override {
        ++goals;
        ++nbTour;
    }
};

// Two linked checkpoints 40 units apart, an AI car and a player, the last two parked 30 units to
// either side, well outside the 8-wide volumes. Tests place a vehicle with move() and then read
// the probes or the per-lap lists.
class RaceCheckpointsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Chosen before the checkpoints exist, because the number of per-lap lists they hold
        // follows the mission's lap count.
        chooseMission(6);  // the race: one lap
        RunState::setForTests(Step::InGame);
        World::BuildScope scope(world());
        GameObject* race = createObject("Race");
        probe = race->addComponent<RaceProbe>();
        const Vector3 at[] = {{0, 1, 0}, {0, 1, 40}};
        for (int i = 0; i < 2; ++i) {
            checks[i] =
                checkpoint("Check", &race->transform(), at[i])->addComponent<game::CheckWarn>();
            checks[i]->StayActive = true;
        }
        // Only the first checkpoint gets a next one; the second has none, and that makes it the
        // finish.
        checks[0]->nextCheck = checks[1];
        checks[1]->previousCheck = checks[0];

        // An AI car: body, the holder of its sensor, the sensor on layer 12.
        GameObject* car = createObject("AiCar");
        car->transform().setPosition({30, 1, 0});
        auto* body = car->addComponent<Rigidbody>();
        // Kinematic, so gravity and contacts don't shift the car between the moves a test makes.
        body->setIsKinematic(true);
        ai = car->addComponent<AiCarProbe>();
        // The sensor is two levels below the object carrying AiCarProbe, so a checkpoint has to
        // get from the collider it meets up to the car.
        GameObject* holder = createObject("Sensors", &car->transform());
        sensor = createObject("Sensor", &holder->transform());
        sensor->setLayer(12);
        sensor->addComponent<SphereCollider>(0.5f)->setIsTrigger(true);

        player = createObject("Player");
        // AI sensors are on layer 12 and the player on layer 8; the player test relies on
        // checkpoints telling the two apart.
        player->setLayer(8);
        player->transform().setPosition({-30, 1, 0});
        auto* pb = player->addComponent<Rigidbody>();
        // Not kinematic, so without this the player would fall out of the checkpoint's height.
        pb->setUseGravity(false);
        player->addComponent<BoxCollider>(Vector3{2, 1, 4});
    }
    // Jumps to the point, then runs 0.05 s, about three frames of 1/60 s, so that physics can
    // notice the new overlap.
    void move(GameObject* g, const Vector3& p) {
        g->transform().setPosition(p);
        h.runFor(0.05f);
    }
    RaceProbe* probe = nullptr;
    game::CheckWarn* checks[2] = {};
    AiCarProbe* ai = nullptr;
    GameObject* sensor = nullptr;
    GameObject* player = nullptr;
};

// Neither checkpoint is ever lit here. The finish must read the lap before passGoal() raises it:
// the first pass sees -1 and records nothing, the second sees 0 and records the car, then the lap
// becomes 1.
TEST_F(RaceCheckpointsTest, UnlitCheckpointsKeepCountingAiCarsPerLapAndTheFinishEndsTheirLaps) {
    h.step();
    ASSERT_EQ(checks[0]->AIPassCheckByTour.size(), 1u);
    ASSERT_EQ(probe, checks[0]->myRace.get());

    // The finish (no next checkpoint) begins the car's lap 0; only a lap already begun is
    // recorded there.
    move(&ai->gameObject(), {0, 1, 40});
    EXPECT_EQ(ai->goals, 1);
    EXPECT_TRUE(checks[1]->AIPassCheckByTour[0].listAiCar.empty());
    move(&ai->gameObject(), {0, 1, 0});
    ASSERT_EQ(checks[0]->AIPassCheckByTour[0].listAiCar.size(), 1u);
    EXPECT_EQ(checks[0]->AIPassCheckByTour[0].listAiCar[0].get(), ai);
    EXPECT_EQ(ai->goals, 1) << "only the finish ends a lap";
    move(&ai->gameObject(), {0, 1, 40});
    EXPECT_EQ(checks[1]->AIPassCheckByTour[0].listAiCar.size(), 1u);
    EXPECT_EQ(ai->goals, 2);
    // Lap 1 is beyond the race's one lap: no list to append to.
    move(&ai->gameObject(), {0, 1, 0});
    EXPECT_EQ(checks[0]->AIPassCheckByTour[0].listAiCar.size(), 1u);
}

TEST_F(RaceCheckpointsTest, ThePlayerIsReportedToTheRaceOnlyAtTheLitCheckpoint) {
    h.step();
    move(player, {0, 1, 0});
    EXPECT_EQ(probe->passes, 0) << "nothing lit yet";
    checks[0]->startClignote();
    // The player was already inside when the checkpoint lit, so it leaves and comes back to make a
    // new entry.
    move(player, {-30, 1, 0});
    move(player, {0, 1, 0});
    EXPECT_EQ(probe->passes, 1);
    // The AI car's sensor in the lit checkpoint is counted as a car, not as the player.
    move(&ai->gameObject(), {0, 1, 0});
    EXPECT_EQ(probe->passes, 1);
}

// --- Goal blinker ---

class ClignoteTest : public GameTest {
protected:
    game::Clignote* blinker(bool armed) {
        World::BuildScope scope(world());
        GameObject* g = course::drawn(createObject("EndMission"), {4, 4, 4});
        auto* c = g->addComponent<game::Clignote>();
        // Set before the scope closes, so the blinker already knows at its start whether it is
        // armed.
        c->isWarning = armed;
        c->colorWarn = kWarn;
        return c;
    }
    static Color colorOf(game::Clignote& c) {
        return c.gameObject().getComponent<Renderer>()->material()->color();
    }
    static constexpr Color kWarn{1, 0.4f, 0, 1};
};

// The checks fall at 0.96, 1.04, 1.56 and 1.64 s, around the changes at 1 s and 1.6 s.
TEST_F(ClignoteTest, ArmedItShowsItsColourForOneSecondAndWhiteForSixTenths) {
    game::Clignote* c = blinker(true);
    h.step();  // starts blinking before its first update
    EXPECT_EQ(colorOf(*c), kWarn);
    // Frames of 1/60 s: check two frames either side of each change.
    h.runFor(1 - 0.04f);
    EXPECT_EQ(colorOf(*c), kWarn);
    h.runFor(0.08f);
    EXPECT_EQ(colorOf(*c), Color::white());
    h.runFor(0.6f - 0.08f);
    EXPECT_EQ(colorOf(*c), Color::white());
    h.runFor(0.08f);
    EXPECT_EQ(colorOf(*c), kWarn);

    c->setWarning(false);
    EXPECT_EQ(colorOf(*c), Color::white());
    // Longer than a full 1.6 s cycle, so a blinker that was still running would have shown its
    // colour again.
    h.runFor(2);
    EXPECT_EQ(colorOf(*c), Color::white());
}

TEST_F(ClignoteTest, DisarmedItStaysWhiteUntilArmed) {
    game::Clignote* c = blinker(false);
    h.runFor(2);
    EXPECT_NE(colorOf(*c), kWarn);
    c->setWarning(true);
    // No frame runs between arming and this check: setWarning() must change the colour at once.
    EXPECT_EQ(colorOf(*c), kWarn);
    EXPECT_TRUE(c->isWarning);
}

// --- Ring column ---

class BeaconTest : public GameTest {};

TEST_F(BeaconTest, RingsSinkAtTheirSpeedAndWrapToTheTop) {
    game::Beacon* beacon = nullptr;
    std::vector<GameObject*> rings;
    {
        World::BuildScope scope(world());
        GameObject* g = createObject("Beacon");
        g->transform().setPosition({5, 10, 7});
        beacon = g->addComponent<game::Beacon>();
        // The column is 60 high, from 10 to 70, and a ring that sinks below the bottom goes up by
        // that height.
        beacon->minY = 10;
        beacon->maxY = 70;
        for (float y : {15.0f, 40.0f, 69.0f}) {
            GameObject* r = createObject("Ring", &g->transform());
            r->transform().setPosition({5, y, 7});
            r->addComponent<game::BeaconRing>();
            rings.push_back(r);
        }
    }
    EXPECT_EQ(beacon->Speed, 200);
    // Lowered from the default of 200 so that a frame of 1/60 s moves a ring by a round 2 units.
    beacon->Speed = 120;
    h.step();  // the rings are collected before the first update, which moves them
    ASSERT_EQ(beacon->allRing.size(), 3u);
    const float dt = h.frameSeconds();
    const float drop = 120 * dt;  // 2 units a frame
    // 15 - 2 = 13 stays; 40 - 2 = 38; 69 - 2 = 67.
    EXPECT_NEAR(rings[0]->transform().position().y, 15 - drop, 1e-3f);
    EXPECT_NEAR(rings[1]->transform().position().y, 40 - drop, 1e-3f);
    // Three frames have now moved the rings, 6 units in all.
    h.step(2);
    // 15 - 6 = 9 is below the bottom: up by the column's 60 to 69.
    EXPECT_NEAR(rings[0]->transform().position().y, 15 - 3 * drop + 60, 1e-3f);
    EXPECT_EQ(rings[0]->transform().position().x, 5);
    EXPECT_EQ(rings[0]->transform().position().z, 7);
    // The top ring is at 63, still inside the column, so it has not wrapped.
    EXPECT_NEAR(rings[2]->transform().position().y, 69 - 3 * drop, 1e-3f);
}

}  // namespace
}  // namespace hv::test
