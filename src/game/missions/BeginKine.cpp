/*
 * Hands a frozen body over to physics when something on the player's layer hits it.
 */
#include "game/missions/BeginKine.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void BeginKine::onCollisionEnter(const hv::Collision& c) {
    if (!c.gameObject || c.gameObject->layer() != kPlayerLayer) return;
    hv::Rigidbody* body = gameObject().getComponent<hv::Rigidbody>();
    // Later hits find the body already free and change nothing.
    if (body && body->isKinematic()) body->setIsKinematic(false);
}

}  // namespace game
