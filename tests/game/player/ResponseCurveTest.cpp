/*
 * Checks how ResponseCurve evaluates its keys and that the default curves in ControlSettings have
 * a usable shape. The first tests build small curves by hand and compare them with known values,
 * including times outside the keys. The parameterised suite then samples each default curve from 0
 * to 1, and the last test looks at small inputs.
 */
#include <gtest/gtest.h>

#include "game/player/ControlSettings.h"
#include "game/player/ResponseCurve.h"

namespace {

using game::ControlSettings;
using game::ResponseCurve;

TEST(ResponseCurve, PassesThroughItsPointsAndHoldsFlatOutside) {
    // The points are given out of order on purpose: the curve has to sort them by time.
    const ResponseCurve c = ResponseCurve::through({{0.5f, 0.2f}, {0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(c(0), 0);
    EXPECT_FLOAT_EQ(c(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(c(1), 1);
    EXPECT_FLOAT_EQ(c(-3), 0);
    EXPECT_FLOAT_EQ(c(7), 1);
    EXPECT_FLOAT_EQ(ResponseCurve()(0.4f), 0) << "no keys";
}

TEST(ResponseCurve, HermiteSegmentsFollowTheirTangents) {
    const ResponseCurve line = ResponseCurve::linear();
    for (float t : {0.1f, 0.37f, 0.9f})
        EXPECT_NEAR(line(t), t, 1e-6f);
    // Flat tangents at both ends give the smooth-step shape.
    const ResponseCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // Smooth-step is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease(0.5f), 0.5f, 1e-6f);
}

TEST(ResponseCurve, SmoothCurvesThroughMonotoneDataNeverOvershoot) {
    // The steep rise from 0 to 0.6 next to a flat stretch is where a careless choice of tangents
    // would dip below 0 or swing above 1.
    const ResponseCurve c = ResponseCurve::through({{0, 0}, {0.1f, 0}, {0.15f, 0.6f}, {1, 1}});
    float last = -1;
    for (int i = 0; i <= 1000; ++i) {
        const float v = c(i / 1000.f);
        EXPECT_GE(v, last - 1e-6f);
        EXPECT_LE(v, 1 + 1e-6f);
        last = v;
    }
    EXPECT_NEAR(c(0.05f), 0, 1e-6f) << "the flat stretch stays flat";
}

TEST(ResponseCurve, AddKeyKeepsOrderAndReplacesSameTime) {
    ResponseCurve c;
    c.addKey({1, 1, 0, 0});
    c.addKey({0, 0, 0, 0});
    // A second key at time 1 replaces the first, leaving two keys with the value 0.5 at the end.
    c.addKey({1, 0.5f, 0, 0});
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[1].value, 0.5f);
}

// The parameter is the function that makes the curve, hence the double call GetParam()() in the
// test.
class DefaultCurveTest : public ::testing::TestWithParam<ResponseCurve (*)()> {};

TEST_P(DefaultCurveTest, RunsFromRestToFullWithoutGoingBack) {
    const ResponseCurve c = GetParam()();
    EXPECT_FLOAT_EQ(c(0), 0) << "released input gives no command";
    EXPECT_FLOAT_EQ(c(1), 1) << "full input gives the full command";
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        const float v = c(i / 100.f);
        EXPECT_GE(v, last);
        EXPECT_LE(v, 1.f);
        last = v;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, DefaultCurveTest,
                         ::testing::Values(&ControlSettings::defaultForward,
                                           &ControlSettings::defaultTurnStick,
                                           &ControlSettings::defaultTurnWheel,
                                           &ControlSettings::defaultTurnTilt));

TEST(ControlSettingsCurves, SoftNearTheCentreWhereTheInputIsNoisy) {
    // Exactly 0, not just small: the tilt curve has a dead zone around the centre.
    EXPECT_EQ(ControlSettings::defaultTurnTilt()(0.04f), 0) << "hand shake is ignored";
    EXPECT_LT(ControlSettings::defaultTurnStick()(0.25f), 0.25f);
    EXPECT_LT(ControlSettings::defaultForward()(0.3f), 0.3f);
}

}  // namespace
