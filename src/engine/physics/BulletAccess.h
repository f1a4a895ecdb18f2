#pragma once

// Inside the physics library only (the raycast vehicle): the Bullet body behind a Rigidbody.
// Code outside it reaches the simulation through the library's own types. Only forward
// declarations here; include Bullet in the .cpp that uses it.

class btRigidBody;

namespace hv {
class Rigidbody;
namespace detail {
/// The Bullet body of `rb`, or nullptr while it is not in the simulation. Valid until the next
/// step or until `rb` leaves the world; fetch it again each time.
btRigidBody* bulletBody(Rigidbody& rb);
}  // namespace detail
}  // namespace hv
