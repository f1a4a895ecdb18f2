/*
 * Turns a mission's type and current scores into up to two lines of HUD text with their colours.
 * The mission type picks the wording and decides which score fields are read, so the same field
 * means different things from one type to another. Only the checkpoint and follow types change a
 * colour; the others keep the defaults of CounterLines.
 */
#include "game/ui/HudCounters.h"

#include <cmath>

#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/Utils.h"

namespace game {

namespace {

constexpr hv::Color kFollowFar{0.9f, 0.18f, 0.18f, 1};
constexpr hv::Color kFollowNear{0.9f, 0.46f, 0.17f, 1};

std::string num(float v) {
    return HudFormat::shortFloat(v);
}

// Which thing a checkpoint course must not touch, by its first option.
void checkpointLine(const OneMission& m, float touched, CounterLines& out) {
    const char* what = nullptr;
    if (m.opt1 == 0)
        what = "触摸式圆锥体 : ";
    else if (m.opt1 == 1)
        what = "触摸过的草地 : ";
    else if (m.opt1 == 2)
        what = "触摸式边框 : ";
    // Any other option has nothing to report, so the second line and its colour stay at their
    // defaults.
    if (!what) return;
    // Any non-zero score counts as touched, however many contacts it stands for.
    bool yes = touched != 0;
    out.line2 = std::string(what) + (yes ? "是" : "否");
    out.color2 = yes ? kHudRed : hv::Color::white();
}

}  // namespace

CounterLines counterLines(const OneMission& m, const CounterScores& s, bool isFin) {
    CounterLines out;
    switch (m.Type) {
        case Config::typeParking:
        case Config::typeParcours:
            out.line1 = "收集星星: " + num(s.currentScore) + " / 2";
            break;
        case Config::typeCheckpoint:
            out.line1 = "时间 : " + s.winScore + " 秒";
            checkpointLine(m, s.currentScore, out);
            break;
        // winScore holds the total once the mission is finished, but the current distance while it
        // runs, when the total comes from currentScore. A currentScore of -1 shows dashes for
        // both.
        case Config::typeFollowMe:
            if (isFin) {
                out.line1 = "总行程 : " + s.winScore + " 米";
            } else if (s.currentScore == -1) {
                out.line1 = "行程 : -- 米";
                out.line2 = "总行程 : -- 米";
            } else {
                out.line1 = "行程 : " + s.winScore + " 米";
                float gap = 0;
                // winScore is text, so it is parsed back to a number to choose the colour; if that
                // fails, the default colour stays.
                if (HudFormat::parseNumber(s.winScore, gap)) {
                    // The larger limit has to be tested first. With opt1 = 20 and opt2 = 40, a gap
                    // of 45 takes kFollowFar, 25 takes kFollowNear and 10 keeps the default.
                    if (gap >= m.opt2)
                        out.color1 = kFollowFar;
                    else if (gap >= m.opt1)
                        out.color1 = kFollowNear;
                }
                out.line2 = "总行程 : " + HudFormat::fixed(s.currentScore, 1) + " 米";
            }
            break;
        case Config::typeBirds:
            out.line1 = (m.opt1 == 1 ? "狼受伤 : " : "绵羊受伤 : ") + num(s.currentScore);
            // The distance line appears only once there is a distance above zero.
            if (s.currentScore2 > 0) out.line2 = "行程 : " + HudFormat::fixed(s.currentScore2, 1);
            break;
        case Config::typeRace:
            // The score is rounded down to a whole place before it is turned into text, so 2.9 is
            // passed as 2.
            out.line1 = "位置 : " + Utils::NbToPos(static_cast<int>(std::floor(s.currentScore2)));
            break;
        case Config::typeNoEscape:
            out.line1 = "歹徒坠毁: " + num(s.currentScore) + " / 3";
            break;
        case Config::typePedestrian:
            out.line1 = "剩余时间 : " + s.winScore + " 秒";
            out.line2 = "动物倒下了 : " + num(s.currentScore);
            break;
        case Config::typeDodge:
            out.line1 = "碰撞车辆 : " + num(s.currentScore);
            break;
        case Config::typeDemolitionCount:
            out.line1 = "爆炸物 : " + num(s.currentScore) + " / 9";
            break;
        case Config::typeRescue:
            out.line1 = "剩余时间 : " + s.winScore + " 秒";
            out.line2 = "车祸 : " + num(s.currentScore) + " 米";
            break;
        case Config::typeRadar:
            out.line1 = "收集星星: " + num(s.currentScore) + " / 2";
            out.line2 = "逮捕进展 : " + num(s.currentScore2) + "%";
            break;
        // Types without a counter return the lines untouched.
        default:
            break;
    }
    return out;
}

}  // namespace game
