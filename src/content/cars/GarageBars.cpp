#include "content/cars/GarageBars.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The share (0..1) of the way from `empty` to `full`, on a bar of 100.
float bar(float value, float empty, float full) {
    if (!std::isfinite(value)) return 0;
    return std::round(std::clamp((value - empty) / (full - empty), 0.f, 1.f) * 100);
}

}  // namespace

GarageBars garageBars(const DrivingFigures& f) {
    return {bar(f.t80, 4.6f, 1.6f), bar(f.topKmh, 100, 225), bar(f.grip, 4.5f, 27.5f)};
}

}  // namespace content
