#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerLinks.h"
#include "game/player/Gyrophare.h"
#include "game/player/Siren.h"

namespace game {

/// The switch of the police car's beacons and siren, on the player's car.
class GyroManage : public hv::Component {
public:
    hv::Ref<Gyrophare> gyro1;   ///< set in the scene (required)
    hv::Ref<Gyrophare> gyro2;   ///< set in the scene (optional)
    hv::Ref<Siren> audioSiren;  ///< set in the scene (optional)
    hv::Ref<BeaconButtonView> myGui;
    bool isActive = false;  ///< set in the scene: the state applied when the car starts

    /// Sets beacons and siren to `onoff` and shows it on the beacon button.
    void SetForceGyro(bool onoff);
    /// Toggles beacons and siren and returns the new state (true = on); the button picture is
    /// left to the caller.
    bool SetGyro();

    void awake() override;
    void start() override;

private:
    void apply(bool onoff);
};

}  // namespace game
