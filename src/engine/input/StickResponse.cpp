/*
 * Shapes raw axis travel by magnitude, then restores the sign.
 */
#include "engine/input/StickResponse.h"

#include <algorithm>
#include <cmath>

namespace hv {

float StickResponse::ramp(float travel) const {
    const float span = fullAt - deadZone;
    // Without a span, the ramp becomes a step, avoiding division by zero.
    if (span <= 0) return travel > deadZone ? 1.f : 0.f;
    // With the defaults, 0.535 gives 0.415 / 0.83 = 0.5.
    return std::clamp((travel - deadZone) / span, 0.f, 1.f);
}

float StickResponse::axis(float value) const {
    if (!std::isfinite(value)) return 0;
    const float shaped = ramp(std::min(std::fabs(value), 1.f));
    return value < 0 ? -shaped : shaped;
}

}  // namespace hv
