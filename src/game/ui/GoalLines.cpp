/*
 * Composes the goal texts from a mission's star fields, with fixed wording for some three-star
 * goals.
 */
#include "game/ui/GoalLines.h"

#include <algorithm>

#include "game/core/Config.h"
#include "game/core/HudFormat.h"

namespace game {

std::string GoalLines::line(const OneMission& m, const std::string& sign, float threshold) {
    return ": " + m.starmsg + " " + sign + " " + HudFormat::shortFloat(threshold) + " " +
           m.starunite;
}

// Type and opt1 must both match for a fixed text; any other pair falls through to the generic line
// built from star3.
std::string GoalLines::three(const OneMission& m) {
    if (m.Type == Config::typeCheckpoint && m.opt1 == 0) return ": 未接触圆锥";
    if (m.Type == Config::typeCheckpoint && m.opt1 == 1) return ": 不碰草";
    if (m.Type == Config::typeBirds && m.opt1 == 1) return ": 不要伤害狼";
    return line(m, m.starsigne3, m.star3);
}

std::string GoalLines::two(const OneMission& m) {
    return line(m, m.starsigne2, m.star2);
}

std::string GoalLines::one() {
    return ": 任务完成";
}

// Ratings outside the range are clamped: 5 lights 3 stars, -1 lights none.
int GoalLines::litStars(int rating) {
    return std::clamp(rating, 0, 3);
}

}  // namespace game
