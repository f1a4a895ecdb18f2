#pragma once

#include "engine/core/Component.h"

namespace game {

// Empty markers on world objects: the object-detail manager (ManageObject) collects every object
// carrying one and shows or hides it by its distance to the car.

/// Scenery shown within Config::ObjectDistance of the car.
class DistanceObject : public hv::Component {};

/// Small scenery shown within a third of Config::ObjectDistance.
class DistanceObjectMini : public hv::Component {};

/// Mission props shown within Config::ObjectDistance in free drive only, and only while the
/// missions are switched on by the advertising service (switch 302).
class DistanceObjectMission : public hv::Component {};

}  // namespace game
