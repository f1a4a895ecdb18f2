/*
 * Recurses up to the root, multiplying each parent on the left so that a point meets its own local
 * transform first.
 */
#include "engine/render/TransformMatrix.h"

namespace hv {

Matrix4 localToWorldMatrix(const Transform& t) {
    const Matrix4 local = Matrix4::trs(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* parent = t.parent();
    return parent ? localToWorldMatrix(*parent) * local : local;
}

Matrix4 worldToLocalMatrix(const Transform& t) {
    return localToWorldMatrix(t).inverse();
}

}  // namespace hv
