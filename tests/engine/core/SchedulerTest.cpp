/*
 * Checks calls that run later: named calls with a delay, repeating calls, routines and fixed
 * steps. A component defines a few named methods that note their name and the game time, and the
 * tests schedule them, advance the clock and read the notes. Everything follows scaled game time,
 * so a time scale of zero holds it all back. Pending work belongs to a component and goes away
 * with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

struct Caller : Component {
    std::vector<std::pair<std::string, float>> calls;
    Caller() {
        defineMethod("FIN", [this] { calls.emplace_back("FIN", Time::time()); });
        defineMethod("Other", [this] { calls.emplace_back("Other", Time::time()); });
        // Cancels its own repetition while it is being called, so the scheduler has to cope with
        // an entry removed during its run.
        defineMethod("Self", [this] {
            calls.emplace_back("Self", Time::time());
            cancelInvoke("Self");
        });
    }
};

class SchedulerTest : public EngineTest {
protected:
    Caller* c = nullptr;
    void SetUp() override { c = createObject("C")->addComponent<Caller>(); }
};

TEST_F(SchedulerTest, InvokeRunsAfterItsDelayOnce) {
    c->invoke("FIN", 0.8f);
    EXPECT_TRUE(c->isInvoking("FIN"));
    // 0.75 s stays under the 0.8 s delay and the next 0.1 s passes it. The margins are wider than
    // one frame, so rounding to whole frames does not matter.
    h.runFor(0.75f);
    EXPECT_TRUE(c->calls.empty());
    h.runFor(0.1f);
    ASSERT_EQ(c->calls.size(), 1u);
    EXPECT_GE(c->calls[0].second, 0.8f);
    EXPECT_FALSE(c->isInvoking("FIN"));
    h.runFor(2);
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCallsAndFixedSteps) {
    struct Counter : Component {
        int fixed = 0, updates = 0;
        // Starts at -1 so that the later check for zero proves update really ran and saw a zero
        // delta.
        float lastDelta = -1;
        void fixedUpdate() override { ++fixed; }
        void update() override {
            ++updates;
            lastDelta = Time::deltaTime();
        }
    };
    auto* counter = createObject("N")->addComponent<Counter>();
    c->invoke("FIN", 0.1f);
    Time::setTimeScale(0);
    h.runFor(5);
    EXPECT_TRUE(c->calls.empty());
    EXPECT_EQ(counter->fixed, 0);
    EXPECT_GT(counter->updates, 0);
    EXPECT_EQ(counter->lastDelta, 0.f);
    Time::setTimeScale(1);
    h.runFor(0.2f);
    EXPECT_EQ(c->calls.size(), 1u);
    EXPECT_GT(counter->fixed, 0);
}

TEST_F(SchedulerTest, CancelInvokeDropsAllPendingCallsOfTheComponent) {
    c->invoke("FIN", 0.5f);
    c->invoke("Other", 0.5f);
    auto* other = createObject("D")->addComponent<Caller>();
    // The same method name on another component, to show that cancelling is per component and not
    // per name.
    other->invoke("FIN", 0.5f);
    c->cancelInvoke();
    h.runFor(1);
    EXPECT_TRUE(c->calls.empty());
    EXPECT_EQ(other->calls.size(), 1u);
}

TEST_F(SchedulerTest, CallsOfDestroyedComponentsAreDropped) {
    c->invoke("FIN", 0.5f);
    destroy(&c->gameObject());
    h.runFor(1);  // would crash or call a dead component if kept
    EXPECT_EQ(engine().scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, EarlierCallsRunFirstAndRepeatingCallsCanStopThemselves) {
    // Scheduled first but due last, so the order of the calls must come from their due times and
    // not from the order of the requests.
    c->invoke("Other", 0.3f);
    c->invoke("FIN", 0.2f);
    h.runFor(0.5f);
    ASSERT_EQ(c->calls.size(), 2u);
    EXPECT_EQ(c->calls[0].first, "FIN");
    c->calls.clear();
    c->invokeRepeating("Self", 0.1f, 0.1f);
    h.runFor(1);
    // One second has room for several repeats at 0.1 s, so a single call shows that the
    // cancellation from inside took effect.
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(SchedulerTest, RoutinesWaitFramesAndSecondsAndEndWithTheirObject) {
    int steps = 0;
    c->startRoutine([&steps]() -> float {
        ++steps;
        // The returned number sets the wait: 0 resumes in the next frame, a positive value after
        // that many seconds, and a negative one ends the routine. Here that gives one frame, then
        // 0.5 s, then the end.
        return steps == 1 ? 0.f : steps == 2 ? 0.5f : -1.f;
    });
    EXPECT_EQ(steps, 1) << "the first part runs at once";
    h.step();
    EXPECT_EQ(steps, 2);
    h.runFor(0.4f);
    EXPECT_EQ(steps, 2);
    h.runFor(0.2f);
    EXPECT_EQ(steps, 3);
    h.runFor(1);
    EXPECT_EQ(steps, 3);

    int ticks = 0;
    c->startRoutine([&ticks]() -> float { return ++ticks, 0.f; });
    c->gameObject().setActive(false);
    h.step(3);
    EXPECT_EQ(ticks, 1) << "a routine ends when its object is deactivated";
}

// Each routine runs once on being started. In the first frame the stopper resumes, reaches 2 and
// stops its siblings, so the later one stays at 1; the other component's routine gets its first
// run and three frames, which makes 4.
TEST_F(SchedulerTest, ARoutineMayStopEveryRoutineOfItsComponentWhileRunning) {
    int others = 0, stopperRuns = 0, laterRuns = 0;
    auto* other = createObject("O")->addComponent<Caller>();
    c->startRoutine([&stopperRuns, this]() -> float {
        if (++stopperRuns == 2) c->stopAllRoutines();  // on its second resume
        return 0.f;
    });
    c->startRoutine([&laterRuns]() -> float { return ++laterRuns, 0.f; });
    other->startRoutine([&others]() -> float { return ++others, 0.f; });
    h.step(3);
    EXPECT_EQ(stopperRuns, 2);
    EXPECT_EQ(laterRuns, 1) << "stopped in the frame its sibling stopped them, before resuming";
    EXPECT_EQ(others, 4) << "another component's routine goes on";
}

TEST_F(SchedulerTest, FrameTimeIsCappedAndFixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        void fixedUpdate() override { ++fixed; }
    };
    auto* counter = createObject("N")->addComponent<Counter>();
    engine().frame(0.02f);  // start, and one step that leaves nothing accumulated
    counter->fixed = 0;
    engine().frame(5.f);  // a stall: capped at 0.333 s
    EXPECT_NEAR(Time::deltaTime(), 0.333f, 1e-5);
    // 0.333 / 0.02 = 16.65, so 16 steps run and about 0.013 s is carried over.
    EXPECT_EQ(counter->fixed, 16);
    counter->fixed = 0;
    Time::setTimeScale(0.5f);
    for (int i = 0; i < 10; ++i)
        engine().frame(0.02f);
    // Ten frames of 0.02 s at half speed add 0.1 s of game time. With the 0.013 s carried over
    // that is 0.113 s, enough for five steps of 0.02 s.
    EXPECT_EQ(counter->fixed, 5);
}

TEST_F(SchedulerTest, ADelayedCallOfAnUndefinedNameIsReportedOncePerName) {
    std::vector<std::string> reports;
    engine().setUnknownMethodHandler([&](const std::string& line) { reports.push_back(line); });
    const size_t logBefore = engine().log().lines().size();

    c->invoke("FIN", 0.1f);  // defined: silent
    c->invoke("Fni", 0.1f);  // a typo the call would silently drop
    c->invokeRepeating("Fni", 0.1f, 0.1f);
    c->cancelInvoke("Fni");
    Caller* other = createObject("D")->addComponent<Caller>();
    other->invoke("Fni", 0.1f);  // the same name elsewhere: already reported
    // Cancelling an undefined name is reported too, which makes this the second and last report.
    other->cancelInvoke("Missing");
    h.runFor(0.5f);

    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("\"Fni\""), std::string::npos);
    EXPECT_NE(reports[0].find("\"C\""), std::string::npos) << "names the object";
    EXPECT_NE(reports[1].find("\"Missing\""), std::string::npos);
    EXPECT_EQ(engine().log().lines().size() - logBefore, 2u) << "one log line per name";
    ASSERT_EQ(c->calls.size(), 1u);
    EXPECT_EQ(c->calls[0].first, "FIN");
}

}  // namespace
}  // namespace hv::test
