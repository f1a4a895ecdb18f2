#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class Collider;
}

namespace game {

class RadarMain;

/// A bonus star along a radar mission's chase, a child of the controller's object: the
/// player's car (layer 8) driving through it picks it up, in any step.
class RadarStar : public hv::Component {
public:
    hv::Ref<RadarMain> myMission;  ///< the controller of its parent

    void awake() override;
    void onTriggerEnter(hv::Collider& other) override;
};

}  // namespace game
