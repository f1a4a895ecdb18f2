#include "game/missions/StarRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/Config.h"
#include "game/missions/InitMissions.h"

namespace game {
namespace {

OneMission thresholds(float star3, float star2) {
    OneMission m;
    m.star3 = star3;
    m.star2 = star2;
    return m;
}

struct RuleCase {
    std::string name;
    std::function<int(const OneMission&, float)> rule;
    float star3, star2, result;
    int stars;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Each rule at and on both sides of its two thresholds: the comparison sign is the fault a
// rule most easily gets wrong, and it only shows at the boundary.
const RuleCase kCases[] = {
    // Time left of the emergency runs (mission 1: > 10 for three, > 5 for two).
    {"StrictAboveStar3", StarRules::moreIsBetterStrict, 10, 5, 10.1f, 3},
    {"StrictAtStar3", StarRules::moreIsBetterStrict, 10, 5, 10, 2},
    {"StrictAboveStar2", StarRules::moreIsBetterStrict, 10, 5, 5.1f, 2},
    {"StrictAtStar2", StarRules::moreIsBetterStrict, 10, 5, 5, 1},
    {"StrictNothingLeft", StarRules::moreIsBetterStrict, 10, 5, 0, 1},
    // Objects destroyed (mission 25: 9 for three, 7 for two), stars picked up (2 and 1).
    {"MoreAtStar3", StarRules::moreIsBetter, 9, 7, 9, 3},
    {"MoreJustBelowStar3", StarRules::moreIsBetter, 9, 7, 8, 2},
    {"MoreAtStar2", StarRules::moreIsBetter, 9, 7, 7, 2},
    {"MoreJustBelowStar2", StarRules::moreIsBetter, 9, 7, 6, 1},
    {"StarsAllPickedUp", StarRules::moreIsBetter, 2, 1, 2, 3},
    {"StarsNonePickedUp", StarRules::moreIsBetter, 2, 1, 0, 1},
    // Largest follow distance (mission 3: 30 and 45), race position (1 and 2), hits (0 and 3).
    {"LessAtStar3", StarRules::lessIsBetter, 30, 45, 30, 3},
    {"LessJustAboveStar3", StarRules::lessIsBetter, 30, 45, 30.1f, 2},
    {"LessAtStar2", StarRules::lessIsBetter, 30, 45, 45, 2},
    {"LessJustAboveStar2", StarRules::lessIsBetter, 30, 45, 45.1f, 1},
    {"RaceFirst", StarRules::lessIsBetter, 1, 2, 1, 3},
    {"RaceThird", StarRules::lessIsBetter, 1, 2, 3, 1},
    {"NoAnimalHit", StarRules::lessIsBetter, 0, 3, 0, 3},
    {"OneAnimalHit", StarRules::lessIsBetter, 0, 3, 1, 2},
    // Checkpoint time (mission 4: 45 s; star3 0 is never compared).
    {"InTimeClean",
     [](const OneMission& m, float t) { return StarRules::inTimeUntouched(m, t, false); }, 0, 45,
     45, 3},
    {"InTimeTouched",
     [](const OneMission& m, float t) { return StarRules::inTimeUntouched(m, t, true); }, 0, 45, 45,
     2},
    {"LateClean",
     [](const OneMission& m, float t) { return StarRules::inTimeUntouched(m, t, false); }, 0, 45,
     45.1f, 1},
    {"LateTouched",
     [](const OneMission& m, float t) { return StarRules::inTimeUntouched(m, t, true); }, 0, 45,
     45.1f, 1},
};

class StarRuleBoundaries : public ::testing::TestWithParam<RuleCase> {};

TEST_P(StarRuleBoundaries, GiveTheStarsOfTheirSide) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(c.rule(thresholds(c.star3, c.star2), c.result), c.stars);
}

INSTANTIATE_TEST_SUITE_P(All, StarRuleBoundaries, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return row.param.name; });

// The catalogue's own thresholds read through the rules give the ratings its missions promise.
TEST(StarRulesOnTheCatalogue, MissionsKeepTheirPromisedRatings) {
    Config::resetForTests();
    InitMissions::setAllMissions();
    const auto& all = Config::AllMissions;
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(StarRules::moreIsBetter(all[24], 9), 3);            // "destroying 9 or more: three"
    EXPECT_EQ(StarRules::moreIsBetter(all[24], 8), 2);            // "7 or 8: two"
    EXPECT_EQ(StarRules::moreIsBetterStrict(all[0], 10), 2);      // mission 1: "> 10" for three
    EXPECT_EQ(StarRules::inTimeUntouched(all[3], 44, false), 3);  // mission 4: star3 is 0
    Config::resetForTests();
}

}  // namespace
}  // namespace game
