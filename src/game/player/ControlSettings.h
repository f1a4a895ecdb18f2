#pragma once

#include "engine/core/Component.h"
#include "game/player/ResponseCurve.h"

namespace game {

/// The response curves of the car's controls, on "Main Camera"; PlayerMove copies them when it
/// starts. Every curve maps an input magnitude (0 to 1) to a command magnitude (0 to 1).
///
/// The defaults are tuned for all input kinds:
/// - FORWARD_CURVE eases in below half travel so a finger on the throttle pad can creep through
///   a parking course, and reaches full throttle at full travel (the keyboard's smoothed axis
///   sweeps through the soft part in a fraction of a second).
/// - TURN_CURVE_STICK (button pad, keyboard) is soft near the centre, about x^1.6, so the short
///   taps of a key or the pad's glide back make lane changes at speed, not swerves.
/// - TURN_CURVE_WHEEL stays nearly linear: the drawn wheel already gives 250 degrees of travel.
/// - TURN_CURVE_TILT ignores the first 5 % (the shake of a hand-held device), then rises
///   gently through the first half so small tilts steer smoothly.
class ControlSettings : public hv::Component {
public:
    ResponseCurve TURN_CURVE_STICK = defaultTurnStick();
    ResponseCurve TURN_CURVE_WHEEL = defaultTurnWheel();
    ResponseCurve TURN_CURVE_TILT = defaultTurnTilt();
    ResponseCurve FORWARD_CURVE = defaultForward();

    static ResponseCurve defaultTurnStick();
    static ResponseCurve defaultTurnWheel();
    static ResponseCurve defaultTurnTilt();
    static ResponseCurve defaultForward();
};

}  // namespace game
