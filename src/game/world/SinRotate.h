#pragma once

#include "engine/core/Component.h"

namespace game {

/// Swings its object about its vertical axis by ±DistX degrees around the yaw it had at start
/// (hanging signs, flags, a weather vane): local yaw = sin(phase) × DistX + Init, the phase
/// growing by HzX radians per second. Pitch and roll are kept.
class SinRotate : public hv::Component {
public:
    float HzX = 1;     ///< angular frequency, radians per second
    float DistX = 45;  ///< swing amplitude, degrees
    float Init = 0;    ///< world yaw at start
    float phase = 0;   ///< radians, kept in [0, 2π]

    void start() override;
    void update() override;
};

}  // namespace game
