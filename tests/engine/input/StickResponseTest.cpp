#include "engine/input/StickResponse.h"

#include <gtest/gtest.h>

#include <limits>

namespace hv {
namespace {

// The pad's stick: rest, the dead zone's edge, small corrections, a straight line to full
// deflection a little before the rim, and the same to the left.
TEST(StickResponse, OneAxisRestsInTheDeadZoneThenRisesFromZeroInAStraightLine) {
    const StickResponse r;  // dead zone 0.12, full at 0.95
    struct Case {
        float raw, expected;
    };
    for (const Case& c : {Case{0, 0}, Case{0.05f, 0}, Case{0.12f, 0},
                          Case{0.12f + 0.083f, 0.1f},  // a tenth of the way past the dead zone
                          Case{0.535f, 0.5f}, Case{0.95f, 1}, Case{1, 1}, Case{-0.05f, 0},
                          Case{-0.535f, -0.5f}, Case{-1, -1}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_NEAR(r.axis(c.raw), c.expected, 1e-4f);
    }
}

TEST(StickResponse, SmallCorrectionsStartSmallWithoutAStepAtTheDeadZone) {
    const StickResponse r;
    // Just past the dead zone the value is tiny (a hard cut would jump to 0.12 here), and each
    // step of the stick moves the value by the same amount all the way out.
    EXPECT_LT(r.axis(r.deadZone + 0.005f), 0.01f);
    const float step = r.axis(r.deadZone + 0.02f) - r.axis(r.deadZone + 0.01f);
    EXPECT_GT(step, 0);
    for (float raw = r.deadZone + 0.01f; raw < r.fullAt - 0.01f; raw += 0.01f)
        EXPECT_NEAR(r.axis(raw + 0.01f) - r.axis(raw), step, 1e-4f) << raw;
}

TEST(StickResponse, BrokenReadingsReadAsRest) {
    const StickResponse r;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(r.axis(nan), 0);
    EXPECT_EQ(r.axis(inf), 0);
    EXPECT_FLOAT_EQ(r.axis(2), 1);  // out of range: the rim
    EXPECT_FLOAT_EQ(r.axis(-2), -1);
}

}  // namespace
}  // namespace hv
