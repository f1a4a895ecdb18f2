/*
 * Builds the default response curves from points that run from (0, 0) to (1, 1), so no input gives
 * no command and full input gives the full command.
 */
#include "game/player/ControlSettings.h"

namespace game {

ResponseCurve ControlSettings::defaultTurnStick() {
    return ResponseCurve::through({{0, 0}, {0.25f, 0.11f}, {0.5f, 0.33f}, {0.75f, 0.63f}, {1, 1}});
}

ResponseCurve ControlSettings::defaultTurnWheel() {
    return ResponseCurve::through({{0, 0}, {0.5f, 0.45f}, {1, 1}});
}

ResponseCurve ControlSettings::defaultTurnTilt() {
    return ResponseCurve::through({{0, 0}, {0.05f, 0}, {0.5f, 0.38f}, {1, 1}});
}

ResponseCurve ControlSettings::defaultForward() {
    return ResponseCurve::through({{0, 0}, {0.3f, 0.2f}, {0.6f, 0.55f}, {1, 1}});
}

}  // namespace game
