/*
 * Converts float colours to bytes, clamping before rounding: 0.5 becomes 128 and 2.0 becomes 255.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace hv {
namespace {

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.0f));
}

}  // namespace

Color32 Color32::fromColor(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace hv
