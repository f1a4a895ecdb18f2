#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DemolitionCount;

/// One object blocking the road of the clearing mission: the first time the player's car
/// enters its volume it counts once, plays its sound and bursts its balloon effect.
class DemolitionOne : public hv::Component {
public:
    /// Set in the scene: resource path of the effect made 1 unit above the object; may be empty.
    std::string balloonExplode;
    hv::Ref<DemolitionCount> myDemoCount;
    bool isDead = false;  ///< already counted

    void start() override;
    void onTriggerEnter(hv::Collider& other) override;
};

}  // namespace game
