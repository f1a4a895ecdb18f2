#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Shows `thisGameobject` while the player's car is outside the playable square (|X| or
/// |Z| beyond 1250), checked only on the frames of the detail-refresh tick.
class ManageLimit : public hv::Component {
public:
    static constexpr float kLimit = 1250;

    hv::Ref<hv::GameObject> player;
    hv::Ref<hv::GameObject> thisGameobject;  ///< set in the scene
    bool isActive = false;                   ///< the object is currently shown

    void start() override;
    void update() override;
};

}  // namespace game
