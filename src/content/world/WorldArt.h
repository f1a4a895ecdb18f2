#pragma once

#include <memory>
#include <vector>

#include "content/art/SceneryModels.h"
#include "content/world/ChunkBatch.h"
#include "content/world/MarkerTable.h"
#include "content/world/RoadMesher.h"
#include "content/world/Scenery.h"
#include "content/world/TerrainMesher.h"
#include "content/world/WorldModel.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace content::world {

/// The world's shared materials.
struct WorldMaterials {
    std::shared_ptr<hv::Material> terrain, road, scenery, water, shadow, ripple, marker, star,
        limit, lampRed, lampYellow, lampGreen, lampHalo, pedestrian, lampGlow, moon, litWindow,
        treeCards;
    std::shared_ptr<hv::Texture> lampDark, lampLit, walking, standing;
};

/// Everything drawn or touched in the world that does not change while it runs: terrain
/// chunks, road chunks with their colliders, bridges, merged scenery and its colliders, the
/// map image and the materials. Built once per engine context from the WorldModel and shared
/// as the asset "world/art", so that loading the world scene again only creates objects.
class WorldArt : public hv::Asset {
public:
    explicit WorldArt(const WorldModel& world);

    std::shared_ptr<const art::ModelLibrary> models;
    TerrainLevels terrain;
    RoadMeshes roads;
    std::vector<ChunkBatch::Piece> scenery;
    /// Its far level, per chunk (a chunk of small props alone has none).
    std::vector<ChunkBatch::Piece> farScenery;
    /// The houses' details by cells of kSceneryDetailSplit × kSceneryDetailSplit per chunk.
    std::vector<ChunkBatch::Piece> sceneryDetail;
    /// The lit panes of the houses' windows, per chunk (shown after dark).
    std::vector<ChunkBatch::Piece> litWindows;
    /// The trees per chunk, as models and as flat cards for far away (same chunks).
    std::vector<ChunkBatch::Piece> trees, farTrees;
    /// The cards again, merged per block of kTreeBlock × kTreeBlock chunks (one draw where a
    /// whole block is far off).
    std::vector<ChunkBatch::Piece> treeCardBlocks;
    static constexpr int kTreeBlock = 2;
    std::vector<BoxSpec> solids;
    /// Tree trunks grouped per chunk (one object with many colliders each).
    std::vector<std::pair<int, std::vector<BoxSpec>>> trunks;
    std::vector<std::pair<std::string, std::vector<PropPlacement>>> propGroups;
    std::vector<ResolvedMarker> markers;
    /// The street lamps' bulbs (world positions).
    std::vector<hv::Vector3> lampHeads;
    /// The direction signs' boards.
    std::vector<SignFace> signFaces;
    std::shared_ptr<hv::Texture> map;
    WorldMaterials materials;
    size_t sceneryVertices = 0;
    /// Models merged into the scenery and tree chunks.
    size_t mergedParts = 0;

    static std::shared_ptr<const WorldArt> get(hv::Engine& engine);
    static constexpr const char* kAssetPath = "world/art";

private:
    void dropArraysOnceDrawn();
};

}  // namespace content::world
