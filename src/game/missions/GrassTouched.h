#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CheckMain;

/// On each grass volume beside a high-speed road: the player's car entering it while driving
/// counts as a touch.
class GrassTouched : public hv::Component {
public:
    hv::Ref<CheckMain> myCheckmain;

    void awake() override;
    void onTriggerEnter(hv::Collider& other) override;
};

}  // namespace game
