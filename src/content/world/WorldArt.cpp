#include "content/world/WorldArt.h"

#include <future>
#include <map>

#include "content/art/Palette.h"
#include "content/art/ProceduralTextures.h"
#include "content/art/ShapeKit.h"
#include "content/world/Landmarks.h"
#include "content/world/MapImage.h"
#include "content/world/StarTable.h"
#include "content/world/TerrainPaint.h"
#include "content/world/Vegetation.h"

namespace content::world {

namespace p = art::palette;

namespace {
std::shared_ptr<hv::Material> material(const char* name, hv::Color c,
                                       hv::RenderMode mode = hv::RenderMode::Opaque) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    m->setRenderMode(mode);
    return m;
}

WorldMaterials makeMaterials() {
    WorldMaterials m;
    m.terrain = material("Terrain", hv::Color::white());
    m.terrain->setMainTexture(art::grainTexture(64, 0.18f, 1));
    // The grain lies over the world every 24 m: the ground's many vertices keep no texture
    // coordinates of their own.
    m.terrain->setWorldUv(true);
    m.terrain->setMainTextureScale({1 / 24.0f, 1 / 24.0f});
    m.road = material("Asphalt", hv::Color::white());
    m.road->setMainTexture(art::grainTexture(64, 0.12f, 2));
    m.scenery = material("Scenery", hv::Color::white());
    m.water = material("Water", p::kWater, hv::RenderMode::Transparent);
    m.water->shader = "Water";
    m.water->setMainTexture(art::grainTexture(32, 0.1f, 3));
    m.water->setDoubleSided(true);
    // A coarse noise wobbling the surface's grain; the rivers' scrollers move it downstream.
    m.water->setTexture("_DistortTex", art::grainTexture(32, 0.6f, 9));
    m.water->setTextureScale("_DistortTex", {3, 3});
    m.water->setFloat("_DistortStrength", 0.05f);
    m.shadow = material("BlobShadow", {1, 1, 1, 0.67f}, hv::RenderMode::Transparent);
    m.shadow->setMainTexture(art::blobShadowTexture());
    m.ripple = material("WaterEffect", {1, 1, 1, 0.6f}, hv::RenderMode::Transparent);
    m.ripple->setMainTexture(art::rippleTexture());
    m.marker = material("MarkerPad", p::kMarker, hv::RenderMode::Transparent);
    m.marker->setUnlit(true);
    m.star = material("BonusStar", p::kStarGold);
    m.star->setUnlit(true);
    m.limit = material("WorldLimit", {1, 0.15f, 0.1f, 0.35f}, hv::RenderMode::Transparent);
    m.limit->setUnlit(true);
    m.limit->setDoubleSided(true);
    m.lampGlow = material("LampGlow", {1, 0.82f, 0.55f, 0.9f}, hv::RenderMode::Additive);
    m.lampGlow->setMainTexture(art::glowTexture());
    m.lampGlow->setUnlit(true);
    m.lampGlow->setDoubleSided(true);
    // Warm rooms behind the glass: bright whatever the light outside.
    m.litWindow = material("LitWindow", {1, 0.78f, 0.42f, 1});
    m.litWindow->setUnlit(true);
    // Far trees: their pictures on crossed cards, cut out along the crown.
    m.treeCards = material("TreeCards", hv::Color::white(), hv::RenderMode::Cutout);
    m.moon = material("Moon", {0.92f, 0.94f, 1, 1}, hv::RenderMode::Transparent);
    m.moon->setMainTexture(art::moonTexture());
    m.moon->setUnlit(true);
    m.moon->setDoubleSided(true);
    m.moon->setRenderQueue(-10);  // behind every other see-through surface
    m.lampDark = art::lampTexture(false);
    m.lampLit = art::lampTexture(true);
    m.walking = art::pedestrianTexture(true);
    m.standing = art::pedestrianTexture(false);
    auto lamp = [&](const char* name, hv::Color c) {
        auto mat = material(name, c);
        mat->setUnlit(true);
        mat->setMainTexture(m.lampDark);
        return mat;
    };
    m.lampRed = lamp("LampRed", {1, 0.15f, 0.1f, 1});
    m.lampYellow = lamp("LampYellow", {1, 0.75f, 0.1f, 1});
    m.lampGreen = lamp("LampGreen", {0.2f, 1, 0.35f, 1});
    m.lampHalo = lamp("LampHalo", {1, 1, 1, 0.8f});
    m.lampHalo->setRenderMode(hv::RenderMode::Additive);
    m.pedestrian = lamp("Pedestrian", hv::Color::white());
    m.pedestrian->setMainTexture(m.standing);
    return m;
}

/// Gravel lay-bys under the markers, so that they read as places to pull in.
void markerPads(const WorldModel& world, const std::vector<ResolvedMarker>& markers,
                SceneryOut& out) {
    for (const ResolvedMarker& m : markers) {
        for (hv::MeshBuilder* b : out.bothLevelsAt(m.marker.position)) {
            art::ShapeKit k(*b);
            k.at(m.marker.position + hv::Vector3{0, 0.05f, 0}, m.marker.yaw)
                .color(art::shade(p::kGravel, 0.9f))
                .decal({}, 10, 12);
            k.at({});
        }
        out.clearings.push_back({flat(m.marker.position), 9});
        out.clearings.push_back({flat(m.spawnStart.position), 6});
        out.clearings.push_back({flat(m.reSpawn.position), 6});
    }
    (void)world;
}
}  // namespace

