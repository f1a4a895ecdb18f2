#pragma once

#include "engine/math/Vector3.h"

namespace game {

/// Bearing, elevation and distances of a target relative to an observer. One per user, created
/// when its owner starts; calculParam refreshes the four public fields.
class Param2Point {
public:
    /// Bearing of the target against the observer's heading in degrees, −180..180; positive to
    /// the right (clockwise seen from above).
    float angleXZ = 0;
    /// Elevation in degrees; negative when the target is above the observer.
    float angleXY = 0;
    /// Horizontal distance in world units.
    float distanceXZ = 0;
    /// Target height minus observer height (signed).
    float distanceY = 0;

    /// Fills the fields for observer p1 with yaw initAngle (degrees, from +Z toward +X) and
    /// target p2. A target at the observer's own ground position gives angles 0.
    void calculParam(const hv::Vector3& p1, const hv::Vector3& p2, float initAngle);
    /// The larger of the horizontal distance and the absolute height difference.
    float maxDistance() const;

private:
    hv::Vector3 vDiff;
};

}  // namespace game
