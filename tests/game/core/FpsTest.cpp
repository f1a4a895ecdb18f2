#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/Fps.h"
#include "support/GameFixture.h"

namespace game {
namespace {

class FpsTest : public hv::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fps = hv::createObject("Fps")->addComponent<Fps>();
    }
    /// Frames at `rate` per second for `seconds` of game time.
    void run(float rate, float seconds) {
        const int frames = static_cast<int>(seconds * rate + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine().frame(1.f / rate);
    }
    Fps* fps = nullptr;
};

TEST_F(FpsTest, CountsTheFramesOfEachSecond) {
    run(50, 2.5f);
    EXPECT_NEAR(fps->nbFPS, 50, 1);
    EXPECT_FALSE(Config::LOW_FPS);
    EXPECT_EQ(fps->countLowFps, 0);
}

TEST_F(FpsTest, SwitchesToLowModeAfterTheFourthSlowSecond) {
    struct Case {
        float rate;
        bool veryLow;
    };
    for (const Case c : {Case{25, false}, Case{12, true}}) {
        SCOPED_TRACE(c.rate);
        Config::LOW_FPS = Config::VERY_LOW_FPS = false;
        fps->countLowFps = 0;
        fps->lastTime = hv::Time::time();
        fps->currentFPS = 0;
        run(c.rate, 3.8f);  // three slow seconds counted
        EXPECT_FALSE(Config::LOW_FPS);
        EXPECT_EQ(fps->countLowFps, 3);
        run(c.rate, 1.f);
        EXPECT_TRUE(Config::LOW_FPS);
        EXPECT_EQ(Config::VERY_LOW_FPS, c.veryLow);
        EXPECT_EQ(fps->countLowFps, 0);
    }
}

TEST_F(FpsTest, QualifyingSecondsNeedNotBeConsecutive) {
    run(25, 2.5f);  // two slow seconds
    run(60, 2.f);   // fast seconds neither count nor reset while the mode is normal
    EXPECT_EQ(fps->countLowFps, 2);
    run(25, 3.5f);  // the first of these seconds still holds fast frames
    EXPECT_TRUE(Config::LOW_FPS);
}

TEST_F(FpsTest, LeavesLowModeAfterTheFourthFastSecondUnlessPinned) {
    Config::LOW_FPS = true;
    Config::VERY_LOW_FPS = true;
    run(40, 3.8f);
    EXPECT_TRUE(Config::LOW_FPS);
    run(40, 1.f);
    EXPECT_FALSE(Config::LOW_FPS);
    EXPECT_TRUE(Config::VERY_LOW_FPS);  // never cleared during the process

    Config::LOW_FPS = true;
    Config::forceLOWFPS = true;
    run(60, 6.f);
    EXPECT_TRUE(Config::LOW_FPS);
    EXPECT_EQ(fps->countLowFps, 0);
}

TEST_F(FpsTest, ExactlyThirtyFramesCountAsFast) {
    Config::LOW_FPS = true;
    // One frame more than the 30 of the second: the evaluating frame itself is not counted.
    run(31, 5.f);
    EXPECT_FALSE(Config::LOW_FPS);
}

}  // namespace
}  // namespace game
