#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DodgeMain;

/// A trigger volume under the bridge of the wrong-way mission: the player's car falling into it
/// loses the mission.
class FallBridge : public hv::Component {
public:
    hv::Ref<DodgeMain> myCheckmain;

    void awake() override;
    void onTriggerEnter(hv::Collider& other) override;
};

}  // namespace game
