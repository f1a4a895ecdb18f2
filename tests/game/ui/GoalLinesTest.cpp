/*
 * Checks the goal texts for three, two and one stars and the number of stars lit for a rating,
 * using mission records that differ only in the fields a case needs.
 */
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/ui/GoalLines.h"

namespace game {
namespace {

OneMission record(int type, float opt1) {
    OneMission m;
    m.Type = type;
    m.opt1 = opt1;
    m.starmsg = "最大行程";
    m.starunite = "米";
    m.starsigne3 = "<=";
    m.starsigne2 = ">=";
    m.star3 = 45;
    m.star2 = 2.5f;
    return m;
}

TEST(GoalLines, ThreeStarGoalWithItsSpecialTexts) {
    // For checkpoints, opt1 of 0 or 1 replaces the measured goal with a fixed text, and 2 falls
    // back to it; for birds only 1 does so. FollowMe ignores opt1.
    const std::tuple<int, float, const char*> cases[] = {
        {Config::typeCheckpoint, 0, ": 未接触圆锥"},
        {Config::typeCheckpoint, 1, ": 不碰草"},
        {Config::typeCheckpoint, 2, ": 最大行程 <= 45 米"},
        {Config::typeBirds, 1, ": 不要伤害狼"},
        {Config::typeBirds, 0, ": 最大行程 <= 45 米"},
        {Config::typeFollowMe, 0, ": 最大行程 <= 45 米"},
        {Config::typeFollowMe, 1, ": 最大行程 <= 45 米"},
    };
    for (const auto& [type, opt1, text] : cases)
        EXPECT_EQ(GoalLines::three(record(type, opt1)), text) << type << " / " << opt1;
}

TEST(GoalLines, TwoAndOneStarGoals) {
    EXPECT_EQ(GoalLines::two(record(Config::typeCheckpoint, 0)), ": 最大行程 >= 2.5 米");
    OneMission noUnit = record(Config::typeRace, 0);
    noUnit.starmsg = "位置";
    noUnit.starunite = "";
    // An empty unit still leaves the space after the number.
    noUnit.starsigne2 = "=";
    noUnit.star2 = 2;
    EXPECT_EQ(GoalLines::two(noUnit), ": 位置 = 2 ");
    EXPECT_EQ(GoalLines::one(), ": 任务完成");
}

TEST(GoalLines, LitStarsOfARating) {
    // Ratings are clamped to 0..3: -1 lights none, 4 lights three.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const auto& [rating, lit] : cases)
        EXPECT_EQ(GoalLines::litStars(rating), lit) << rating;
}

}  // namespace
}  // namespace game
