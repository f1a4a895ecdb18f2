#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

/// One goal group of an AI car's path: its own place and its child points, linked to the next
/// group. A car drives to one point of each group in turn (AIMain).
class AIChecks : public hv::Component {
public:
    hv::Ref<AIChecks> nextId;  ///< set in the scene: the next group; none on the last
    float minDistanceOK = 20;  ///< a goal counts as reached below this planar distance
    /// The group's own object at index 0, then all its descendants (collected at creation).
    std::vector<hv::Ref<hv::GameObject>> allPos;

    /// A goal point of the group for a car at `from`: mode 0 a random child point, 1 the
    /// nearest child point (ties keep the first), 2 either way at random each time. The last
    /// group always gives a random child point; a group without child points gives its own
    /// place, an empty one the origin.
    hv::Vector3 getGoal(int mode, const hv::Vector3& from) const;

    void awake() override;

private:
    hv::Vector3 pointAt(size_t i) const;
};

}  // namespace game
