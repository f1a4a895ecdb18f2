/*
 * Casts one ray straight down from the lamp and fits the beam and the spot to the hit, or hides
 * both on a miss.
 */
#include "game/ai/HeliSearchlight.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
constexpr int kWaterLayer = 4;
constexpr int kGroundLayer = 9;
/// The spot widens with the height of the lamp above it.
constexpr float kSpreadAt = 20;
}  // namespace

void HeliSearchlight::lateUpdate() {
    hv::GameObject* b = beam.get();
    hv::GameObject* s = spot.get();
    hv::PhysicsWorld* world = hv::physics();
    if (!world || (!b && !s)) return;
    const hv::Vector3 lamp = transform().position();
    hv::RaycastHit hit;
    const bool lit = world->raycast(lamp, hv::Vector3::down(), reach,
                                    hv::layers::mask(kGroundLayer) | hv::layers::mask(kWaterLayer),
                                    hit, hv::QueryTriggers::Collide);
    if (b && b->activeSelf() != lit) b->setActive(lit);
    if (s && s->activeSelf() != lit) s->setActive(lit);
    if (!lit) return;
    // At 20 units the factor is 1; a hit at 10 gives 0.5, raised to 0.6, so 3.2 becomes 1.92.
    const float radius = spotRadius * std::clamp(hit.distance / kSpreadAt, 0.6f, 2.0f);
    if (b) {
        b->transform().setPosition(lamp);
        // The ray goes down in world space, so the beam ignores the helicopter's tilt to stay on
        // it.
        b->transform().setRotation(hv::Quaternion::identity());
        b->transform().setLocalScale({radius, hit.distance, radius});
    }
    if (s) {
        // The small lift along the normal keeps the disc from flickering against the surface.
        s->transform().setPosition(hit.point + hit.normal * 0.08f);
        s->transform().setRotation(hv::Quaternion::fromToRotation(hv::Vector3::up(), hit.normal));
        s->transform().setLocalScale({radius, 1, radius});
    }
}

}  // namespace game
