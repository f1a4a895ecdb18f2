#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/core/OneMission.h"

namespace game {

/// The two counter lines under the objective label, with their tints. An empty line 1 means
/// no counter lines at all.
struct CounterLines {
    std::string line1;
    std::string line2;
    hv::Color color1 = hv::Color::white();
    hv::Color color2 = hv::Color::white();
};

/// The running scores the counter lines show (Config's currentScore, currentScore2, winScore).
struct CounterScores {
    float currentScore = 0;
    float currentScore2 = 0;
    std::string winScore;
};

/// Red of the HUD texts, (0.88, 0, 0).
inline constexpr hv::Color kHudRed{0.88f, 0, 0, 1};
/// Green of the HUD texts, (0, 0.88, 0).
inline constexpr hv::Color kHudGreen{0, 0.88f, 0, 1};

/// The counter lines of `mission` by its type for these scores; `isFin` is the follow
/// mission's final-score state.
CounterLines counterLines(const OneMission& mission, const CounterScores& scores, bool isFin);

}  // namespace game
