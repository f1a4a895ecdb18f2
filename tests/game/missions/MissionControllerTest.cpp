#include "game/missions/MissionController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/ui/Write.h"

namespace hv::test {
namespace {

using game::Config;
using game::MissionStep;
using game::RunState;
using game::Step;

/// A controller with nothing of its own: the base's decisions and clock, driven by the test.
class ProbeController : public game::MissionController {
public:
    using MissionController::declareLoss;
    using MissionController::loseMission;
    using MissionController::winMission;

    float direction = 0;  ///< the clock's direction in update; 0 leaves it alone
    bool ticked = false;  ///< what the last tickClock returned

    void awake() override { findMissionPartners(); }
    void update() override {
        if (direction != 0) ticked = tickClock(direction);
    }
};

/// The small mission world with a mission of the catalogue running and the probe on
/// "Mission". The old rating is a marker that no decision below writes.
class MissionControllerTest : public MissionWorldTest {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        build(threeMarkerWorld());
        h.step();
        {
            World::BuildScope scope(world());
            probe = createObject("Mission")->addComponent<ProbeController>();
        }
        h.step();
        Config::currentMISSION = Config::AllMissions[0];
        RunState::setForTests(Step::InGame, MissionStep::InGame);
        Config::winNbStar = -7;
        Config::winScore = "old";
    }
    static game::Write& hud() {
        return *GameObject::find("Main Camera")->getComponent<game::Write>();
    }
    static std::string lostBecause() {
        return hud().hasFailedExplication ? hud().failedExplication : std::string();
    }
    ProbeController* probe = nullptr;
};

TEST_F(MissionControllerTest, FindsTheHudAndTheManagerOfTheScene) {
    EXPECT_EQ(probe->myWrite.get(), &hud());
    EXPECT_EQ(probe->manageMission.get(), &manager());
}

// One decision in a row of them: a win with its rating or a loss with its reason.
struct Decision {
    bool win;
    int stars;
    std::string text;  ///< the score of a win, the reason of a loss
};

struct DecisionCase {
    std::string name;
    std::vector<Decision> decisions;
    Step step;
    int stars;
    std::string score;
    std::string why;
};

void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionControllerDecisions : public MissionControllerTest,
                                   public testing::WithParamInterface<DecisionCase> {};

// The flag, not the step, keeps a second decision out: the step is put back into play before
// each one, as a late trigger of the same frame would find it.
TEST_P(MissionControllerDecisions, OnlyTheFirstDecisionCounts) {
    const DecisionCase& c = GetParam();
    for (size_t i = 0; i < c.decisions.size(); ++i) {
        RunState::setForTests(Step::InGame);
        const Decision& d = c.decisions[i];
        if (d.win)
            probe->winMission(d.stars, d.text);
        else
            probe->loseMission(d.text);
        // The first one ends the play through the manager; a later one leaves it alone.
        EXPECT_TRUE(RunState::is(i == 0 ? c.step : Step::InGame)) << "decision " << i;
    }
    EXPECT_TRUE(probe->isFinnished);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    EXPECT_EQ(lostBecause(), c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissionControllerDecisions,
    testing::Values(
        DecisionCase{"Win", {{true, 3, "12"}}, Step::WinMission, 3, "12", ""},
        DecisionCase{"Lose", {{false, 0, "too late"}}, Step::FinFailed, -7, "old", "too late"},
        DecisionCase{
            "WinThenLose", {{true, 2, "4"}, {false, 0, "too late"}}, Step::WinMission, 2, "4", ""},
        DecisionCase{"LoseThenWin",
                     {{false, 0, "too late"}, {true, 3, "9"}},
                     Step::FinFailed,
                     -7,
                     "old",
                     "too late"},
        DecisionCase{"WinTwice", {{true, 1, "1"}, {true, 3, "9"}}, Step::WinMission, 1, "1", ""},
        DecisionCase{"LoseTwice",
                     {{false, 0, "first"}, {false, 0, "second"}},
                     Step::FinFailed,
                     -7,
                     "old",
                     "first"},
        DecisionCase{"LoseWithoutReason", {{false, 0, ""}}, Step::FinFailed, -7, "old", ""}),
    [](const auto& row) { return row.param.name; });

// A controller whose flag means more than the decision (the helicopter's flight) still loses.
TEST_F(MissionControllerTest, ADeclaredLossIgnoresTheFlag) {
    probe->isFinnished = true;
    probe->declareLoss("too far");
    EXPECT_TRUE(RunState::is(Step::FinFailed));
    EXPECT_EQ(lostBecause(), "too far");
}

struct ClockCase {
    std::string name;
    Step step;
    bool decided;
    float direction;
    bool runs;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionClock : public MissionControllerTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(MissionClock, RunsOnlyWhileDrivingAndUndecided) {
    const ClockCase& c = GetParam();
    RunState::setForTests(c.step);
    probe->isFinnished = c.decided;
    probe->mytime = 10;
    probe->direction = c.direction;
    h.step(3);
    EXPECT_EQ(probe->ticked, c.runs);
    const float moved = c.runs ? c.direction * 3 * h.frameSeconds() : 0;
    EXPECT_NEAR(probe->mytime, 10 + moved, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, MissionClock,
                         testing::Values(ClockCase{"Up", Step::InGame, false, 1, true},
                                         ClockCase{"Down", Step::InGame, false, -1, true},
                                         ClockCase{"BeforeThrottle", Step::InGameButNotReady, false,
                                                   1, false},
                                         ClockCase{"Paused", Step::Pause, false, -1, false},
                                         ClockCase{"Decided", Step::InGame, true, 1, false}),
                         [](const auto& row) { return row.param.name; });

// Outside a mission the record is all zeros, so a rule never reads a stale threshold.
TEST_F(MissionControllerTest, WithoutAMissionTheRecordIsEmpty) {
    Config::currentMISSION.reset();
    struct Reader : game::MissionController {
        static const game::OneMission& now() { return record(); }
    };
    EXPECT_EQ(Reader::now().star3, 0);
    EXPECT_EQ(Reader::now().star2, 0);
    EXPECT_EQ(Reader::now().opt1, 0);
}

}  // namespace
}  // namespace hv::test
