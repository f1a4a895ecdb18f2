/*
 * Holds the mission catalogue as a constant table and turns it into the records the game reads
 * from Config::AllMissions. setAllMissions walks the table in order and toRecord copies one row
 * field by field, so a row's place in the table becomes its position in the list. Other code looks
 * up missions and stores ratings by that position.
 */
#include "game/missions/InitMissions.h"

#include <iterator>

#include "game/core/Config.h"

namespace game {

namespace {

// One catalogue line. Fields a row does not carry (strType, HasSB, TypeSB) keep the record's
// defaults for every mission.
struct Row {
    // The rows run from 1 to 25 without gaps, so the row at position 4 has Id 5. ManageMission
    // also builds the template name from a marker's ID, such as M5-prefab.
    int Id;
    int Type;
    // The texts are string literals, which live as long as the program, so the table can hold
    // plain pointers and still be constexpr.
    const char* line1;
    // Each threshold belongs to the sign of the same number: star3 with starsigne3, star2 with
    // starsigne2. Mission 7 has 0 with "=" and 3 with "<=", so a count of 0 meets the first pair
    // and a count of 2 meets just the second.
    float star3;
    float star2;
    const char* starsigne3;
    const char* starsigne2;
    const char* starmsg;
    const char* starunite;
    // What the options mean depends on the mission type. In the typeFollowMe rows opt1 and opt2
    // repeat star3 and star2, for example 25 and 35 in mission 5, so keep the pairs in step when
    // tuning them.
    float opt1;
    float opt2;
    // FollowCar picks its opening message by this value.
    float opt3;
    // When true, ManageMission forces the GyroManage on at launch.
    bool isGyrophare;
    // When false, ManageMission switches the traffic container off for the mission; only missions
    // 1 and 20 keep it.
    bool keepTraffic;
    const char* line2;
    const char* introCam1;
    const char* introCam2;
    const char* introCam3;
};

// clang-format off
constexpr Row kCatalogue[] = {
//   Id  Type  line1  star3  star2  starsigne3  starsigne2  starmsg  starunite  opt1  opt2  opt3
//   isGyrophare  keepTraffic
//   line2  introCam1  introCam2  introCam3
    {1, Config::typeRescue, "急救车", 10, 5, ">", ">", "剩余时间", "秒", 40, 1, 0, true, true,
     "帮助受害者", "发生了一起车祸", "转到此位置", "拯救受害者"},
    {2, Config::typeRadar, "测速雷达", 2, 1, "=", "=", "收集星星", "", 1, 0, 0, false, false,
     "追捕汽车", "雷达检查速度", "追捕汽车", "必要时使用武力"},
    {3, Config::typeFollowMe, "直升机追逐", 30, 45, "<=", "<=", "最大行程", "米", 30, 45, 0, false, false,
     "跟着直升机", "训练以跟上直升机", "在追捕中 !", "不要跑得过快"},
    {4, Config::typeCheckpoint, "巡逻教堂", 0, 45, "<=", "<=", "时间", "秒", 0, 0, 0, false, false,
     "完成巡逻", "完成课程", "尽可能快", "不要触摸锥体 !"},
    {5, Config::typeFollowMe, "保护总统", 25, 35, "<=", "<=", "最大行程", "米", 25, 35, 1, true, false,
     "护送总统", "跟着总统的豪华轿车 !", "不要跑得过快", "别打他 !"},
    {6, Config::typeRace, "比赛对手", 1, 2, "=", "=", "位置", "", 1, 4, 0, false, false,
     "完成比赛", "成为第一或第二", "不要错过检查站", "祝你好运 !"},
    {7, Config::typePedestrian, "躲避动物", 0, 3, "=", "<=", "动物袭击", "", 48, 0, 0, false, false,
     "不要把动物打倒", "在时间到之前到达目标", "不要打动物", "安全驾驶 !"},
    {8, Config::typeBirds, "狼", 0, 50, "<=", "<=", "时间", "秒", 1, 0, 0, true, false,
     "把狼赶出房子", "把狼赶出房子", "在他们旁边开车", "但不要伤害他们 !"},
    {9, Config::typeRadar, "测速雷达 2", 2, 1, "=", "=", "收集星星", "", 2, 0, 0, false, false,
     "追捕汽车", "雷达检查速度", "追捕汽车", "必要时使用武力"},
    {10, Config::typeCheckpoint, "摆弄我的坐骑", 0, 56, "<=", "<=", "时间", "秒", 1, 0, 0, false, false,
     "完成巡逻", "你的车一直是皮普", "速度非常高（240 千米/时）", "别碰草地 !"},
    {11, Config::typeDodge, "错误的方式", 0, 2, "=", "<=", "碰撞车辆", "", 0, 3, 0, true, false,
     "躲避汽车", "走到桥的尽头", "躲避汽车", "不要从桥上摔下来"},
    {12, Config::typeNoEscape, "消灭歹徒", 3, 2, "=", "=", "歹徒坠毁", "", 0, 3, 1, true, false,
     "阻止所有歹徒", "别让歹徒逃跑", "击败他们", "追逐结束前 !"},
    {13, Config::typeNoEscape, "消灭歹徒 2", 3, 2, "=", "=", "歹徒坠毁", "", 0, 3, 1, true, false,
     "阻止所有歹徒", "别让歹徒逃跑", "击败他们", "追逐结束前 !"},
    {14, Config::typeFollowMe, "直升机追逐 2", 30, 45, "<=", "<=", "最大行程", "米", 30, 45, 0, false, false,
     "跟着直升机", "训练以跟上直升机", "在追捕中 !", "不要跑得过快"},
    {15, Config::typeRadar, "测速雷达 3", 2, 1, "=", "=", "收集星星", "", 3, 0, 0, false, false,
     "追捕汽车", "雷达检查速度", "追捕汽车", "必要时使用武力"},
    {16, Config::typeCheckpoint, "Police Slalom Temple", 0, 65, "<=", "<=", "时间", "秒", 0, 0, 0, false, false,
     "完成巡逻", "完成课程", "尽可能快", "不要触摸锥体 !"},
    {17, Config::typeFollowMe, "保护总统 2", 30, 40, "<=", "<=", "最大行程", "米", 30, 40, 1, true, false,
     "护送总统", "跟着总统的豪华轿车 !", "不要跑得过快", "别打他 !"},
    {18, Config::typeParcours, "障碍物路线", 2, 1, "=", "=", "收集星星", "", 0, 0, 0, false, false,
     "完成课程", "得到星星", "完成障碍路线", "没有碰撞"},
    {19, Config::typePedestrian, "躲避动物 2", 0, 3, "=", "<=", "动物袭击", "", 35, 0, 0, false, false,
     "不要把动物打倒", "在时间到之前到达目标", "不要打动物", "安全驾驶 !"},
    {20, Config::typeRescue, "应急飞机", 20, 10, ">", ">", "剩余时间", "秒", 96, 0, 0, true, true,
     "帮助受害者", "发生了一起飞机事故", "转到此位置", "拯救受害者"},
    {21, Config::typeRadar, "交通灯", 2, 1, "=", "=", "收集星星", "", 3, 0, 0, false, false,
     "追捕汽车", "闯红灯", "追捕汽车", "必要时使用武力"},
    {22, Config::typeCheckpoint, "摆弄我的坐骑 2", 0, 45, "<=", "<=", "时间", "秒", 1, 0, 0, false, false,
     "完成巡逻", "你的车一直是皮普", "速度非常高（240 千米/时）", "别碰草地 !"},
    {23, Config::typeParcours, "障碍物路线 2", 2, 1, "=", "=", "收集星星", "", 0, 0, 0, false, false,
     "完成课程", "得到星星", "完成障碍路线", "没有碰撞"},
    {24, Config::typeFollowMe, "直升机追逐 3", 30, 45, "<=", "<=", "最大行程", "米", 30, 45, 0, false, false,
     "跟着直升机", "训练以跟上直升机", "在追捕中 !", "不要跑得过快"},
    {25, Config::typeDemolitionCount, "清理道路", 9, 7, "=", ">=", "已销毁的对象", "", 0, 0, 0, false, false,
     "摧毁你周围的所有物体", "删除所有对象", "清理道路", "出发 !"},
};
// clang-format on

OneMission toRecord(const Row& r) {
    // A field added to Row must be copied here too, or the record silently keeps its default.
    OneMission m;
    m.Id = r.Id;
    m.Type = r.Type;
    m.line1 = r.line1;
    m.star3 = r.star3;
    m.star2 = r.star2;
    m.starsigne3 = r.starsigne3;
    m.starsigne2 = r.starsigne2;
    m.starmsg = r.starmsg;
    m.starunite = r.starunite;
    m.opt1 = r.opt1;
    m.opt2 = r.opt2;
    m.opt3 = r.opt3;
    m.isGyrophare = r.isGyrophare;
    m.keepTraffic = r.keepTraffic;
    m.line2 = r.line2;
    m.introCam1 = r.introCam1;
    m.introCam2 = r.introCam2;
    m.introCam3 = r.introCam3;
    return m;
}

}  // namespace

void InitMissions::setAllMissions() {
    Config::AllMissions.clear();
    // The row count is known, so one allocation serves all the records.
    Config::AllMissions.reserve(std::size(kCatalogue));
    for (const Row& r : kCatalogue)
        Config::AllMissions.push_back(toRecord(r));
}

}  // namespace game
