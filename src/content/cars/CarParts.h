#pragma once

#include <memory>
#include <vector>

#include "content/cars/CarBlueprint.h"
#include "engine/core/GameObject.h"
#include "platform/vehicle/VehicleTuning.h"

namespace hv {
class Material;
class Mesh;
class VehicleController;
}  // namespace hv

namespace content {

class BrakeLights;

// The parts every drivable car of the game is made of, the player's and the AI's alike.

/// A plain material of colour `c`.
std::shared_ptr<hv::Material> carMaterial(const char* name, hv::Color c, bool unlit = false);

/// A child object of `parent` at `localPos`.
hv::GameObject* carChild(hv::GameObject* parent, const char* name, hv::Vector3 localPos);

/// Draws `mesh` on `g` with one material per sub-mesh; cars cast the blob shadow, not this.
void addCarModel(hv::GameObject* g, std::shared_ptr<hv::Mesh> mesh,
                 std::vector<std::shared_ptr<hv::Material>> materials);

/// The blueprint's tuning with its wheels placed so that their centres sit one radius above
/// the car's origin when it rests on level ground.
hv::VehicleTuning carTuningFor(const CarBlueprint& spec);

/// The body of a police car of the garage: the shared hull with wheel arches over its axles,
/// door seams, mirrors and, on cars with the side stripes, the door lettering.
std::shared_ptr<hv::Mesh> patrolBodyMesh(const CarBlueprint& spec);

/// The body's hull and cabin boxes, slick so that scrapes slide rather than catch.
void addCarBodyColliders(hv::GameObject* car, const art::CarShape& s);

/// Drawn wheels "WheelFL" … "WheelRR" that follow `vehicle`'s wheels.
/// Headlights for the night: two spot lights at the front lamps aimed a little down the road,
/// with a glow on each lamp, lit while the world is dark. Returns the lamps' holder.
hv::GameObject* addHeadlights(hv::GameObject* car, const art::CarShape& s);
/// Brake lamps over the tail lights, lit while braking and dimmer at night; returns them.
BrakeLights* addBrakeLamps(hv::GameObject* car, const art::CarShape& s,
                           hv::VehicleController* vehicle, const char* materialName);

void addCarWheels(hv::GameObject* car, const CarBlueprint& spec, hv::VehicleController* vehicle,
                  const std::shared_ptr<hv::Material>& detail);

}  // namespace content
