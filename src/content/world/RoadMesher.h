#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/world/WorldModel.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace content::world {

/// An upright box collider to place in the world: centre, full size, yaw in degrees.
struct BoxSpec {
    hv::Vector3 center;
    hv::Vector3 size;
    float yawDeg = 0;
};

/// The asphalt of one chunk: what is drawn (asphalt, markings, verges) and what the wheels
/// touch (the asphalt and the junctions).
struct RoadChunkMesh {
    int chunk = 0;
    std::shared_ptr<hv::Mesh> render;
    std::shared_ptr<hv::CollisionMesh> collision;
    /// The same roads as seen from afar: the asphalt and verges over the same ground, on fewer
    /// and shared vertices where the road bends little, without the thin lines and small marks.
    /// Its bounds are the near mesh's, so that the two hand over at one distance.
    std::shared_ptr<hv::Mesh> far;
};

/// The structure of one bridge (the deck's asphalt belongs to the road chunks): slab, kerbs,
/// bollards and piers, with the kerbs' and piers' colliders.
struct BridgeGeometry {
    std::string name;
    int edge = -1;
    float start = 0, end = 0;  ///< along the edge
    hv::Vector3 center;
    std::shared_ptr<hv::Mesh> mesh;  ///< in world coordinates
    /// The bridge from afar: the slab in straight spans, the bollards without their ends;
    /// bounded by `mesh`'s box.
    std::shared_ptr<hv::Mesh> far;
    std::vector<BoxSpec> kerbs;
    std::vector<BoxSpec> piers;
};

struct RoadMeshes {
    std::vector<RoadChunkMesh> chunks;
    std::vector<BridgeGeometry> bridges;
};

/// Meshes every road of the world: asphalt strips along the centre lines with their heights,
/// lane markings by road kind (the main road's carried across its junctions, give-way lines
/// where side roads join it), each junction one surface with rounded kerbs, zebra crossings
/// and stop lines at the signalled crossing, grass verges, and the bridges' structure.
RoadMeshes buildRoadMeshes(const WorldModel& world);

/// Height of the painted markings above the asphalt.
inline constexpr float kMarkingLift = 0.02f;

/// Camera distance (scaled by the quality's lodBias) from which road chunks are drawn at
/// their far level: 150 units at the game's default quality.
inline constexpr float kRoadFarFrom = 375;

/// How far the far level's surface may stray from the road's own: across (its edges included)
/// and in height. Its spans end on the near level's own corners, so where a near chunk meets a
/// far one the surfaces meet without a step; the height stays well short of the ground's depth
/// under the road, so the ground never shows through.
inline constexpr float kFarRoadAcross = 0.2f;
inline constexpr float kFarRoadHeight = 0.015f;

}  // namespace content::world
