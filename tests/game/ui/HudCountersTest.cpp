/*
 * Checks the two counter lines shown during a mission, with their colours, as a function of the
 * mission record, the current scores and the finished flag. One table drives counterLines()
 * through the mission types, and a helper compares colours channel by channel. A separate test
 * covers a follow distance that cannot be read as a number.
 */
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/ui/HudCounters.h"

namespace game {
namespace {

// One call of counterLines() and its expected result. The scores hold two numbers and a text;
// which of them appears, and where, depends on the mission type and opt1.
struct Row {
    int type;
    float opt1, opt2;
    CounterScores scores;
    bool isFin;
    const char* line1;
    const char* line2;
    hv::Color color1, color2;
};

constexpr hv::Color W = hv::Color::white();
// Expected once the follow distance reaches opt2: with 45 there, "45" already has this colour, so
// the limit is inclusive.
constexpr hv::Color kFar{0.9f, 0.18f, 0.18f, 1};
// Expected from opt1 up to just below opt2: with 30 and 45, "30.0" has this colour while "29.9"
// stays white.
constexpr hv::Color kNear{0.9f, 0.46f, 0.17f, 1};

void expectColor(const hv::Color& a, const hv::Color& b, const char* what) {
    EXPECT_FLOAT_EQ(a.r, b.r) << what;
    EXPECT_FLOAT_EQ(a.g, b.g) << what;
    EXPECT_FLOAT_EQ(a.b, b.b) << what;
    EXPECT_FLOAT_EQ(a.a, b.a) << what;
}

TEST(HudCounters, EveryMissionTypeOfTheTable) {
    // Rows worth knowing before changing a format: 12.25 becomes 12.3 and 3.25 becomes 3.3, so
    // halves round up, not to even. Race positions are cut, not rounded: 2.7 is 2nd and 0.5 is a
    // plain 0. Checkpoint contact counts for any score but 0, so -1 also gives the red "yes". A
    // negative follow total puts dashes in both lines and keeps white even at distance 50; once
    // finished, the text score is shown as the total instead.
    const Row rows[] = {
        {Config::typeParking, 0, 0, {1, 0, ""}, false, "收集星星: 1 / 2", "", W, W},
        {Config::typeParcours, 0, 0, {2.5f, 0, ""}, false, "收集星星: 2.5 / 2", "", W, W},
        {Config::typeCheckpoint,
         0,
         0,
         {0, 0, "12.5"},
         false,
         "时间 : 12.5 秒",
         "触摸式圆锥体 : 否",
         W,
         W},
        {Config::typeCheckpoint,
         0,
         0,
         {1, 0, "3"},
         false,
         "时间 : 3 秒",
         "触摸式圆锥体 : 是",
         W,
         kHudRed},
        {Config::typeCheckpoint,
         1,
         0,
         {2, 0, "3"},
         false,
         "时间 : 3 秒",
         "触摸过的草地 : 是",
         W,
         kHudRed},
        {Config::typeCheckpoint,
         1,
         0,
         {0, 0, "3"},
         false,
         "时间 : 3 秒",
         "触摸过的草地 : 否",
         W,
         W},
        {Config::typeCheckpoint,
         2,
         0,
         {-1, 0, "3"},
         false,
         "时间 : 3 秒",
         "触摸式边框 : 是",
         W,
         kHudRed},
        {Config::typeCheckpoint, 3, 0, {1, 0, "3"}, false, "时间 : 3 秒", "", W, W},
        {Config::typeFollowMe,
         30,
         45,
         {12.25f, 0, "50.0"},
         false,
         "行程 : 50.0 米",
         "总行程 : 12.3 米",
         kFar,
         W},
        {Config::typeFollowMe,
         30,
         45,
         {0, 0, "45"},
         false,
         "行程 : 45 米",
         "总行程 : 0.0 米",
         kFar,
         W},
        {Config::typeFollowMe,
         30,
         45,
         {0, 0, "30.0"},
         false,
         "行程 : 30.0 米",
         "总行程 : 0.0 米",
         kNear,
         W},
        {Config::typeFollowMe,
         30,
         45,
         {5, 0, "29.9"},
         false,
         "行程 : 29.9 米",
         "总行程 : 5.0 米",
         W,
         W},
        {Config::typeFollowMe,
         30,
         45,
         {-1, 0, "50"},
         false,
         "行程 : -- 米",
         "总行程 : -- 米",
         W,
         W},
        {Config::typeFollowMe, 30, 45, {-1, 0, "77.7"}, true, "总行程 : 77.7 米", "", W, W},
        {Config::typeBirds, 0, 0, {2, 0, ""}, false, "绵羊受伤 : 2", "", W, W},
        {Config::typeBirds, 1, 0, {0, 3.25f, ""}, false, "狼受伤 : 0", "行程 : 3.3", W, W},
        {Config::typeRace, 0, 0, {0, 2.7f, ""}, false, "位置 : 2nd", "", W, W},
        {Config::typeRace, 0, 0, {0, 0.5f, ""}, false, "位置 : 0", "", W, W},
        {Config::typeRace, 0, 0, {0, 4, ""}, false, "位置 : 4th", "", W, W},
        {Config::typeNoEscape, 0, 0, {1, 0, ""}, false, "歹徒坠毁: 1 / 3", "", W, W},
        {Config::typePedestrian,
         0,
         0,
         {1, 0, "48"},
         false,
         "剩余时间 : 48 秒",
         "动物倒下了 : 1",
         W,
         W},
        {Config::typeDodge, 0, 0, {3, 0, ""}, false, "碰撞车辆 : 3", "", W, W},
        {Config::typeDemolitionCount, 0, 0, {4, 0, ""}, false, "爆炸物 : 4 / 9", "", W, W},
        {Config::typeRescue,
         0,
         0,
         {0.5f, 0, "10"},
         false,
         "剩余时间 : 10 秒",
         "车祸 : 0.5 米",
         W,
         W},
        {Config::typeRadar,
         0,
         0,
         {1, 62.5f, ""},
         false,
         "收集星星: 1 / 2",
         "逮捕进展 : 62.5%",
         W,
         W},
        {Config::typeFreeFlight, 0, 0, {1, 1, "1"}, false, "", "", W, W},
        {Config::typeDemolition, 0, 0, {1, 1, "1"}, false, "", "", W, W},
        {Config::typeSurvive, 0, 0, {1, 1, "1"}, false, "", "", W, W},
    };
    for (const Row& r : rows) {
        // Only these three fields are set, so the totals in the expected texts, such as the 2 in
        // "1 / 2", do not come from the row.
        OneMission m;
        m.Type = r.type;
        m.opt1 = r.opt1;
        m.opt2 = r.opt2;
        CounterLines got = counterLines(m, r.scores, r.isFin);
        // Several rows share a type, so the expected first line is added to tell them apart in a
        // failure message.
        SCOPED_TRACE("type " + std::to_string(r.type) + ": " + r.line1);
        EXPECT_EQ(got.line1, r.line1);
        EXPECT_EQ(got.line2, r.line2);
        expectColor(got.color1, r.color1, "colour 1");
        expectColor(got.color2, r.color2, "colour 2");
    }
}

TEST(HudCounters, FollowLineStaysWhiteWhenTheGapIsNoNumber) {
    OneMission m;
    m.Type = Config::typeFollowMe;
    m.opt1 = 30;
    m.opt2 = 45;
    // The first score is 3, not negative, so the dashes do not apply: the text is shown unchanged
    // and only the colour choice falls back to white.
    CounterLines got = counterLines(m, {3, 0, "远"}, false);
    EXPECT_EQ(got.line1, "行程 : 远 米");
    expectColor(got.color1, W, "colour 1");
}

}  // namespace
}  // namespace game
