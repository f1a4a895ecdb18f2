#include "game/core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Config.h"
#include "game/missions/InitMissions.h"

namespace game {
namespace {

class UtilsTest : public ::testing::Test {
protected:
    void SetUp() override { Config::resetForTests(); }
    void TearDown() override { Config::resetForTests(); }
};

TEST_F(UtilsTest, NbToPosGivesSpecialSuffixesOnlyToOneTwoThree) {
    struct Case {
        int nb;
        const char* text;
    };
    const Case cases[] = {{0, "0"},     {1, "1st"},   {2, "2nd"},   {3, "3rd"},  {4, "4th"},
                          {11, "11th"}, {21, "21th"}, {22, "22th"}, {-1, "-1th"}};
    for (const Case& c : cases)
        EXPECT_EQ(Utils::NbToPos(c.nb), c.text) << c.nb;
}

TEST_F(UtilsTest, SmoothFollowNeverCrossesZeroInOneCall) {
    struct Case {
        float current, target, inc, expected;
    };
    const Case cases[] = {
        {0.5f, -1, 0.1f, -0.0001f},      // positive toward negative: just below zero
        {-0.0001f, -1, 0.1f, -0.1001f},  // then on as usual
        {-0.5f, 1, 0.1f, 0},             // negative toward positive: to zero
        {0, 1, 0.1f, 0.1f},              // zero counts as positive
        {0.95f, 1, 0.1f, 1},             // never past the target
        {1.05f, 1, 0.1f, 1},
        {0.5f, 0.2f, 0.1f, 0.4f},
        {-0.5f, -0.2f, 0.1f, -0.4f},
        {0.3f, 0.3f, 0.1f, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::SmoothFollow(c.current, c.target, c.inc), c.expected)
            << c.current << " -> " << c.target;
}

TEST_F(UtilsTest, LerpFollowStepUsesTheDifferenceOfMagnitudes) {
    struct Case {
        float current, target, inverseSpeed, fwd, back, expected;
    };
    const Case cases[] = {
        {-2, 1, 1, 5, 5, 1},         // |2 − 1| ÷ 1, not 3
        {0, 10, 2, 100, 100, 5},     // half the gap
        {0, 10, 2, 3, 100, 3},       // capped upward by maxSpeedFwd
        {10, 0, 2, 100, 4, -4},      // capped downward by maxSpeedBack
        {9, 10, 0.1f, 100, 100, 1},  // a step past the target is cut at the target
        {10, 9, 0.1f, 100, 100, -1}, {-1, 1, 1, 5, 5, 0},  // equal magnitudes: no step at all
        {3, 3.000001f, 1, 5, 5, 0},                        // approximately equal
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::LerpFollowStep(c.current, c.target, c.inverseSpeed, c.fwd, c.back),
                        c.expected)
            << c.current << " -> " << c.target;
}

TEST_F(UtilsTest, LerpFollowStepChangeSignJumpsByTheChangeSpeedAcrossZero) {
    struct Case {
        float current, target, inverseSpeed, maxSpeed, change, expected;
    };
    const Case cases[] = {
        {-2, 1, 1, 5, 0.5f, 0.5f},  // changing: exactly maxSpeedChange though |2 − 1| = 1
        {-2, 1, 1, 5, 2.5f, 2.5f},  // also when larger than the computed step
        {-2, 1, 1, 5, 10, 3},       // but never past the target
        {2, -1, 1, 5, 0.5f, -0.5f},
        {-2, 0, 1, 5, 0.5f, 2},  // a zero target is no change of sign: the plain step
        {0, 10, 2, 3, 0.5f, 3},  // same sign: capped by maxSpeed
        {4, 4, 1, 5, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::LerpFollowStepChangeSign(c.current, c.target, c.inverseSpeed,
                                                        c.maxSpeed, c.change),
                        c.expected)
            << c.current << " -> " << c.target;
}

TEST_F(UtilsTest, Angle180CorrectsOnlyOnce) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{400, 40},    {-200, 160}, {600, 240},   {180, 180},
                          {-180, -180}, {181, -179}, {-540, -180}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::Angle180(c.in), c.out) << c.in;
}

TEST_F(UtilsTest, IsInRangeTreatsEndAsHalfWidthInclusive) {
    EXPECT_TRUE(Utils::IsInRange(5, 10, 5));
    EXPECT_TRUE(Utils::IsInRange(15, 10, 5));
    EXPECT_TRUE(Utils::IsInRange(10, 10, 0));
    EXPECT_FALSE(Utils::IsInRange(4.9f, 10, 5));
    EXPECT_FALSE(Utils::IsInRange(15.1f, 10, 5));
}

TEST_F(UtilsTest, NormalizeAngleShortAndLongWay) {
    // Short way: gaps beyond 180 are closed, per component.
    const hv::Vector3 s = Utils::normalizeAngle({350, 10, 100}, {10, 350, 200}, true);
    EXPECT_FLOAT_EQ(s.x, 370);
    EXPECT_FLOAT_EQ(s.y, -10);
    EXPECT_FLOAT_EQ(s.z, 200);
    // Long way: small differing gaps get +360, equal components and big gaps stay.
    const hv::Vector3 l = Utils::normalizeAngle({10, 50, 0}, {20, 50, 300}, false);
    EXPECT_FLOAT_EQ(l.x, 380);
    EXPECT_FLOAT_EQ(l.y, 50);
    EXPECT_FLOAT_EQ(l.z, 300);
    const hv::Vector3 down = Utils::normalizeAngle({20, 0, 0}, {10, 0, 0}, false);
    EXPECT_FLOAT_EQ(down.x, 370);  // always upward, even when pos2 is below pos
}

TEST_F(UtilsTest, DividedStepsAndAngleTarget) {
    EXPECT_FLOAT_EQ(Utils::DividedFollowStep(0, 10, 4), 2.5f);
    EXPECT_FLOAT_EQ(Utils::DividedFollowStep(10, 0, 4), -2.5f);
    EXPECT_EQ(Utils::DividedFollowStep(1, 1.0005f, 4), 0);
    EXPECT_FLOAT_EQ(Utils::DividedFollowAngleStep(350, 10, 2), 10);  // the short way round
    EXPECT_FLOAT_EQ(Utils::DividedFollowAngleStep(10, 350, 2), -10);
    EXPECT_FLOAT_EQ(Utils::DividedFollowAngleStep(0, 180, 1), 180);  // (−180, 180]
    EXPECT_EQ(Utils::DividedFollowAngleStep(720, 0.0005f, 1), 0);
    EXPECT_FLOAT_EQ(Utils::AngleTarget01(350, 10, 40), 0.5f);
    EXPECT_FLOAT_EQ(Utils::AngleTarget01(0, 90, 40), 0);
    EXPECT_FLOAT_EQ(Utils::AngleTarget01(30, 30, 40), 1);
    EXPECT_FLOAT_EQ(Utils::AngleTarget01(30, 30, 0), 1);  // zero offset, on target
    EXPECT_FLOAT_EQ(Utils::AngleTarget01(30, 31, 0), 0);
    const hv::Vector3 v = Utils::SmoothVector({0, 10, 5}, {10, 0, 5.0001f}, 2);
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_FLOAT_EQ(v.y, 5);
    EXPECT_FLOAT_EQ(v.z, 5);
}

TEST_F(UtilsTest, ConversionsAndDistanceFast) {
    EXPECT_TRUE(Utils::IntToBool(-3));
    EXPECT_FALSE(Utils::IntToBool(0));
    EXPECT_EQ(Utils::BoolToInt(true), 1);
    EXPECT_EQ(Utils::BoolToInt(false), 0);
    EXPECT_EQ(Utils::V3ToV2({1, 2, 3}), (hv::Vector2{1, 3}));
    EXPECT_FLOAT_EQ(Utils::DistanceFast({0, 100, 0}, {3, -50, 4}), 7);  // height ignored
    EXPECT_FLOAT_EQ(Utils::DistanceFast({5, 0, -5}, {-5, 0, 5}), 20);
}

TEST_F(UtilsTest, QualityToV3PicksByQuality) {
    struct Case {
        int quality;
        float expected;
    };
    const Case cases[] = {{-1, 1}, {0, 2}, {1, 3}, {2, 3}, {-2, 3}};
    for (const Case& c : cases) {
        Config::Quality = c.quality;
        EXPECT_FLOAT_EQ(Utils::QualityToV3({1, 2, 3}), c.expected) << c.quality;
    }
}

TEST_F(UtilsTest, MissionGetPosFromIdFindsFirstMatchOrZero) {
    EXPECT_EQ(Utils::MissionGetPosFromId(5), 0);  // empty catalogue
    InitMissions::setAllMissions();
    EXPECT_EQ(Utils::MissionGetPosFromId(1), 0);
    EXPECT_EQ(Utils::MissionGetPosFromId(16), 15);
    EXPECT_EQ(Utils::MissionGetPosFromId(25), 24);
    EXPECT_EQ(Utils::MissionGetPosFromId(26), 0);
    EXPECT_EQ(Utils::MissionGetPosFromId(0), 0);
    EXPECT_EQ(Utils::MissionGetPosFromId(-7), 0);
    Config::AllMissions[20].Id = 3;  // a duplicate id resolves to the first record holding it
    EXPECT_EQ(Utils::MissionGetPosFromId(3), 2);
}

}  // namespace
}  // namespace game
