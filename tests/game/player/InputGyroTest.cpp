#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/player/InputGyro.h"
#include "support/GameFixture.h"

namespace game {
namespace {

class InputGyroTest : public hv::test::GameTest {
protected:
    InputGyro* gyro = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        gyro = hv::createObject("Player")->addComponent<InputGyro>();
        RunState::setForTests(Step::InGame);
    }
    void sample(hv::Vector3 acc) {
        hv::input().raw().acceleration = acc;
        gyro->UpdateMe();
    }
};

TEST_F(InputGyroTest, SidewaysTiltNormalisesToPitch) {
    struct Case {
        float x, pitch;
    };
    const Case cases[] = {
        {0, 0},
        {35.f / 90.f, 1},      // about 23 degrees: full steering
        {17.5f / 90.f, 0.5f},  // about 11.5 degrees: half
        {-17.5f / 90.f, -0.5f},
        {1, 1},  // beyond the limit
        {-0.9f, -1},
    };
    for (const Case& c : cases) {
        sample({c.x, 0, -1});
        EXPECT_NEAR(gyro->pitch, c.pitch, 1e-5f) << c.x;
        EXPECT_NEAR(gyro->pitchReal, c.x * 90, 1e-4f);
    }
}

TEST_F(InputGyroTest, RollIsRelativeToTheLevelTakenInStepFive) {
    RunState::setForTests(Step::InGameButNotReady);
    sample({0, -0.1f, -1});  // held tilted toward the player: 9 degrees
    EXPECT_NEAR(gyro->defaultRoll, 9, 1e-4f);
    EXPECT_FLOAT_EQ(gyro->roll, 0);

    RunState::setForTests(Step::InGame);  // driving: no recalibration
    sample({0, -0.2f, -1});
    EXPECT_NEAR(gyro->defaultRoll, 9, 1e-4f);
    EXPECT_NEAR(gyro->roll, 9.f / 20.f, 1e-4f);
    sample({0, -0.5f, -1});
    EXPECT_FLOAT_EQ(gyro->roll, 1);  // clamped at 20 degrees
    sample({0, 0.5f, -1});
    EXPECT_FLOAT_EQ(gyro->roll, -1);
}

TEST_F(InputGyroTest, ScreenFacingDownContinuesTheRollPastVertical) {
    struct Case {
        float y, z, rollReal;
    };
    const Case cases[] = {
        {-0.5f, -0.5f, 45},  // face up
        {-0.5f, 0.5f, 135},  // face down, tilted toward the player
        {0.5f, 0.5f, -135},  // face down, tilted away
        {0, 0.5f, 0},        // face down and level: no correction
    };
    for (const Case& c : cases) {
        sample({0, c.y, c.z});
        EXPECT_NEAR(gyro->rollReal, c.rollReal, 1e-3f) << c.y << "," << c.z;
    }
    // Relative roll wraps into one turn: 135 − (−135) = 270 reads as −90, clamped to −1.
    gyro->defaultRoll = -135;
    sample({0, -0.5f, 0.5f});
    EXPECT_NEAR(gyro->rollReal, 135, 1e-3f);
    EXPECT_FLOAT_EQ(gyro->roll, -1);
    gyro->ResetRoll();
    EXPECT_NEAR(gyro->defaultRoll, 135, 1e-3f);
}

}  // namespace
}  // namespace game
