#pragma once

#include <string>

namespace game {

class ManageMission;
class Write;

// The two ends the mission controllers share: a rating against the catalogue's thresholds and a
// loss with its reason on the loss screen's second line.

/// 3 when `value` ≤ star3, else 2 when ≤ star2, else 1 (smaller is better).
int starsAtMost(float value, float star3, float star2);
/// 3 when `value` ≥ star3, else 2 when ≥ star2, else 1 (larger is better).
int starsAtLeast(float value, float star3, float star2);

/// Puts `why` on the HUD as the failure explanation and lets the manager declare the loss.
/// Either partner may be missing.
void loseMission(Write* hud, ManageMission* manager, const std::string& why);

/// The partners every mission controller looks up: the HUD of "Main Camera" and the manager on
/// "Missions" (nullptr when absent).
Write* findHud();
ManageMission* findManager();

}  // namespace game
