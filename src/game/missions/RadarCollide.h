#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RadarMain;

/// On the speeding car of a radar mission: every physics step in which the player's car
/// (layer 8) keeps touching it in step 1 or 5 counts once toward the arrest.
class RadarCollide : public hv::Component {
public:
    hv::Ref<RadarMain> myMission;  ///< set in the scene

    void fixedUpdate() override;
    void onCollisionStay(const hv::Collision& c) override;

private:
    bool counted_ = false;  // this physics step's contact was reported
};

}  // namespace game
