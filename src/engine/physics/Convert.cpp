/*
 * Holds the conversions between engine and Bullet math types, the pose walks up the transform
 * chain, and the deleter behind BtPtr. The deleter is defined here, where Bullet's types are
 * complete, because the header only forward-declares them.
 */
#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"

namespace hv::detail {

template <class T>
void BulletDelete::operator()(T* p) const {
    delete p;
}

// Each type held in a BtPtr needs a line here, or its deleter will be missing at link time.
template void BulletDelete::operator()(btCollisionShape*) const;
template void BulletDelete::operator()(btCompoundShape*) const;
template void BulletDelete::operator()(btCollisionObject*) const;
template void BulletDelete::operator()(btRigidBody*) const;
template void BulletDelete::operator()(btStridingMeshInterface*) const;
template void BulletDelete::operator()(btDefaultCollisionConfiguration*) const;
template void BulletDelete::operator()(btCollisionDispatcher*) const;
template void BulletDelete::operator()(btBroadphaseInterface*) const;
template void BulletDelete::operator()(btSequentialImpulseConstraintSolver*) const;
template void BulletDelete::operator()(btDiscreteDynamicsWorld*) const;
template void BulletDelete::operator()(btOverlapFilterCallback*) const;

// Both frames are plain numbers to Bullet: axes and quaternions map one to one.
btVector3 toBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion toBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 toHv(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion toHv(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform makeTransform(const Vector3& p, const Quaternion& q) {
    return btTransform(toBt(q), toBt(p));
}

void worldPose(const Transform& t, Vector3& pos, Quaternion& rot, Vector3& scale) {
    pos = t.localPosition();
    rot = t.localRotation();
    scale = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // Each parent scales, then rotates, then moves the point so far. A child at x = 3 under a
        // parent at x = 1 with scale 2 ends up at 1 + 2 * 3 = 7.
        pos = p->localPosition() + p->localRotation() * Vector3::scale(p->localScale(), pos);
        rot = p->localRotation() * rot;
        scale = Vector3::scale(p->localScale(), scale);
    }
}

void relativePose(const Transform& t, const Transform& top, Vector3& pos, Quaternion& rot,
                  Vector3& scale) {
    // With t equal to top the loop does not run and this identity pose is the result. The scale of
    // top is left out, so rebuildBody() multiplies the position by it.
    pos = {};
    rot = Quaternion::identity();
    scale = Vector3::one();
    for (const Transform* p = &t; p && p != &top; p = p->parent()) {
        pos = p->localPosition() + p->localRotation() * Vector3::scale(p->localScale(), pos);
        rot = p->localRotation() * rot;
        scale = Vector3::scale(p->localScale(), scale);
    }
}

}  // namespace hv::detail
