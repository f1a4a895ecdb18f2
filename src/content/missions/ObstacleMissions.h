#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content::missions {

/// A point of an obstacle course's driving line and the speed it is meant to be taken at
/// (units per second); the line is painted on the ground as arrows.
struct CourseLinePoint {
    float x, z;
    float speed;
};

/// The driving line of obstacle course `id` (18 or 23), from its start to its parking bay, or
/// nullptr for any other mission.
const std::vector<CourseLinePoint>* obstacleLine(int id);

/// Registers the obstacle courses: 18 in the village's parking lot (a gate, a barrel chicane,
/// a tyre-walled bend, a jump, and a parking space to end in) and 23 down the airfield's runway
/// (tyre-wall chicane, barrel slalom, narrow gate, jump, parking stand), two bonus stars each;
/// and the parking mission's fixture (two stars and a space, from mission 18's start), which
/// the debug panel plays.
void registerObstacleMissions(hv::Engine& engine);

}  // namespace content::missions
