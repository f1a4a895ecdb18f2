#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/core/HudPort.h"
#include "game/core/PlayerLinks.h"

namespace hv {
class VehicleController;
}

namespace game {

/// On the player's car: measures its signed forward speed, keeps the free-roam speed record,
/// paints the body, forgives nothing but the car's motion when it hits traffic, and fails the
/// run when the car falls into water.
class CarPhysics : public hv::Component {
public:
    hv::Ref<hv::Rigidbody> body;
    hv::Transform* thisTransform = nullptr;  ///< the own transform (lives as long as this)
    std::string heliSplash;  ///< set in the scene: template spawned when the car hits water
    float Speed = 0;         ///< forward speed in units per second, negative when reversing
    hv::Ref<hv::VehicleController> controller;
    hv::Ref<HudPort> myWrite;
    hv::Ref<RunLossHandler> manageMission;
    std::shared_ptr<hv::Material> bodyColor;  ///< set in the scene: the paint material
    hv::Vector3 currentVel, currentVelAngle;  ///< velocities at the last physics step

    /// The car went under a water surface: it tips over, splashes and the run is lost.
    /// How hard a contact at `impactSpeed` (closing speed, units per second) shakes the
    /// gamepad: 0 for a nudge, up to 1.
    static float rumbleStrength(float impactSpeed);
    /// Shakes the gamepad for such a contact.
    static void rumbleFor(float impactSpeed);
    void FailedWater();

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const hv::Collision& c) override;

private:
    /// The advertising service's remote switch 301: bumping traffic is forgiven.
    static bool trafficForgiven();
};

}  // namespace game
