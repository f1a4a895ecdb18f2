#pragma once

#include "engine/core/GameObject.h"

namespace content::missions {

class CourseKit;

/// The parking space a mission ends in: the goal "EndMission" as a painted bay with a blinking
/// floor, its white outline and a blue "P" sign at its head. `yaw` is the way the car drives in.
/// An `armed` bay is live from the start; a disarmed one waits for its mission to arm the
/// blinker.
hv::GameObject* parkingBay(const CourseKit& kit, hv::Transform& parent, float x, float z, float yaw,
                           bool armed);

}  // namespace content::missions
