#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace game {

/// A control object of a river: its local position shapes the curve, the mean of its local
/// scale factors widens the ribbon and `color` tints the vertices near it.
class CurvePoint : public hv::Component {
public:
    float GizmoSize = 0.25f;
    float width = 0;
    hv::Color color = hv::Color::white();
};

/// The scene variant of CurvePoint; adds nothing.
class ICurvePoint : public CurvePoint {};

}  // namespace game
