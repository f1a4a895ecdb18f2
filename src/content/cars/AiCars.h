#pragma once

#include <string>

#include "content/art/AiCarModels.h"
#include "content/cars/CarBlueprint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {
class AIChecks;
class AIMain;
}  // namespace game

namespace content {

/// One AI car of a mission template: its look, its speed and its scene values.
struct AiCarSpec {
    art::AiCarLook look;
    float topSpeed = 24;  ///< units per second (the player's patrol car does 51.6)
    int modeCourse = 1;
    float waitBegin = 0;
    bool WaitPlayerStart = true;
    float waitBeginDist = 0;
    bool canExplose = false;
    bool DontHit = false;
    /// Resource path of the effect shown when it is wrecked; may be empty.
    std::string balloonExplode;
};

/// The drivable car of a look: proportions, wheels, and a steady tuning for a driver that
/// holds full throttle (less power than the patrol car, more grip, a lower centre of mass).
CarBlueprint aiCarBlueprint(const art::AiCarLook& look);

/// Builds an AI car under `parent` at `at` facing `yaw` (degrees), driving the chain of goal
/// groups from `firstGroup`: a real car on the same vehicle controller and raycast wheels as
/// the player's, waiting kinematic until its first active frame; AIMain and AIMoveToPoint; the
/// sensor on layer 12 two levels down ("Sensors/Sensor") that the checkpoints and the water
/// see; its model with brake lamps and its 3D engine note. Inside a template factory only.
game::AIMain* buildAiCar(const AiCarSpec& spec, hv::Transform& parent, const hv::Vector3& at,
                         float yaw, game::AIChecks* firstGroup, const std::string& name = "AiCar");

/// Registers the AI cars' sounds.
void registerAiCars(hv::Engine& engine);

}  // namespace content
