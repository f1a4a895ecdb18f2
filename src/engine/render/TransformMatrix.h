#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Matrix4.h"

namespace hv {

/// Object-to-world matrix of `t`: the parent chain's translate × rotate × scale products, exact
/// also under rotated non-uniformly scaled parents. Computed on each call.
Matrix4 localToWorldMatrix(const Transform& t);
/// Inverse of localToWorldMatrix (all zeros for a zero scale).
Matrix4 worldToLocalMatrix(const Transform& t);

}  // namespace hv
