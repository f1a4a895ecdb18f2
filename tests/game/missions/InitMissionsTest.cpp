/*
 * Checks the mission catalogue that InitMissions writes into the static Config::AllMissions. The
 * tests build the list and compare its records with tables typed out here, so any change to a
 * threshold, option or sampled text has to be made in both places. Records are reached by
 * position, which works because the record with a given Id sits at index Id - 1.
 */
#include "game/missions/InitMissions.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/Config.h"
#include "game/core/OneMission.h"

namespace game {
namespace {

// The list is static and outlives a test, so Config is reset on both sides: no test starts from
// another's list or leaves its own behind.
class InitMissionsTest : public ::testing::Test {
protected:
    void SetUp() override { Config::resetForTests(); }
    void TearDown() override { Config::resetForTests(); }
};

// Needs no fixture, because it reads only a freshly constructed record and leaves the shared list
// alone.
TEST(OneMission, NewRecordDefaults) {
    const OneMission m;
    EXPECT_EQ(m.Id, 1);
    EXPECT_EQ(m.Type, Config::typeFreeFlight);
    EXPECT_EQ(m.TypeSB, Config::typeSBNone);
    EXPECT_FALSE(m.HasSB);
    EXPECT_EQ(m.starsigne3, "<=");
    EXPECT_EQ(m.starsigne2, "<=");
    EXPECT_EQ(m.star3, 0);
    EXPECT_EQ(m.opt1, 0);
    EXPECT_TRUE(m.line1.empty());
    EXPECT_FALSE(m.isGyrophare);
    EXPECT_FALSE(m.keepTraffic);
}

TEST_F(InitMissionsTest, BuildingTwiceStillGivesTwentyFiveRecordsInIdOrder) {
    InitMissions::setAllMissions();
    // `auto` makes a copy here. With a reference, the comparison after the second build would
    // compare the list with itself.
    const auto first = Config::AllMissions;
    InitMissions::setAllMissions();
    // A second build has to replace the list; if it appended, there would be 50 records.
    ASSERT_EQ(Config::AllMissions.size(), 25u);
    EXPECT_EQ(Config::AllMissions, first);
    for (int i = 0; i < 25; ++i) {
        const OneMission& m = Config::AllMissions[i];
        EXPECT_EQ(m.Id, i + 1);
        EXPECT_TRUE(m.strType.empty()) << m.Id;
        EXPECT_FALSE(m.HasSB) << m.Id;
        EXPECT_EQ(m.TypeSB, 0) << m.Id;
    }
}

TEST_F(InitMissionsTest, EveryRecordHasItsTypeThresholdsSignsOptionsAndSwitches) {
    struct Expected {
        int Id;
        int Type;
        // Limits for three and two stars, each read with its own sign below. Mission 3 has 30 and
        // 45 with "<=", so a gap of 30 m earns three stars and one of 45 m two. Mission 1 uses ">"
        // because more time left is better.
        float star3, star2;
        const char* starsigne3;
        const char* starsigne2;
        const char* starmsg;
        const char* starunite;
        // The meaning depends on the type. In the rows of type 8, opt1 and opt2 repeat the two
        // star limits, such as 25 and 35 for mission 5, so a changed limit concerns both pairs.
        float opt1, opt2, opt3;
        bool isGyrophare, keepTraffic;
        const char* line1;
    };
    // clang-format off
    const Expected table[] = {
    {1, 31, 10, 5, ">", ">", "剩余时间", "秒", 40, 1, 0, true, true, "急救车"},
    {2, 32, 2, 1, "=", "=", "收集星星", "", 1, 0, 0, false, false, "测速雷达"},
    {3, 8, 30, 45, "<=", "<=", "最大行程", "米", 30, 45, 0, false, false, "直升机追逐"},
    {4, 5, 0, 45, "<=", "<=", "时间", "秒", 0, 0, 0, false, false, "巡逻教堂"},
    {5, 8, 25, 35, "<=", "<=", "最大行程", "米", 25, 35, 1, true, false, "保护总统"},
    {6, 24, 1, 2, "=", "=", "位置", "", 1, 4, 0, false, false, "比赛对手"},
    {7, 27, 0, 3, "=", "<=", "动物袭击", "", 48, 0, 0, false, false, "躲避动物"},
    {8, 19, 0, 50, "<=", "<=", "时间", "秒", 1, 0, 0, true, false, "狼"},
    {9, 32, 2, 1, "=", "=", "收集星星", "", 2, 0, 0, false, false, "测速雷达 2"},
    {10, 5, 0, 56, "<=", "<=", "时间", "秒", 1, 0, 0, false, false, "摆弄我的坐骑"},
    {11, 29, 0, 2, "=", "<=", "碰撞车辆", "", 0, 3, 0, true, false, "错误的方式"},
    {12, 25, 3, 2, "=", "=", "歹徒坠毁", "", 0, 3, 1, true, false, "消灭歹徒"},
    {13, 25, 3, 2, "=", "=", "歹徒坠毁", "", 0, 3, 1, true, false, "消灭歹徒 2"},
    {14, 8, 30, 45, "<=", "<=", "最大行程", "米", 30, 45, 0, false, false, "直升机追逐 2"},
    {15, 32, 2, 1, "=", "=", "收集星星", "", 3, 0, 0, false, false, "测速雷达 3"},
    {16, 5, 0, 65, "<=", "<=", "时间", "秒", 0, 0, 0, false, false, "Police Slalom Temple"},
    {17, 8, 30, 40, "<=", "<=", "最大行程", "米", 30, 40, 1, true, false, "保护总统 2"},
    {18, 22, 2, 1, "=", "=", "收集星星", "", 0, 0, 0, false, false, "障碍物路线"},
    {19, 27, 0, 3, "=", "<=", "动物袭击", "", 35, 0, 0, false, false, "躲避动物 2"},
    {20, 31, 20, 10, ">", ">", "剩余时间", "秒", 96, 0, 0, true, true, "应急飞机"},
    {21, 32, 2, 1, "=", "=", "收集星星", "", 3, 0, 0, false, false, "交通灯"},
    {22, 5, 0, 45, "<=", "<=", "时间", "秒", 1, 0, 0, false, false, "摆弄我的坐骑 2"},
    {23, 22, 2, 1, "=", "=", "收集星星", "", 0, 0, 0, false, false, "障碍物路线 2"},
    {24, 8, 30, 45, "<=", "<=", "最大行程", "米", 30, 45, 0, false, false, "直升机追逐 3"},
    {25, 30, 9, 7, "=", ">=", "已销毁的对象", "", 0, 0, 0, false, false, "清理道路"},
    };
    // clang-format on
    InitMissions::setAllMissions();
    // A list of the wrong length stops the test here, before the loop indexes into it.
    ASSERT_EQ(Config::AllMissions.size(), std::size(table));
    for (const Expected& e : table) {
        const OneMission& m = Config::AllMissions[e.Id - 1];
        // Adds the mission number to each failure message in this pass, since the checks
        // themselves show only the values.
        SCOPED_TRACE("mission " + std::to_string(e.Id));
        EXPECT_EQ(m.Id, e.Id);
        EXPECT_EQ(m.Type, e.Type);
        // Exact comparison of floats is fine here, as the table holds only small whole numbers,
        // which a float represents exactly.
        EXPECT_EQ(m.star3, e.star3);
        EXPECT_EQ(m.star2, e.star2);
        EXPECT_EQ(m.starsigne3, e.starsigne3);
        EXPECT_EQ(m.starsigne2, e.starsigne2);
        EXPECT_EQ(m.starmsg, e.starmsg);
        EXPECT_EQ(m.starunite, e.starunite);
        EXPECT_EQ(m.opt1, e.opt1);
        EXPECT_EQ(m.opt2, e.opt2);
        EXPECT_EQ(m.opt3, e.opt3);
        EXPECT_EQ(m.isGyrophare, e.isGyrophare);
        EXPECT_EQ(m.keepTraffic, e.keepTraffic);
        EXPECT_EQ(m.line1, e.line1);
    }
}

TEST_F(InitMissionsTest, LoadingScreenTextsAreVerbatim) {
    struct Expected {
        int Id;
        const char* line2;
        const char* introCam1;
        const char* introCam2;
        const char* introCam3;
    };
    // Nine of the 25 missions serve as a sample. Missions 10 and 22 have the same four texts.
    const Expected sample[] = {
        {1, "帮助受害者", "发生了一起车祸", "转到此位置", "拯救受害者"},
        {3, "跟着直升机", "训练以跟上直升机", "在追捕中 !", "不要跑得过快"},
        {5, "护送总统", "跟着总统的豪华轿车 !", "不要跑得过快", "别打他 !"},
        {8, "把狼赶出房子", "把狼赶出房子", "在他们旁边开车", "但不要伤害他们 !"},
        {10, "完成巡逻", "你的车一直是皮普", "速度非常高（240 千米/时）", "别碰草地 !"},
        {16, "完成巡逻", "完成课程", "尽可能快", "不要触摸锥体 !"},
        {20, "帮助受害者", "发生了一起飞机事故", "转到此位置", "拯救受害者"},
        {22, "完成巡逻", "你的车一直是皮普", "速度非常高（240 千米/时）", "别碰草地 !"},
        {25, "摧毁你周围的所有物体", "删除所有对象", "清理道路", "出发 !"},
    };
    InitMissions::setAllMissions();
    for (const Expected& e : sample) {
        const OneMission& m = Config::AllMissions[e.Id - 1];
        SCOPED_TRACE("mission " + std::to_string(e.Id));
        EXPECT_EQ(m.line2, e.line2);
        EXPECT_EQ(m.introCam1, e.introCam1);
        EXPECT_EQ(m.introCam2, e.introCam2);
        EXPECT_EQ(m.introCam3, e.introCam3);
    }
    // Punctuation byte by byte: full-width parentheses, and an ASCII space before "!".
    EXPECT_EQ(Config::AllMissions[9].introCam2,
              "\xe9\x80\x9f\xe5\xba\xa6\xe9\x9d\x9e\xe5\xb8\xb8\xe9\xab\x98"
              "\xef\xbc\x88"
              "240 "
              "\xe5\x8d\x83\xe7\xb1\xb3/\xe6\x97\xb6"
              "\xef\xbc\x89");
    // Index 2 is mission 3. Space and exclamation mark take one byte each in UTF-8, so the last
    // two bytes are exactly these characters and no Chinese character is cut. A text shorter than
    // two bytes would make substr throw.
    EXPECT_EQ(Config::AllMissions[2].introCam2.substr(Config::AllMissions[2].introCam2.size() - 2),
              " !");
}

TEST_F(InitMissionsTest, RecordsRenderAsJson) {
    InitMissions::setAllMissions();
    const std::string j = toJson(Config::AllMissions[24]);
    // With a start position of 0, rfind can match only at the beginning, so this is a test for a
    // prefix. It also fixes the order of the first three fields and keeps an empty strType in the
    // output.
    EXPECT_EQ(j.rfind("{\"Id\":25,\"strType\":\"\",\"Type\":30,", 0), 0u) << j;
    EXPECT_NE(j.find("\"starsigne2\":\">=\""), std::string::npos) << j;
    // The Chinese text must appear as it is, not as escape sequences.
    EXPECT_NE(j.find("\"line1\":\"清理道路\""), std::string::npos) << j;
    EXPECT_EQ(j.back(), '}');
}

}  // namespace
}  // namespace game
