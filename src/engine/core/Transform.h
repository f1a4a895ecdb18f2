#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace hv {

class GameObject;

/// Position, rotation and scale of a game object, relative to its parent. World values are
/// computed from the parent chain on demand; hierarchies in this game are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    /// World position in world units.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    /// World rotation.
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    /// World rotation as Euler degrees, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }
    /// Sets world position and rotation together.
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::euler(e); }
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) { localScale_ = s; }
    /// Product of the scales up the parent chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(const Vector3& f) { setRotation(Quaternion::lookRotation(f)); }

    /// Local point to world point (rotation, scale, translation).
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 inverseTransformPoint(const Vector3& p) const;
    /// Local direction to world direction (rotation only).
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const;

    /// Rotates by Euler degrees, in local space (default) or world space.
    void rotate(const Vector3& euler, bool worldSpace = false);
    void rotate(const Vector3& axis, float degrees, bool worldSpace = false);
    void translate(const Vector3& d, bool worldSpace = false);
    /// Turns forward toward `target` (world point) keeping `up` as close as possible.
    void lookAt(const Vector3& target, const Vector3& up = Vector3::up());

    Transform* parent() const;
    /// Re-parents; keeps the world pose when `worldPositionStays`. nullptr makes it a root.
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const;
    /// Child by name, or a path "a/b/c" of names below this transform; nullptr when absent.
    /// Finds inactive children too.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    size_t siblingIndex() const;

    /// Plain children list; do not keep the pointers past the call.
    const std::vector<GameObject*>& children() const { return children_; }

private:
    friend class GameObject;
    friend class World;

    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace hv
