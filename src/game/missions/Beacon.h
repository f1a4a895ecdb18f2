#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class BeaconRing;

/// An animated column of rings over a target (an accident scene, a goal): every ring among its
/// children sinks at `Speed` and wraps from the bottom of the column to its top.
class Beacon : public hv::Component {
public:
    float minY = 0;  ///< set in the scene: world height of the column's bottom
    float maxY = 0;  ///< set in the scene: world height of the column's top
    std::vector<hv::Ref<BeaconRing>> allRing;
    float Speed = 200;  ///< sinking speed, units per second
    hv::Vector3 pos;    ///< scratch

    void start() override;
    void update() override;
};

}  // namespace game
