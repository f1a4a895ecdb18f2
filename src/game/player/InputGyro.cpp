#include "game/player/InputGyro.h"

#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace game {

void InputGyro::getNormalizeGyroValue() {
    // Acceleration in g times 90 reads as degrees of tilt for small angles.
    hv::Vector3 a = hv::input().acceleration() * 90.f;
    pitchReal = a.x;
    rollReal = -a.y;
    if (a.z > 0) {  // screen facing down: continue the angle past the vertical
        if (rollReal > 0)
            rollReal = 180 - rollReal;
        else if (rollReal < 0)
            rollReal = -180 - rollReal;
    }
}

void InputGyro::UpdateMe() {
    getNormalizeGyroValue();
    if (RunState::isWaitingForThrottle()) defaultRoll = rollReal;
    float r = rollReal - defaultRoll;
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    pitch = hv::mathf::clamp(pitchReal, -maxPitch, maxPitch) / maxPitch;
    roll = hv::mathf::clamp(r, -maxRoll, maxRoll) / maxRoll;
}

}  // namespace game
