#pragma once

#include <string>

#include "game/core/OneMission.h"

namespace game {

/// The star goals of a mission as the loading and win dialogs show them.
struct GoalLines {
    GoalLines() = delete;

    /// ": " + starmsg + " " + sign + " " + threshold (shortest form) + " " + starunite.
    static std::string line(const OneMission& m, const std::string& sign, float threshold);
    /// The three-star goal; a checkpoint course without cones (opt1 0) or grass (opt1 1) and
    /// the wolf herding (type 19, opt1 1) have their own texts.
    static std::string three(const OneMission& m);
    /// The two-star goal.
    static std::string two(const OneMission& m);
    /// The one-star goal: finishing the mission.
    static std::string one();

    /// How many of the three star images a rating lights: none for 0 (or less), all three for
    /// 3 or more.
    static int litStars(int rating);
};

}  // namespace game
