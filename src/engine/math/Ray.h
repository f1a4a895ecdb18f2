#pragma once

#include "engine/math/Vector3.h"

namespace hv {

/// Half-line from `origin` along `direction` (kept unit length by the constructor helpers).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    /// Ray with its direction normalised (zero stays zero).
    static Ray make(Vector3 origin, Vector3 direction) { return {origin, direction.normalized()}; }
    /// Point at `distance` world units along the ray.
    constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hv
