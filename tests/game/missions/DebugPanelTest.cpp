/*
 * Drives the debug panel as a user would, by placing the mouse over a box and pressing the button,
 * then checks the car, the traffic or the mission state. The debug flag is raised before the world
 * is built, and a derived fixture swaps in a world with another mission at marker A to play the
 * parking fixture from launch to rating. The debug car component is tested apart, in a bare
 * harness.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/core/Screen.h"
#include "game/core/Config.h"
#include "game/missions/DebugCar.h"
#include "game/missions/DebugMission.h"
#include "game/missions/InitMissions.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/ParkingMain.h"
#include "game/missions/ParkingStar.h"
#include "game/missions/StartMission.h"
#include "game/player/PlayerMove.h"

namespace hv::test {
namespace {

using game::Config;

class DebugPanelTest : public MissionWorldTest {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        Config::DEBUG = true;  // as --debug does
        // world() is virtual, so a derived fixture gets its own world built here.
        build(world());
        h.step();
    }
    virtual TestWorldSpec world() const { return threeMarkerWorld(); }
    game::DebugMission& panel() { return *object("Fps")->getComponent<game::DebugMission>(); }
    /// Clicks the centre of the panel's box `index` (0 "--", 1 "++", 3 "GO", 4 "Reset", 5 "P").
    void click(int index) {
        const float W = static_cast<float>(Screen::width());
        const float w = 0.05f * W;
        const float offsets[] = {0, 1.1f, 2.2f, 3, 4.2f, 5.4f};
        // The boxes start at the middle of the screen and are measured in w, a twentieth of its
        // width. At a width of 1000, w is 50 and "GO" (index 3) is clicked at x = 500 + 150 + 25 =
        // 675, y = 7.5.
        const Vector2 guiPoint{0.5f * W + offsets[index] * w + w / 2, 0.15f * w};
        auto& raw = engine().input().raw();
        // GUI y runs down from the top and mouse y up from the bottom, hence the flip.
        raw.mousePosition = {guiPoint.x, static_cast<float>(Screen::height()) - guiPoint.y};
        raw.mouseButtons[0] = true;
        h.step();
        // Released for a frame of its own, so that the next click counts as a new press.
        raw.mouseButtons[0] = false;
        h.step();
    }
};

TEST_F(DebugPanelTest, GoPutsTheCarAtTheChosenMarkersRespawnPointWhateverItsMission) {
    click(1);
    click(1);
    EXPECT_EQ(panel().nbmission, 3);
    click(3);
    // The third marker in child order is mission 1's.
    EXPECT_NEAR(Vector3::distance(car().transform().position(), kRespawnC), 0, 1e-3f);
    EXPECT_NEAR(car().transform().eulerAngles().y, 180, 1e-2f);
    EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999);
    h.step();
    EXPECT_TRUE(Config::refreshObjectQuality) << "the detail refresh runs at the next frame";
}

// Clicks beyond either end are dropped, not stored up: after five "++" on three markers, a single
// "--" gives 2.
TEST_F(DebugPanelTest, TheMarkerNumberStaysWithinTheMarkers) {
    click(0);
    EXPECT_EQ(panel().nbmission, 1);
    for (int i = 0; i < 5; ++i)
        click(1);
    EXPECT_EQ(panel().nbmission, 3);
    click(0);
    EXPECT_EQ(panel().nbmission, 2);
}

// The container is looked up again while switched off, so object() must also find inactive
// objects.
TEST_F(DebugPanelTest, ResetTogglesTheTraffic) {
    click(4);
    EXPECT_FALSE(object("TrafficCarsContainer")->activeSelf());
    click(4);
    EXPECT_TRUE(object("TrafficCarsContainer")->activeSelf());
}

// Config is shared static state, so it is reset on both sides of the test. The mission table must
// be filled before DebugCar is added, and the world is emptied before the last reset so no
// component outlives the state it uses.
TEST(DebugCarTest, MakesMissionOneCurrent) {
    Harness h;
    Config::resetForTests();
    game::InitMissions::setAllMissions();
    createObject("Debug")->addComponent<game::DebugCar>();
    ASSERT_TRUE(Config::currentMISSION.has_value());
    EXPECT_EQ(Config::currentMISSION->Id, 1);
    EXPECT_EQ(Config::nbMission, 1);
    h.engine().world().clear();
    Config::resetForTests();
}

// Marker A holds mission 18, whose slot the parking fixture plays in.
class ParkingFixtureTest : public DebugPanelTest {
protected:
    TestWorldSpec world() const override { return markerAWorld(18); }
    static GameObject* fixture() { return GameObject::find("M18-prefab"); }
};

TEST_F(ParkingFixtureTest, PPlaysTheParkingFixtureAsAParkingMissionToItsRating) {
    click(5);
    ASSERT_NE(fixture(), nullptr);
    ASSERT_TRUE(Config::currentMISSION);
    EXPECT_EQ(Config::currentMISSION->Type, Config::typeParking);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_NEAR(Vector3::distance(car().transform().position(), kStartA), 0, 0.5f);
    Transform* holder = fixture()->transform().find("Mission");
    ASSERT_NE(holder, nullptr);
    GameObject* mission = &holder->gameObject();
    ASSERT_NE(mission->getComponent<game::ParkingMain>(), nullptr);

    // The first throttle takes the step from ready to in game; before that, touching stars or the
    // goal would not play the mission.
    car().getComponent<game::PlayerMove>()->Forward(1);
    for (game::ParkingStar* star : mission->getComponentsInChildren<game::ParkingStar>()) {
        const Vector3 at = star->transform().position();
        teleport(at);
        // Lifts the car 30 units clear, so it leaves one star's volume before it enters the next.
        teleport(at + Vector3{0, 30, 0});
    }
    EXPECT_EQ(Config::currentScore, 2);
    teleport(GameObject::find("EndMission")->transform().position() + Vector3{0, 0.8f, 0});
    // Long enough for the goal's 0.8 s wait. Both stars taken give the score of 2 and the full
    // rating of 3.
    run(1.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 3);
    EXPECT_EQ(Config::winScore, "2");
    manager().onClickWinEndMission();
    h.step();
    EXPECT_EQ(fixture(), nullptr) << "cleared with the mission";
}

TEST_F(ParkingFixtureTest, PDoesNothingDuringAMission) {
    // Puts marker A's own mission in progress first; the click must then leave that mission
    // current and build nothing.
    manager().PreLaunchMission(&marker(0));
    click(5);
    EXPECT_EQ(fixture(), nullptr);
    EXPECT_EQ(Config::currentMISSION->Type, Config::typeParcours);
}

}  // namespace
}  // namespace hv::test
