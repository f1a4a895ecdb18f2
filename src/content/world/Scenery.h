#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/art/SceneryModels.h"
#include "content/world/ChunkBatch.h"
#include "content/world/RoadMesher.h"
#include "content/world/TreeCards.h"
#include "engine/math/Quaternion.h"

namespace content::world {

/// A prop placed on its own (not merged), because something shows, hides or moves it.
struct PropPlacement {
    art::Model model;
    hv::Vector3 position;
    float yawDeg = 0;
    hv::Vector3 tilt;  ///< extra Euler degrees (x pitch, z roll) for wrecks
};

/// The face of a direction sign's board: where its lettering goes.
struct SignFace {
    hv::Vector3 position;  ///< the middle of the board's front, just in front of it
    float yawDeg = 0;      ///< the sign's own turn: its board faces along its +z
    std::string text;      ///< what the board reads
};

/// Everything static that stands in the world, merged per chunk, with its colliders.
struct SceneryOut {
    ChunkBatch batch;
    /// The same for far off (kSceneryFarFrom): the large pieces alone, in plainer shapes.
    ChunkBatch far;
    /// The houses' details, left out of `batch`, in cells finer than a chunk: drawn over it up
    /// to kSceneryDetailTo.
    ChunkBatch detail{kSceneryDetailSplit};
    /// The lit panes of inhabited buildings' windows, shown after dark.
    ChunkBatch windows;
    /// Trees on their own, and their flat cards for far away (when `cards` is set).
    ChunkBatch trees, farTrees;
    const TreeCards* cards = nullptr;
    /// Models placed so far: each would be a draw call of its own, were they not merged.
    size_t placed = 0;
    std::vector<BoxSpec> solids;  ///< buildings, walls, posts
    std::vector<BoxSpec> trunks;  ///< tree trunks (upright, no yaw needed)
    /// Named groups of loose props (e.g. "ParkingCars", "ApronPlanes").
    std::vector<std::pair<std::string, std::vector<PropPlacement>>> groups;
    /// Where the street lamps' bulbs hang (world positions), for the lights of the night.
    std::vector<hv::Vector3> lampHeads;
    /// The direction signs' boards, lettered in the scene.
    std::vector<SignFace> signFaces;
    /// Footprints kept clear of trees: centre and radius.
    std::vector<std::pair<Vec2, float>> clearings;

    /// Adds `model` standing on the ground (or road) at (x, z), merged into the batch.
    void place(const art::ModelLibrary& lib, art::Model model, hv::Vector3 pos, float yawDeg,
               hv::Vector3 scale = hv::Vector3::one(), hv::Vector3 tilt = {});
    std::vector<PropPlacement>& group(const std::string& name);
    /// The builders of both levels at `p`, for shapes that are seen from far off too (an
    /// apron, a parking lot's asphalt) and are drawn into each alike.
    std::array<hv::MeshBuilder*, 2> bothLevelsAt(const hv::Vector3& p);
};

}  // namespace content::world
