#pragma once

#include <cstdint>

#include "content/art/SceneryModels.h"
#include "engine/math/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

/// Windows that light up at night: the glass panes of a building, copied a little out in front
/// of the glass so that an unlit, warm material can be shown over them after dark.
struct LitWindows {
    /// How far in front of the glass the lit panes lie.
    static constexpr float kLift = 0.015f;
    /// Share of a building's panes lit on an evening (the rest stay dark rooms).
    static constexpr float kLitShare = 0.6f;

    /// Whether `m` is a building with rooms behind its windows (not a car's or a plane's glass).
    static bool inhabited(Model m);
    /// Adds the lit panes of `model` placed by `placement` to `into`: each pane (a quad of the
    /// glass colour) is lit or not by `seed` and its own index, about kLitShare of them.
    /// Returns the panes added.
    static int add(hv::MeshBuilder& into, const hv::Mesh& model, const hv::Matrix4& placement,
                   uint32_t seed);
};

}  // namespace content::art
