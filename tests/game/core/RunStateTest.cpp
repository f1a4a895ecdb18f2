/*
 * Exercises the run's step machine, whose state is three static values: the current step, the
 * mission step and the remembered step that a pause returns to. A parameterized test forces a
 * starting state, runs one transition and compares the three values with the expected ones. Two
 * further tests check the yes/no questions asked about that state. Because the state is static and
 * outlives a test, it is put back to its defaults around the tests.
 */
#include "game/core/RunState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game {
namespace {

// A full snapshot of the machine. Expected states spell out the unchanged fields too, which is how
// a stray write is caught.
struct State {
    Step step;
    MissionStep mission;
    Step last;
};

// One row of the table: set up before, call transition, compare with after. The name also becomes
// part of the test's name.
struct TransitionCase {
    std::string name;
    State before;
    std::function<void()> transition;
    State after;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as TransitionCase. Without it a failure report would show the parameter as raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

// Resets on both sides: before, so that nothing left by an earlier test leaks in, and after, so
// that the forced steps do not reach later tests.
class RunStateTransitions : public ::testing::TestWithParam<TransitionCase> {
protected:
    void SetUp() override { Config::resetForTests(); }
    void TearDown() override { Config::resetForTests(); }
};

// Every transition writes exactly what the step machine says and leaves the rest alone: the
// "before" states are chosen so that a transition that wrote a field it must keep would show.
const TransitionCase kTransitions[] = {
    {"EnterSceneWithIntro",
     {Step::Refuel, MissionStep::InGame, Step::InGame},
     [] { RunState::enterScene(true); },
     {Step::IntroCam, MissionStep::InGame, Step::InGame}},
    {"EnterSceneWithoutIntro",
     {Step::Refuel, MissionStep::InGame, Step::InGame},
     [] { RunState::enterScene(false); },
     {Step::Rotation, MissionStep::InGame, Step::InGame}},
    {"EndIntro",
     {Step::IntroCam, MissionStep::None, Step::Pause},
     [] { RunState::endIntro(); },
     {Step::Rotation, MissionStep::None, Step::Pause}},
    {"OpeningDelayDoneSetsTheReturnStepToo",
     {Step::InGame, MissionStep::InGame, Step::Rotation},
     [] { RunState::openingDelayDone(); },
     {Step::InGameButNotReady, MissionStep::InGame, Step::InGameButNotReady}},
    {"ToFreeDrive",
     {Step::WinMission, MissionStep::End, Step::InGame},
     [] { RunState::toFreeDrive(); },
     {Step::InGameButNotReady, MissionStep::None, Step::InGame}},
    {"ToLoading",
     {Step::InGame, MissionStep::None, Step::Rotation},
     [] { RunState::toLoading(); },
     {Step::LoadingMission, MissionStep::Loading, Step::Rotation}},
    {"ToMission",
     {Step::LoadingMission, MissionStep::Loading, Step::Rotation},
     [] { RunState::toMission(); },
     {Step::InGameButNotReady, MissionStep::InGame, Step::Rotation}},
    {"StartDrivingKeepsTheMission",
     {Step::InGameButNotReady, MissionStep::InGame, Step::Pause},
     [] { RunState::startDriving(); },
     {Step::InGame, MissionStep::InGame, Step::Pause}},
    {"ToWin",
     {Step::InGame, MissionStep::InGame, Step::Rotation},
     [] { RunState::toWin(); },
     {Step::WinMission, MissionStep::End, Step::Rotation}},
    {"ToLostKeepsTheMissionStep",
     {Step::InGame, MissionStep::InGame, Step::Rotation},
     [] { RunState::toLost(); },
     {Step::FinFailed, MissionStep::InGame, Step::Rotation}},
    {"ToRefuelKeepsFreeRoam",
     {Step::InGame, MissionStep::None, Step::Rotation},
     [] { RunState::toRefuel(); },
     {Step::Refuel, MissionStep::None, Step::Rotation}},
    {"ToPauseRemembersTheStep",
     {Step::InGame, MissionStep::InGame, Step::Rotation},
     [] { RunState::toPause(); },
     {Step::Pause, MissionStep::InGame, Step::InGame}},
    {"ResumeReturnsToTheRememberedStep",
     {Step::Pause, MissionStep::InGame, Step::InGame},
     [] { RunState::resume(); },
     {Step::InGame, MissionStep::InGame, Step::InGame}},
    {"ResumeAfterTheIntroGoesToTheOpening",
     {Step::Pause, MissionStep::None, Step::IntroCam},
     [] { RunState::resume(); },
     {Step::Rotation, MissionStep::None, Step::IntroCam}},
};

// Pausing and resuming work as a pair: toPause from InGame stores InGame as the last step, and
// resume goes back to it without clearing it. The exception is a pause taken during the intro:
// with IntroCam remembered, resume goes to Rotation, so the intro is not replayed.
TEST_P(RunStateTransitions, WritesTheStepMachinesValues) {
    const TransitionCase& c = GetParam();
    RunState::setForTests(c.before.step, c.before.mission);
    // Comes after setForTests, so the row's remembered step is the one in force when the
    // transition runs.
    RunState::setLastStepForTests(c.before.last);
    c.transition();
    EXPECT_EQ(RunState::step(), c.after.step);
    EXPECT_EQ(RunState::missionStep(), c.after.mission);
    EXPECT_EQ(RunState::lastStep(), c.after.last);
    // The stored numbers are the ones the report and the rules read.
    EXPECT_EQ(static_cast<int>(Config::Step), static_cast<int>(c.after.step));
    EXPECT_EQ(static_cast<int>(Config::MissionStep), static_cast<int>(c.after.mission));
}

// The lambda names each test after its row instead of its index. GoogleTest needs these names to
// be unique and to hold only letters, digits and underscores, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(All, RunStateTransitions, ::testing::ValuesIn(kTransitions),
                         [](const auto& row) { return row.param.name; });

// isInPlay covers both InGame and InGameButNotReady, whereas isDriving and isWaitingForThrottle
// accept one of them each. Rotation, FinFailed and LoadingMission answer no to all four questions.
TEST(RunStatePredicates, NameTheStepsTheRulesGateOn) {
    struct Case {
        Step step;
        bool driving, waiting, commands, paused;
    };
    const Case cases[] = {
        {Step::Rotation, false, false, false, false},
        {Step::InGame, true, false, true, false},
        {Step::Pause, false, false, false, true},
        {Step::InGameButNotReady, false, true, true, false},
        {Step::FinFailed, false, false, false, false},
        {Step::LoadingMission, false, false, false, false},
    };
    for (const Case& c : cases) {
        RunState::setForTests(c.step);
        // Adds the step's number to a failure message, since the checks below are the same for
        // each row.
        SCOPED_TRACE(static_cast<int>(c.step));
        EXPECT_EQ(RunState::isDriving(), c.driving);
        EXPECT_EQ(RunState::isWaitingForThrottle(), c.waiting);
        EXPECT_EQ(RunState::isInPlay(), c.commands);
        EXPECT_EQ(RunState::isPaused(), c.paused);
    }
    // These tests have no fixture, so they clean up themselves. The checks above are non-fatal, so
    // a failed one still reaches this reset.
    Config::resetForTests();
}

// Being in a mission is wider than running one: Loading and End count as in a mission but not as
// running, and only InGame is both.
TEST(RunStatePredicates, TellFreeRoamFromAMission) {
    const struct {
        MissionStep m;
        bool inMission, running;
    } cases[] = {{MissionStep::None, false, false},
                 {MissionStep::Loading, true, false},
                 {MissionStep::InGame, true, true},
                 {MissionStep::End, true, false}};
    for (const auto& c : cases) {
        RunState::setForTests(c.m);
        SCOPED_TRACE(static_cast<int>(c.m));
        EXPECT_EQ(RunState::inMission(), c.inMission);
        EXPECT_EQ(RunState::isMissionRunning(), c.running);
    }
    Config::resetForTests();
}

}  // namespace
}  // namespace game
