/*
 * Turns two world positions and a heading into a relative bearing, an elevation and distances,
 * which stay in the object until the next calculation.
 */
#include "game/core/Param2Point.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace game {

void Param2Point::calculParam(const hv::Vector3& p1, const hv::Vector3& p2, float initAngle) {
    vDiff = p2 - p1;
    distanceXZ = std::sqrt(vDiff.x * vDiff.x + vDiff.z * vDiff.z);
    distanceY = vDiff.y;
    // Both divisions below need a horizontal distance other than zero. distanceY is already set,
    // so maxDistance() still works for a target straight overhead.
    if (distanceXZ == 0) {
        angleXZ = 0;
        angleXY = 0;
        return;
    }

    float b;
    if (vDiff.x != 0) {
        // Rounding can push the ratio a hair past ±1, where acos has no value.
        b = std::acos(std::clamp(vDiff.z / distanceXZ, -1.0f, 1.0f)) * hv::mathf::RAD2DEG;
    } else {
        b = vDiff.z <= 0 ? 180.0f : 0.0f;
    }
    // acos gives only 0..180, so targets on the −X side are mirrored: a target due −X gives 90,
    // then 270, and with heading 0 the wrap below makes it −90.
    if (vDiff.x < 0) b = 360.0f - b;

    // One turn of correction is enough for a heading within 0..360, since the difference then lies
    // between −360 and 360.
    b -= initAngle;
    if (b > 180.0f) b -= 360.0f;
    if (b < -180.0f) b += 360.0f;
    angleXZ = b;
    angleXY = -std::atan(distanceY / distanceXZ) * hv::mathf::RAD2DEG;
}

float Param2Point::maxDistance() const {
    return std::max(distanceXZ, std::abs(distanceY));
}

}  // namespace game
