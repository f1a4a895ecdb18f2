#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class Collider;
}

namespace game {

class Clignote;
class ManageMission;

/// The goal trigger of a mission template. When the car (layer 8) enters it while driving,
/// and the goal's blinker (if any) is armed, the end follows WaitTime seconds later ("FIN"):
/// the controller rates the result where its type asks for it, then the mission is won. If the
/// mission is no longer running by then, nothing happens.
class EndMission : public hv::Component {
public:
    bool isFin = false;  ///< reached; the end is pending
    hv::Ref<ManageMission> manageMission;
    hv::Ref<Clignote> myWarn;
    float WaitTime = 0.8f;  ///< set in the scene: seconds between entering and the end

    EndMission();
    void start() override;
    void onTriggerEnter(hv::Collider& other) override;

private:
    void FIN();
};

}  // namespace game
