/*
 * Lets math values be compared with a tolerance and printed readably in test failures. The check
 * functions return an AssertionResult whose message is built by the stream operators.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {

// The operators live in hv, the namespace of their operands, so that GoogleTest finds them by
// argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

// The tolerance is a distance, not a limit for each component.
inline ::testing::AssertionResult vecNear(Vector3 actual, Vector3 expected, float tol) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

// Angles in degrees compared modulo 360, so 359.9999 matches 0.
inline ::testing::AssertionResult angleNear(float actual, float expected, float tol) {
    // fmod keeps the sign of the difference, so both directions need folding: 359.9999 against 0
    // becomes -0.0001.
    float d = std::fmod(actual - expected, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    if (std::fabs(d) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " deg is not within " << tol << " of " << expected << " deg";
}

}  // namespace hv

// A braced vector needs its own parentheses as an argument, or the preprocessor splits it at the
// commas.
#define EXPECT_VEC_NEAR(a, b, tol) EXPECT_TRUE(::hv::vecNear((a), (b), (tol)))
