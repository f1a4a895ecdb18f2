/*
 * Checks a table-driven sine and cosine against the standard library, then checks which table cell
 * an angle selects. The fixture fills the shared static tables first. The lookup tests compare
 * results with table entries for exact equality, so a result blended from two neighbouring cells
 * would fail.
 */
#include "game/core/CosSinFast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/Config.h"

namespace game {
namespace {

constexpr double kTwoPi = 6.283185307179586;

class CosSinFastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resetForTests();
        CosSinFast::InitTab();
    }
};

TEST_F(CosSinFastTest, TablesHoldTheValueAtTheStartOfEachCell) {
    // 1024 cells ÷ 2π = 162.97466 cells per radian, the factor that turns an angle into a cell
    // index: 0.5 × 162.97 = 81.49, which is cell 81.
    EXPECT_NEAR(CosSinFast::mconst, 162.97466f, 1e-4f);
    for (int i = 0; i < CosSinFast::lookupTableSize; ++i) {
        const double a = i * kTwoPi / 1024.0;
        // Accumulating the angle in single precision costs a little accuracy, never more.
        ASSERT_NEAR(CosSinFast::mSin[i], std::sin(a), 2e-5) << i;
        ASSERT_NEAR(CosSinFast::mCos[i], std::cos(a), 2e-5) << i;
    }
    EXPECT_EQ(CosSinFast::mSin[0], 0.0f);
    EXPECT_EQ(CosSinFast::mCos[0], 1.0f);
}

TEST_F(CosSinFastTest, ReadsTheCellHoldingTheAngleWithoutInterpolation) {
    struct Case {
        float radians;
        int cell;
    };
    const float cell = 6.2831855f / 1024.0f;
    const Case cases[] = {
        {0, 0},
        {0.5f * cell, 0},  // inside cell 0: still its start value
        {1.5f * cell, 1},
        {1.5707964f, 256},  // π/2
        {3.1415927f, 512},
        {6.2831855f, 0},  // 2π wraps to cell 0
        {0.5f, 81},
        {6.7831855f, 81},    // 2π + 0.5 wraps onto 0.5
        {6.2831851f, 1023},  // just below 2π: the last cell
        {-0.1f, 1007},       // the cell of 2π − 0.1
        {-6.2831855f - 0.1f, 1007},
        {100.0f, 937},  // 100 − 15 × 2π = 5.75222, × 162.97 = 937.47
    };
    // Fractions are cut, not rounded: 2π − 0.1 = 6.18319, × 162.97 = 1007.7, and the expected cell
    // is 1007.
    for (const Case& c : cases) {
        EXPECT_EQ(CosSinFast::Sine(c.radians), CosSinFast::mSin[c.cell]) << c.radians;
        EXPECT_EQ(CosSinFast::Cose(c.radians), CosSinFast::mCos[c.cell]) << c.radians;
    }
}

// NaN and the infinities have no cell of their own and must read cell 0. For the finite extremes
// only the magnitude is checked. −1e-30 matters because adding 2π to it in single precision gives
// exactly 2π, which scales to index 1024, one past the last cell.
TEST_F(CosSinFastTest, NoAngleReadsOutsideTheTables) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float r : {nan, inf, -inf}) {
        EXPECT_EQ(CosSinFast::Sine(r), CosSinFast::mSin[0]);
        EXPECT_EQ(CosSinFast::Cose(r), CosSinFast::mCos[0]);
    }
    for (float r : {1e30f, -1e30f, 6.2831851f, -1e-30f}) {
        EXPECT_LE(std::abs(CosSinFast::Sine(r)), 1.0f) << r;
        EXPECT_LE(std::abs(CosSinFast::Cose(r)), 1.0f) << r;
    }
}

}  // namespace
}  // namespace game