WorldArt::WorldArt(const WorldModel& world) : models(std::make_shared<art::ModelLibrary>()) {
    materials = makeMaterials();
    // The ground's colours feed the chunks and the map only: 2.5 MB, gone once they are made.
    const std::vector<hv::Color32> ground = groundColors(world);
    // The roads and the map only read the model: they are made beside the ground and the
    // scenery.
    auto roadJob = std::async(std::launch::async, [&world] { return buildRoadMeshes(world); });
    auto mapJob =
        std::async(std::launch::async, [&world, &ground] { return renderWorldMap(world, ground); });
    terrain = buildTerrainLevels(world.terrain(), ground);
    markers = resolveMarkers(world);

    SceneryOut out;
    const TreeCards cards = TreeCards::make(*models);
    out.cards = &cards;
    materials.treeCards->setMainTexture(cards.image);
    markerPads(world, markers, out);
    for (const StarPlacement& s : starTable())
        out.clearings.push_back({s.position, 5});
    buildLandmarks(world, *models, out);
    plantVegetation(world, *models, out);
    sceneryVertices = out.batch.vertexCount();
    mergedParts = out.placed;
    scenery = out.batch.build("Scenery");
    farScenery = out.far.build("FarScenery");
    sceneryDetail = out.detail.build("SceneryDetail");
    ChunkBatch::coverCells(scenery, sceneryDetail, kSceneryDetailSplit);
    ChunkBatch::shareBounds(scenery, farScenery);
    litWindows = out.windows.build("LitWindows");
    trees = out.trees.build("Trees");
    farTrees = out.farTrees.build("FarTrees");
    treeCardBlocks = ChunkBatch::mergeBlocks(farTrees, kTreeBlock, "FarTreeBlocks");
    solids = std::move(out.solids);
    std::map<int, std::vector<BoxSpec>> byChunk;
    for (const BoxSpec& t : out.trunks)
        byChunk[ChunkGrid::chunkOf(t.center.x, t.center.z)].push_back(t);
    for (auto& [c, list] : byChunk)
        trunks.emplace_back(c, std::move(list));
    propGroups = std::move(out.groups);
    lampHeads = std::move(out.lampHeads);
    signFaces = std::move(out.signFaces);
    roads = roadJob.get();
    map = mapJob.get();
    dropArraysOnceDrawn();
}

void WorldArt::dropArraysOnceDrawn() {
    // The draw meshes of the ground, the roads and the scenery are read by nothing once the
    // renderer holds them (the ground's collider is the height field, the roads' their own
    // collision meshes, the scenery's boxes): their arrays go after upload. They are most of
    // the world's memory.
    auto mark = [](const std::shared_ptr<hv::Mesh>& m) {
        if (m) m->markNoLongerReadable();
    };
    for (const std::vector<TerrainPatch>& level : terrain.levels)
        for (const TerrainPatch& p : level)
            mark(p.mesh);
    for (const RoadChunkMesh& c : roads.chunks) {
        mark(c.render);
        mark(c.far);
    }
    for (const BridgeGeometry& b : roads.bridges) {
        mark(b.mesh);
        mark(b.far);
    }
    for (const auto* level : {&scenery, &farScenery, &sceneryDetail})
        for (const ChunkBatch::Piece& p : *level)
            mark(p.mesh);
}

std::shared_ptr<const WorldArt> WorldArt::get(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    if (!res.hasAsset(kAssetPath))
        res.registerAsset(
            kAssetPath, [&engine] { return std::make_shared<WorldArt>(*WorldModel::get(engine)); });
    return res.load<WorldArt>(kAssetPath);
}

}  // namespace content::world
