/*
 * Computes world position, rotation and scale by walking up the parent chain on each call, since
 * only local values are stored. World setters do the reverse and convert into the parent's space,
 * so a parent's movement carries its children without updating them. setParent keeps the two-way
 * links, parent_ and children_, in step and reports a changed active state to the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hv {

namespace {
// A zero scale on an axis gives 0 there instead of infinity or NaN, which would spread into stored
// positions.
Vector3 divide(const Vector3& a, const Vector3& b) {
    auto safe = [](float x, float y) { return y == 0.f ? 0.f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
    return parent_ ? &parent_->transform() : nullptr;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to cancel it.
    localRotation_ = parent_ ? Quaternion::inverse(parent_->transform().rotation()) * q : q;
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->transform().lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::transformPoint(const Vector3& p) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::scale(localScale_, p);
    return parent_ ? parent_->transform().transformPoint(local) : local;
}

// Undoes the outermost parent first, then this transform's translation, rotation and scale, the
// reverse of transformPoint. With local position 1, scale 2 and no rotation or parent, x = 5 gives
// (5 - 1) / 2 = 2.
Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->transform().inverseTransformPoint(p) : p;
    return divide(Quaternion::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::inverseTransformDirection(const Vector3& d) const {
    return Quaternion::inverse(rotation()) * d;
}

void Transform::rotate(const Vector3& euler, bool worldSpace) {
    Quaternion q = Quaternion::euler(euler);
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation_ = localRotation_ * q;
}

void Transform::rotate(const Vector3& axis, float degrees, bool worldSpace) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation_ = localRotation_ * q;
}

void Transform::translate(const Vector3& d, bool worldSpace) {
    setPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::lookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() > 1e-12f) setRotation(Quaternion::lookRotation(dir, up));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == parent_) return;
    // Refuse cycles: a parent may not become its own descendant.
    for (GameObject* g = np; g; g = g->transform().parent_)
        if (g == &owner_) return;
    // Read the world pose before the links change; afterwards these calls would go through the new
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->transform().children_, &owner_);
    parent_ = np;
    if (np) np->transform().children_.push_back(&owner_);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        localScale_ = parent_ ? divide(ws, parent_->transform().lossyScale()) : ws;
    }
    // This is the state under the old parent, so it must be read before the refresh. A destroyed
    // owner gets no callbacks, which World::destroyNow relies on when it detaches.
    bool was = owner_.activeInHierarchy();
    owner_.refreshActiveInHierarchy();
    if (!owner_.isDestroyed()) owner_.world().activationChanged(owner_, was);
}

Transform& Transform::child(size_t i) const {
    return children_.at(i)->transform();
}

// For "a/b/c" the head is "a" and the recursion looks for "b/c" below it. When that fails, the
// next sibling named "a" is tried.
Transform* Transform::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* ch : children_) {
        if (ch->isDestroyed() || ch->name != head) continue;
        if (slash == std::string_view::npos) return &ch->transform();
        if (Transform* t = ch->transform().find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = &t->parent_->transform();
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->transform().children_;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), &owner_) - sib.begin());
}

}  // namespace hv
