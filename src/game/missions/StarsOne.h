#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class Collider;
}

namespace game {

class StarsMain;

/// One bonus star with its own number and trigger volume, a child of "MainStars". Collected
/// once by the player's car (layer 8); remembered under "star-" + ID.
class StarsOne : public hv::Component {
public:
    int ID = 0;             ///< set in the scene: the star's number
    bool Available = true;  ///< not yet collected
    hv::Ref<StarsMain> myStars;

    void start() override;
    void onTriggerEnter(hv::Collider& other) override;
};

}  // namespace game
