/*
 * Checks when reaching the goal ends a mission and who supplies the rating. Each test registers a
 * small mission template, launches it through its only marker, gives throttle and then teleports
 * the car into the goal volume. From there the goal waits 0.8 s of game time before it wins, and
 * the tests look at the step, the goal's own flag and the number of rating calls on either side of
 * that wait. A probe on the mission object takes the controller's place.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/Clignote.h"
#include "game/missions/EndMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionRating.h"
#include "game/missions/MissionWorlds.h"
#include "game/player/PlayerMove.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// Some 300 units to the side of the marker used by play(), so launching never touches the goal.
constexpr Vector3 kGoal{0, 0, -200};

// Stands in for a controller that rates at the goal.
class RatingProbe : public game::MissionRating {
public:
    int calls = 0;
    void MissionOK() override {
        ++calls;
        // A fixed rating; the tests look at whether and how often this is called.
        Config::winNbStar = 2;
    }
};

// A mission template with the controller's object "Mission" (with the rating probe unless
// `rating` is false) and a goal, optionally with a blinker that starts unarmed.
void registerGoalTemplate(int id, bool blinker, bool rating = true) {
    // The builder captures its settings by value because it runs at launch, after this function
    // has returned.
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, blinker, rating] {
            GameObject* root = createObject("M" + std::to_string(id) + "-prefab");
            GameObject* mission = createObject("Mission", &root->transform());
            if (rating) mission->addComponent<RatingProbe>();
            GameObject* goal = createObject("EndMission", &root->transform());
            goal->transform().setPosition(kGoal);
            goal->addComponent<BoxCollider>(Vector3{10, 6, 10})->setIsTrigger(true);
            goal->addComponent<game::EndMission>();
            if (blinker) {
                // Added before the blinker, which shows its state through the renderer's colour.
                goal->addComponent<MeshRenderer>();
                goal->addComponent<game::Clignote>()->isWarning = false;
            }
            return root;
        });
}

class EndMissionTest : public MissionWorldTest {
protected:
    /// Launches mission `id` (the only marker) and gives throttle, so the mission runs.
    void play(int id, bool blinker = false, bool rating = true) {
        // Must come before the launch, which builds the mission from this template.
        registerGoalTemplate(id, blinker, rating);
        TestWorldSpec spec;
        spec.markers = {{id, {300, 0, 0}, {300, 0.5f, 40}, {300, 0.5f, -40}}};
        build(spec);
        h.step();
        teleport({300, 0.8f, 0});
        // Standing on the marker for 1.6 s gets the mission to the point where it can be launched.
        run(1.6f);
        manager().onClickLaunchMission();
        car().getComponent<game::PlayerMove>()->Forward(1);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    // Use only when play() was given a rating; without one there is no probe on "Mission" to
    // dereference.
    RatingProbe& probe() { return *GameObject::find("Mission")->getComponent<RatingProbe>(); }
    game::EndMission& goal() {
        return *GameObject::find("EndMission")->getComponent<game::EndMission>();
    }
};

TEST_F(EndMissionTest, ReachingTheGoalWinsAfterTheWaitWithTheControllersRatingByType) {
    struct Case {
        int id;
        bool ratesAtGoal;
    };
    // Missions 7, 18, 25 and 11 are of the types rated at the goal (27, 22, 30, 29); 4 and 1
    // (5 and 31) have rated before.
    const Case cases[] = {{7, true}, {18, true}, {25, true}, {11, true}, {4, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mission " << c.id);
        // Each case starts from an empty world and fresh state, otherwise the win of the previous
        // mission would carry over.
        world().clear();
        Config::resetForTests();
        play(c.id);
        teleport(kGoal);
        EXPECT_TRUE(goal().isFin);
        // Checked at 0.6 s and again at 0.9 s, on either side of the 0.8 s wait. isFin goes up on
        // arrival and comes down again with the win.
        run(0.6f);
        EXPECT_EQ(Config::Step, Config::stepInGame) << "the end waits 0.8 s";
        run(0.3f);
        EXPECT_EQ(Config::Step, Config::stepWinMission);
        EXPECT_EQ(probe().calls, c.ratesAtGoal ? 1 : 0);
        EXPECT_FALSE(goal().isFin);
        // The car is still standing in the goal, which must not end the mission or rate it a
        // second time.
        run(1.0f);
        EXPECT_EQ(Config::Step, Config::stepWinMission);
        EXPECT_EQ(probe().calls, c.ratesAtGoal ? 1 : 0) << "once";
    }
}

TEST_F(EndMissionTest, TheGoalIsDeadBeforeTheMissionRunsAndWhileItsBlinkerIsUnarmed) {
    play(7, true);
    // play() has already given throttle, so the step is put back to the state before it.
    RunState::setForTests(Step::InGameButNotReady);
    teleport(kGoal);
    run(1.0f);
    EXPECT_FALSE(goal().isFin) << "not before the first throttle";

    // Takes the car out of the goal, so that the next teleport is a new entry and not a stay; the
    // same is done after arming.
    teleport({0, 0.5f, 0});
    RunState::setForTests(Step::InGame);
    teleport(kGoal);
    run(1.0f);
    EXPECT_FALSE(goal().isFin) << "the blinker is not armed yet";
    EXPECT_EQ(Config::Step, Config::stepInGame);

    // The course's last checkpoint arms the blinker: the next visit ends the mission.
    GameObject::find("EndMission")->getComponent<game::Clignote>()->setWarning(true);
    teleport({0, 0.5f, 0});
    teleport(kGoal);
    run(0.9f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(EndMissionTest, ALossDuringTheWaitCancelsTheEnd) {
    play(7);
    teleport(kGoal);
    manager().LostMission();
    // Runs well past the 0.8 s wait, so a win that was still pending would have replaced the loss
    // by now.
    run(1.5f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(probe().calls, 0);
    EXPECT_TRUE(goal().isFin) << "stays set: the goal is gone with the template on retry";
}

TEST_F(EndMissionTest, AGoalThatRatesButFindsNoRatingWinsWithAFreshZeroNotTheLastMissions) {
    // The previous mission's result is still in the game state.
    Config::winNbStar = 3;
    Config::winScore = "9";
    play(25, false, /*rating=*/false);
    // Only lines logged after this point are counted, so the one expected "no rating" report has
    // to come from reaching the goal and not from the launch.
    const size_t linesBefore = engine().log().lines().size();
    teleport(kGoal);
    run(0.9f);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 0);
    EXPECT_EQ(Config::winScore, "0");
    int reports = 0;
    for (size_t i = linesBefore; i < engine().log().lines().size(); ++i)
        if (engine().log().lines()[i].find("no rating") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace hv::test
