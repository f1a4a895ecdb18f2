#pragma once

#include "game/core/OneMission.h"

namespace game {

/// The rating rules of the mission types: each turns a mission's result into 1 to 3 stars
/// against the two thresholds of its catalogue record (`star3`, `star2`). A controller picks
/// the rule of its type and never compares thresholds itself.
struct StarRules {
    StarRules() = delete;

    /// More is better, strict: 3 above `star3`, else 2 above `star2`, else 1 (time left of the
    /// emergency runs).
    static int moreIsBetterStrict(const OneMission& m, float result);
    /// More is better, inclusive: 3 from `star3` on, else 2 from `star2` on, else 1 (stars
    /// picked up, objects destroyed, gangsters crashed).
    static int moreIsBetter(const OneMission& m, float result);
    /// Less is better, inclusive: 3 up to `star3`, else 2 up to `star2`, else 1 (largest
    /// follow distance, race position, animals hit, collisions, sheep hurt).
    static int lessIsBetter(const OneMission& m, float result);
    /// A time limit and a clean run: 3 within `star2` seconds with nothing touched, else 2
    /// within `star2`, else 1; `star3` is not used (checkpoint courses, the wolves).
    static int inTimeUntouched(const OneMission& m, float seconds, bool touched);
};

}  // namespace game
