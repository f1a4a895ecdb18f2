/*
 * Checks a seeded random generator for repeatable sequences, range limits and an even spread of
 * its samples. Fixed seeds make the statistical checks give the same outcome on each run, so a
 * failure there points to changed code and not to bad luck.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "MathExpect.h"
#include "engine/math/Random.h"

namespace hv {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.nextU32(), b.nextU32()) << i;
    }
    // These draws continue from the same state, so each comparison also needs the one before it to
    // have used up equally many numbers in both generators.
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.range(-3, 9), b.range(-3, 9));
    EXPECT_EQ(a.onUnitSphere(), b.onUnitSphere());
}

TEST(Random, ReseedRestartsAndSeedsDiffer) {
    Random a(7);
    std::vector<uint32_t> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(a.nextU32());
    a.seed(7);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.nextU32(), first[i]);

    Random b(8);
    int same = 0;
    for (int i = 0; i < 16; ++i)
        same += b.nextU32() == first[i] ? 1 : 0;
    // One chance match is tolerated; two among 16 values of 32 bits would suggest related
    // sequences.
    EXPECT_LT(same, 2);

    // Seed 0 is valid (an all-zero state would be stuck at zero forever).
    Random z(0);
    uint32_t acc = 0;
    for (int i = 0; i < 8; ++i)
        acc |= z.nextU32();
    EXPECT_NE(acc, 0u);
    Random d;
    EXPECT_EQ(d.nextU32(), Random(0).nextU32());
}

TEST(Random, FloatValuesStayInRangeAndSpreadOut) {
    Random r(99);
    float lo = 1.0f;
    float hi = 0.0f;
    double sum = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        sum += v;
        const float f = r.range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
    }
    // With 20000 even draws, the odds of none falling below 0.001 are about two in a billion.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntRangeExcludesMaxAndIsUniform) {
    Random r(2024);
    int counts[5] = {};
    const int n = 50000;
    for (int i = 0; i < n; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Adding 2 maps the possible results -2 to 2 onto indexes 0 to 4, so the range asserts
        // above must stop the test before a bad index is used.
        ++counts[v + 2];
    }
    for (int c : counts)
        EXPECT_NEAR(c, n / 5, n / 50);  // within 10 %

    EXPECT_EQ(r.range(4, 5), 4);
    EXPECT_EQ(r.range(3, 3), 3);  // empty range gives min
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);  // widest span must not overflow
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, GeometricSamplesHaveTheRightShape) {
    Random r(5);
    Vector3 sphereMean{};
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        ASSERT_LE(r.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        const Vector3 s = r.onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        sphereMean += s;
        ASSERT_LE(r.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    }
    // Directions spread evenly over the sphere cancel out, so a mean away from zero would show a
    // bias.
    EXPECT_VEC_NEAR(sphereMean / static_cast<float>(n), Vector3::zero(), 0.05f);
    // Inside samples fill the volume: roughly 1/8 of them lie within half the radius.
    int innerCount = 0;
    for (int i = 0; i < n; ++i)
        innerCount += r.insideUnitSphere().magnitude() < 0.5f ? 1 : 0;
    // Half the radius holds 0.5 cubed, or 1/8, of the volume: 625 samples expected, give or take
    // 125.
    EXPECT_NEAR(innerCount, n / 8, n / 40);
}

}  // namespace
}  // namespace hv
