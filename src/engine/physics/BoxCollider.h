#pragma once

#include "engine/physics/Collider.h"

namespace hv {

/// Box of `size` (full extents, local units) around center().
class BoxCollider : public Collider {
public:
    /// Unit cube.
    BoxCollider() = default;
    /// Box of full extents `size` (local units) around `center`.
    explicit BoxCollider(const Vector3& size, const Vector3& center = {}) : size_(size) {
        setCenter(center);
    }

    /// Full extents in local units.
    const Vector3& size() const { return size_; }
    /// Full extents in local units (negative components are taken as positive).
    void setSize(const Vector3& s);

    /// Engine hook: the box shape.
    void describe(detail::ShapeDesc& out) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace hv
