#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace content {

/// The 3D set shared by the menu and the garage: a dark showroom floor, a round backdrop wall, a
/// turntable with a ring of lamps at the origin, a key and a fill light and the room's ambient
/// light. The turntable's top is at y = kTurntableTop.
struct Showroom {
    static constexpr float kTurntableTop = 0.1f;
    static constexpr float kTurntableRadius = 3.3f;

    /// Builds the set; returns the turntable object (a root). `turnSpeed` is the turntable's
    /// own turn in degrees per second (0: it stands still).
    static hv::GameObject* build(float turnSpeed);
    /// "Main Camera" with a camera, an audio listener and a looping music source (not yet
    /// playing) at `position` looking at `target`.
    static hv::GameObject* camera(hv::Vector3 position, hv::Vector3 target, float fieldOfView);
};

}  // namespace content
