#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Shows or hides the tagged world objects by their ground distance to the car, on the frames
/// of the detail-refresh tick: DistanceObject within Config::ObjectDistance, DistanceObjectMini
/// within a third of it, DistanceObjectMission within it in free drive while missions are
/// switched on (switch 302). Limits are inclusive. The tagged objects are those active when
/// the manager is created.
class ManageObject : public hv::Component {
public:
    std::vector<hv::Ref<hv::GameObject>> allObject;
    std::vector<hv::Ref<hv::GameObject>> allObjectMini;
    std::vector<hv::Ref<hv::GameObject>> allObjectMission;
    hv::Ref<hv::GameObject> player;
    int countObject = 0;      ///< DistanceObject objects shown at the last tick
    int countObjectMini = 0;  ///< DistanceObjectMini objects shown at the last tick

    void awake() override;
    void update() override;
};

}  // namespace game
