#pragma once

#include "engine/core/Component.h"

namespace game {

/// Reads the device's tilt for the tilt control mode. `pitch` (sideways tilt) is the steering
/// value; `roll` (forward/backward, relative to the attitude taken as level) is exposed only.
class InputGyro : public hv::Component {
public:
    float defaultRoll = 0;  ///< degrees taken as level
    float pitch = 0;        ///< [−1, 1]
    float roll = 0;         ///< [−1, 1]
    float pitchReal = 0;    ///< degrees
    float rollReal = 0;     ///< degrees
    float maxPitch = 35;    ///< degrees of sideways tilt for full steering
    float maxRoll = 20;     ///< degrees of forward tilt for a roll of ±1

    void StartMe() {}
    /// Samples the device; while the world waits for the first throttle (step 5) the current
    /// attitude becomes the level one.
    void UpdateMe();
    /// Takes the last sampled attitude as level.
    void ResetRoll() { defaultRoll = rollReal; }

private:
    void getNormalizeGyroValue();
};

}  // namespace game
