#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// One waypoint of the chain along which a wolf or a sheep is driven away (`WolfOne`).
class WolfCheck : public hv::Component {
public:
    hv::Ref<WolfCheck> nextId;  ///< set in the scene: the following waypoint, none on the last
    float minDistanceOK = 10;   ///< set in the scene: reached within this horizontal distance
};

}  // namespace game
