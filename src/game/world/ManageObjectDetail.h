#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Shows a group of objects while the car is within Config::ObjectDistance × DistanceMult of
/// the group's anchor (this object), checked on the detail-refresh tick. The limit is
/// exclusive: at exactly the limit the group is hidden. Objects are touched only on a change.
class ManageObjectDetail : public hv::Component {
public:
    float DistanceMult = 1;                          ///< set in the scene
    std::vector<hv::Ref<hv::GameObject>> allActive;  ///< set in the scene
    hv::Ref<hv::GameObject> player;
    bool isActive = true;

    void start() override;
    void update() override;

private:
    void setGroup(bool on);
};

}  // namespace game
