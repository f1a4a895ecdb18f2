#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/world/RoadGraph.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"

namespace hv {
class Engine;
class Material;
class Mesh;
}  // namespace hv

namespace game {
class CheckWarn;
}

namespace content::world {
class WorldModel;
}

namespace content::missions {

/// A point on the world's roads and how the road runs there.
struct RoadPlace {
    hv::Vector3 centre;   ///< on the centre line, at the road's height
    hv::Vector3 tangent;  ///< unit planar direction of the road (its edge's own direction)
    hv::Vector3 right;    ///< unit planar right of the tangent
    float halfWidth = 4;  ///< half of the asphalt width
    float yaw = 0;        ///< degrees, of the tangent
    int edge = -1;
    float along = 0;
};

/// The materials and meshes the mission templates share, made once per engine context (the
/// asset "mission/course-art").
struct CourseArt : hv::Asset {
    CourseArt();

    std::shared_ptr<hv::Material> checkpoint;  ///< transparent, textured; each gate tints its copy
    std::shared_ptr<hv::Material> goal;
    std::shared_ptr<hv::Material> banner;  ///< the goal's chequer, in square cells on a banner
    std::shared_ptr<hv::Material> ring;
    std::shared_ptr<hv::Material> crate;
    std::shared_ptr<hv::Material> scenery;  ///< white: props show their vertex colours
    std::shared_ptr<hv::Mesh> cone;
    std::shared_ptr<hv::Mesh> crateMesh;
    std::shared_ptr<hv::Mesh> barrierMesh;  ///< one concrete road barrier

    static constexpr const char* kAssetPath = "mission/course-art";
};

/// Builds the pieces of the mission templates on the world's roads. Inside a template's
/// factory only (the world's model and art are loaded on first use).
class CourseKit {
public:
    explicit CourseKit(hv::Engine& engine);

    /// The road point nearest (x, z) (the first road edge when none is near).
    RoadPlace place(float x, float z) const;
    /// A point `offset` to the right of the centre line at (x, z), on the road's surface.
    hv::Vector3 onRoad(float x, float z, float offset = 0) const;
    /// Ground (or road) height at (x, z).
    hv::Vector3 ground(float x, float z) const;
    const world::RoadGraph& roads() const;

    /// The template's root "M<id>-prefab" and its controller object "Mission" (with the
    /// controller's sound source), which is returned.
    hv::GameObject* missionRoot(int id) const;
    /// A lit-able checkpoint across the road at (x, z): `width` 0 spans the asphalt and a unit
    /// beyond; otherwise a gate of that width centred `offset` right of the centre line.
    game::CheckWarn* checkpoint(hv::Transform& parent, float x, float z, float offset = 0,
                                float width = 0) const;
    /// Links checkpoints in order (next and previous).
    static void chain(const std::vector<game::CheckWarn*>& checks);
    /// The goal "EndMission" across the road at (x, z), with its blinker armed or not.
    hv::GameObject* goal(hv::Transform& parent, float x, float z, bool armed) const;
    /// A traffic cone `offset` right of the centre line at (x, z); knocking it counts.
    void cone(hv::Transform& parent, float x, float z, float offset = 0) const;
    /// Grass volumes along both sides of the road between the road points nearest `from` and
    /// `to` (following the road graph), `margin` beyond the asphalt.
    void grassAlong(hv::Transform& parent, hv::Vector3 from, hv::Vector3 to, float margin) const;
    /// Concrete barriers on layer 11 (what wrecks an AI car that hits it) along both sides of
    /// the road between the road points nearest `from` and `to` (one road edge), just off the
    /// asphalt.
    void barriersAlong(hv::Transform& parent, hv::Vector3 from, hv::Vector3 to) const;
    /// A chequered banner on two posts across the road at (x, z): a race's start and finish.
    void banner(hv::Transform& parent, float x, float z) const;
    /// The ring column "Beacon" standing at `at` (on the ground).
    hv::GameObject* beacon(hv::Transform& parent, const hv::Vector3& at) const;
    /// An object blocking the road at `at`: a stack of crates that falls when the car hits
    /// it, counted once by the road-clearing mission.
    void clearingObject(hv::Transform& parent, const hv::Vector3& at, float yaw) const;

private:
    /// The posts and banner around a gate `width` wide (its "Frame" child).
    void addGateFrame(hv::GameObject& gate, float width) const;

    std::shared_ptr<const world::WorldModel> model_;
    std::shared_ptr<const CourseArt> art_;
};

/// A child of `parent` named `name` at world point `at`, turned `yaw` degrees about the vertical.
hv::GameObject* placeChild(hv::Transform& parent, const char* name, const hv::Vector3& at,
                           float yaw);
/// Draws `g` with `mesh` in the shared material `m`.
void drawMesh(hv::GameObject& g, std::shared_ptr<hv::Mesh> mesh, std::shared_ptr<hv::Material> m);

/// Registers the shared materials and meshes of the templates.
void registerCourseArt(hv::Engine& engine);

}  // namespace content::missions
