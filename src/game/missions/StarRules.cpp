/*
 * Turns results into one to three stars. The star3 test comes first, so star3 must be the harder
 * threshold: with star3 5 and star2 10, moreIsBetter could never return 2.
 */
#include "game/missions/StarRules.h"

namespace game {

int StarRules::moreIsBetterStrict(const OneMission& m, float result) {
    return result > m.star3 ? 3 : result > m.star2 ? 2 : 1;
}

int StarRules::moreIsBetter(const OneMission& m, float result) {
    return result >= m.star3 ? 3 : result >= m.star2 ? 2 : 1;
}

int StarRules::lessIsBetter(const OneMission& m, float result) {
    return result <= m.star3 ? 3 : result <= m.star2 ? 2 : 1;
}

int StarRules::inTimeUntouched(const OneMission& m, float seconds, bool touched) {
    if (seconds > m.star2) return 1;
    return touched ? 2 : 3;
}

}  // namespace game
