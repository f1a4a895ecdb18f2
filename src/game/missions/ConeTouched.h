#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CheckMain;

/// On each cone of a slalom: the player's car knocking it while driving counts as a touch.
class ConeTouched : public hv::Component {
public:
    hv::Ref<CheckMain> myCheckmain;

    void awake() override;
    void onCollisionEnter(const hv::Collision& c) override;
};

}  // namespace game
