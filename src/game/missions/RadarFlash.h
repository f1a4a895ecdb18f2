#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hv {
class LensFlare;
}

namespace game {

class CarPhysics;

/// A roadside speed radar of the world with its flash. It flashes at the player's car whenever
/// the car speeds past (above kFlashSpeed, within kFlashRange by X/Z Manhattan distance, at most
/// once every kFlashEvery seconds, never in a frame of the detail-refresh tick), and when a
/// radar mission asks it to. A flash is the lens flare `white` rising to `maxBright` in 0.1 s,
/// holding and falling back, with the radar's own shutter sound.
class RadarFlash : public hv::Component {
public:
    static constexpr float kFlashSpeed = 32;
    static constexpr float kFlashRange = 80;
    static constexpr float kFlashEvery = 6;
    /// Flash phase per second; the phase turns back to falling above kFlashTurn.
    static constexpr float kPhaseRate = 10;
    static constexpr float kFlashTurn = 1.5f;

    hv::Ref<hv::LensFlare> white;            ///< set in the scene
    float maxBright = 15;                    ///< flare brightness at full flash
    bool enableFlash = false;                ///< a flash is running
    hv::Ref<CarPhysics> myCar;               ///< the player's car
    hv::Transform* thisTransform = nullptr;  ///< the own transform (lives as long as this)
    hv::Ref<hv::GameObject> myPlayer;        ///< the car's object, for its position
    float lastTimeFlash = -1000;             ///< game time of the last flash
    float timeFlash = 0;                     ///< flash phase
    int sensFlash = 1;                       ///< +1 rising, -1 falling

    /// Starts a flash now (and its sound).
    void activeFlash();

    void start() override;
    void update() override;
};

}  // namespace game
