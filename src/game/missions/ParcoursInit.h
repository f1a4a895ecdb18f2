#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// One waypoint of a helicopter course: a plain record with no behaviour of its own. The
/// chase flies to it, then on to one of `nextId`; an empty `nextId` ends the course.
class ParcoursInit : public hv::Component {
public:
    std::vector<hv::Ref<hv::GameObject>> nextId;  ///< set in the scene: possible successors
    float minDistanceOK = 10;    ///< set in the scene: reached within this distance (units)
    bool isLastScoring = false;  ///< set in the scene: passing it ends the scoring
};

}  // namespace game
