#include "content/scenes/FreeFlightScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/art/BoundaryFence.h"
#include "content/art/Palette.h"
#include "content/missions/MissionSetup.h"
#include "content/ui/CameraRig.h"
#include "content/ui/DialogCanvas.h"
#include "content/ui/DriveHud.h"
#include "content/ui/GuiControlBuilder.h"
#include "content/world/CountrysideAmbience.h"
#include "content/world/DayNightCycle.h"
#include "content/world/DriveMusic.h"
#include "content/world/FarTrees.h"
#include "content/world/Landmarks.h"
#include "content/world/LivingScenery.h"
#include "content/world/MarkerTable.h"
#include "content/world/NightScenery.h"
#include "content/world/RoadNetwork.h"
#include "content/world/SignBoards.h"
#include "content/world/StarTable.h"
#include "content/world/TrafficSetup.h"
#include "content/world/Viewpoints.h"
#include "content/world/Water.h"
#include "content/world/WorldArt.h"
#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/trafficLights.h"
#include "game/core/Fps.h"
#include "game/flow/StartUp.h"
#include "game/player/SafetyNet.h"
#include "game/ui/Write.h"
#include "game/world/BillboardOne.h"

namespace content {

namespace world {

using hv::GameObject;
using hv::Vector3;

namespace {

GameObject* object(const std::string& name, GameObject* parent = nullptr) {
    return hv::createObject(name, parent ? &parent->transform() : nullptr);
}

hv::MeshRenderer* draw(GameObject& g, std::shared_ptr<hv::Mesh> mesh,
                       std::shared_ptr<hv::Material> mat) {
    g.addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g.addComponent<hv::MeshRenderer>();
    r->setSharedMaterial(std::move(mat));
    return r;
}

void solidBox(GameObject* parent, const char* name, const BoxSpec& b, int layer) {
    GameObject* g = object(name, parent);
    g->transform().setPosition(b.center);
    g->transform().setRotation(hv::Quaternion::euler(0, b.yawDeg, 0));
    g->addComponent<hv::BoxCollider>(b.size);
    g->setLayer(layer);
}

std::string chunkName(const char* prefix, int chunk) {
    return std::string(prefix) + "_" + std::to_string(ChunkGrid::cx(chunk)) + "_" +
           std::to_string(ChunkGrid::cz(chunk));
}

/// Start-up first, so the game state is filled (and the car spawned) before anything else
/// of the scene awakes.
void startUp() {
    object("StartUp")->addComponent<game::StartUp>()->initCAR = true;
}

void cameraAndSky() {
    GameObject* cam = object("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({kDefaultSpawnX, kDefaultSpawnY + 4, kDefaultSpawnZ - 9});
    cam->transform().lookAt({kDefaultSpawnX, kDefaultSpawnY + 1, kDefaultSpawnZ + 10});
    auto* camera = cam->addComponent<hv::Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 1500;
    camera->clearFlags = hv::CameraClearFlags::Skybox;
    camera->flareLayer = true;
    // The game's camera (with its zoom sound), control settings and HUD.
    addCameraRig(*cam);
    cam->addComponent<game::Write>();

    GameObject* sun = object("Sun");
    auto* light = sun->addComponent<hv::Light>();
    light->type = hv::LightType::Directional;
    light->shadows = true;
    GameObject* flare = object("SunFlare");
    auto* lf = flare->addComponent<hv::LensFlare>();
    lf->color = {1, 0.95f, 0.8f, 1};
    lf->brightness = 2.5f;
    auto* cycle = object("DayNight")->addComponent<DayNightCycle>();
    cycle->sun = light;
    cycle->sunFlare = flare;
    cycle->apply();
    // The countryside heard where the camera is, on a child so the camera's own sound stays
    // its first source.
    CountrysideAmbience::addTo(*object("Ambience", cam), cycle);
    DriveMusic::addTo(*object("DriveMusic", cam));
}

void terrain(const WorldModel& model, const WorldArt& art) {
    GameObject* t = object("Terrain");
    auto* collider = t->addComponent<hv::TerrainCollider>(model.terrain().field());
    collider->setCenter({-TerrainData::kSize / 2, 0, -TerrainData::kSize / 2});
    // Each level draws from where the finer one stops, by its patch's distance box, and hands
    // over to the coarser level by the box of the group it belongs to: a group is drawn whole
    // at one level or left to its finer patches. The ground is never left out in the fog: its
    // far hills stand against the sky.
    const std::vector<std::vector<TerrainPatch>>& levels = art.terrain.levels;
    for (size_t k = 0; k < levels.size(); ++k)
        for (const TerrainPatch& p : levels[k]) {
            hv::MeshRenderer* r = draw(*object(k == 0 ? "TerrainQuarter" : "TerrainPatch", t),
                                       p.mesh, art.materials.terrain);
            r->lodNear = kTerrainLods[k].from;
            // The rolling ground shades its own slopes by their light; within the sun's
            // shadow reach it has no hill to throw a shadow with, only its triangles to cost.
            r->castShadows = false;
            const bool coarsest = k + 1 == levels.size();
            if (!coarsest) r->lodFar = kTerrainLods[k + 1].from;
            r->lodBoxes = hv::Renderer::LodBoxes{
                p.range, coarsest ? p.range : art.terrain.patchOver(k + 1, p.qx, p.qz).range};
        }
    t->setLayerRecursively(kGroundLayer);
}

/// The guard rail around the world and the net below it.
void worldEdge(const WorldModel& model, const WorldArt& art) {
    art::FenceDef fence;
    fence.halfSize = kFenceHalf;
    fence.layer = kGroundLayer;
    fence.farFrom = kSceneryFarFrom;
    const TerrainData& ground = model.terrain();
    fence.groundAt = [&ground](float x, float z) { return ground.height(x, z); };
    art::buildBoundaryFence(fence, art.materials.scenery);

    const std::vector<float>& heights = ground.field()->heights;
    auto* net = object("SafetyNet")->addComponent<game::SafetyNet>();
    net->floorY = *std::min_element(heights.begin(), heights.end()) - kSafetyMargin;
    net->halfSize = kWorldHalf;
    net->respawnPoint = {kDefaultSpawnX, kDefaultSpawnY, kDefaultSpawnZ};
}

/// A road piece drawn from `near` up to the roads' switch distance and from `far`, on a child,
/// beyond it; the sun's shadow picture never reaches that far.
void twoLevels(GameObject& g, const char* farName, std::shared_ptr<hv::Mesh> near,
               std::shared_ptr<hv::Mesh> far, const std::shared_ptr<hv::Material>& mat,
               bool cullInFog) {
    hv::MeshRenderer* nearLevel = draw(g, std::move(near), mat);
    nearLevel->cullInFog = cullInFog;
    nearLevel->lodFar = kRoadFarFrom;
    hv::MeshRenderer* farLevel = draw(*object(farName, &g), std::move(far), mat);
    farLevel->cullInFog = cullInFog;
    farLevel->lodNear = kRoadFarFrom;
    farLevel->castShadows = false;
}

void roads(const WorldModel& model, const WorldArt& art) {
    GameObject* r = object(RoadNetwork::kObjectName);
    r->addComponent<RoadNetwork>()->graph = model.roadsShared();
    for (const RoadChunkMesh& c : art.roads.chunks) {
        GameObject* chunk = object(chunkName("RoadChunk", c.chunk), r);
        twoLevels(*chunk, "RoadChunkFar", c.render, c.far, art.materials.road, true);
        chunk->addComponent<hv::MeshCollider>(c.collision);
    }
    for (const BridgeGeometry& b : art.roads.bridges) {
        GameObject* bridge = object(b.name);
        twoLevels(*bridge, "BridgeFar", b.mesh, b.far, art.materials.scenery, false);
        for (const BoxSpec& k : b.kerbs)
            solidBox(bridge, "Kerb", k, kGroundLayer);
        for (const BoxSpec& p : b.piers)
            solidBox(bridge, "Pier", p, kGroundLayer);
        bridge->setLayerRecursively(kGroundLayer);
    }
    r->setLayerRecursively(kGroundLayer);
}

void scenery(const WorldArt& art) {
    // Each chunk in full near the camera and, from where its small props are a few pixels, as
    // its far level: the large pieces alone, in plainer shapes (both measured to one box).
    GameObject* s = object("Scenery");
    std::vector<GameObject*> chunks(static_cast<size_t>(ChunkGrid::kChunks * ChunkGrid::kChunks));
    for (const ChunkBatch::Piece& p : art.scenery) {
        GameObject* chunk = object(chunkName("Scenery", p.chunk), s);
        chunks[static_cast<size_t>(p.chunk)] = chunk;
        hv::MeshRenderer* full = draw(*chunk, p.mesh, art.materials.scenery);
        full->cullInFog = true;
        full->lodFar = kSceneryFarFrom;
        for (const ChunkBatch::Piece& f : art.farScenery) {
            if (f.chunk != p.chunk) continue;
            hv::MeshRenderer* far =
                draw(*object("FarScenery", chunk), f.mesh, art.materials.scenery);
            far->cullInFog = true;
            far->lodNear = kSceneryFarFrom;
        }
    }
    // The houses' details over the full chunks, a small cell at a time near the camera.
    for (const ChunkBatch::Piece& p : art.sceneryDetail) {
        GameObject* chunk =
            chunks[static_cast<size_t>(ChunkGrid::chunkOfCell(p.chunk, kSceneryDetailSplit))];
        hv::MeshRenderer* fine =
            draw(*object("SceneryDetail", chunk ? chunk : s), p.mesh, art.materials.scenery);
        fine->cullInFog = true;
        fine->lodFar = kSceneryDetailTo;
    }
    // Trees as models near the camera and as flat cards beyond, chunk by chunk; where a whole
    // block of chunks is far off, its cards merged in one.
    auto cardsOf = [&art](GameObject& parent, std::shared_ptr<hv::Mesh> mesh) {
        GameObject* cards = object("Cards", &parent);
        hv::MeshRenderer* r = draw(*cards, std::move(mesh), art.materials.treeCards);
        r->cullInFog = true;
        r->castShadows = false;
        return cards;
    };
    GameObject* blockRoot = object("TreeBlocks");
    std::vector<FarTrees*> blocks(static_cast<size_t>(ChunkGrid::kChunks * ChunkGrid::kChunks));
    auto blockOf = [&](int chunk) {
        FarTrees*& b =
            blocks[static_cast<size_t>(ChunkBatch::blockOf(chunk, WorldArt::kTreeBlock))];
        if (!b) b = object(chunkName("TreeBlock", chunk), blockRoot)->addComponent<FarTrees>();
        return b;
    };
    for (const ChunkBatch::Piece& b : art.treeCardBlocks)
        blockOf(b.chunk)->merged = cardsOf(blockOf(b.chunk)->gameObject(), b.mesh);
    GameObject* woods = object("Trees");
    for (const ChunkBatch::Piece& p : art.trees) {
        GameObject* g = object(chunkName("Trees", p.chunk), woods);
        GameObject* models = object("Models", g);
        draw(*models, p.mesh, art.materials.scenery)->cullInFog = true;
        auto* swap = g->addComponent<game::BillboardOne>();
        swap->theMesh = models;
        for (const ChunkBatch::Piece& f : art.farTrees)
            if (f.chunk == p.chunk) swap->theBB = cardsOf(*g, f.mesh);
        blockOf(p.chunk)->chunks.push_back({swap, p.mesh->bounds()});
    }
    GameObject* solids = object("Solids");
    for (const BoxSpec& b : art.solids)
        solidBox(solids, "Solid", b, 0);
    GameObject* trees = object("TreeTrunks");
    for (const auto& [chunk, list] : art.trunks) {
        GameObject* g = object(chunkName("Trunks", chunk), trees);
        for (const BoxSpec& b : list)
            g->addComponent<hv::BoxCollider>(b.size, b.center);
    }
    // Loose props that missions hide: each group is one object.
    for (const auto& [name, props] : art.propGroups) {
        GameObject* group = object(name);
        for (const PropPlacement& p : props) {
            GameObject* g = object("Prop", group);
            g->transform().setPosition(p.position);
            g->transform().setRotation(hv::Quaternion::euler(p.tilt.x, p.yawDeg, p.tilt.z));
            draw(*g, art.models->shared(p.model), art.materials.scenery)->cullInFog = true;
            const hv::Bounds b = art.models->get(p.model).bounds();
            g->addComponent<hv::BoxCollider>(b.size(), b.center);
        }
    }
}

/// Empty objects at the landmarks, for missions and tools to find them by name.
void landmarkAnchors(const WorldModel& model, const WorldArt& art) {
    GameObject* root = object("Landmarks");
    for (const Landmark& l : landmarks()) {
        if (hv::GameObject::find(l.name)) continue;  // a real object carries the name
        GameObject* g = object(l.name, root);
        Vec2 p = l.position;
        if (std::string_view(l.name) == "Bridge" && !art.roads.bridges.empty())
            p = flat(art.roads.bridges.front().center);
        g->transform().setPosition(model.onSurface(p.x, p.y));
        g->transform().setRotation(hv::Quaternion::euler(0, l.yawDeg, 0));
    }
}

/// A roadside point: `setback` beyond the asphalt on the right of the lane `spot` names.
Pose verge(const WorldModel& model, const RoadSpot& spot, float setback) {
    const Pose lane = snapToLane(model, spot);
    const RoadHit hit = model.roads().nearest(lane.position, 20);
    const RoadEdge& e = model.roads().edges()[static_cast<size_t>(hit.edge)];
    const Vector3 p = hit.point + rightOf(directionOf(lane.yaw)) * (e.halfWidth() + setback);
    return {model.onSurface(p.x, p.z), lane.yaw};
}

void radars(const WorldModel& model, const WorldArt& art) {
    struct Site {
        const char* name;
        RoadSpot spot;
    };
    const Site sites[] = {
        {"Radar1", {700, 1202, 90}}, {"Radar2", {300, -650, 270}}, {"Radar3", {200, 60, 0}}};
    for (const Site& s : sites) {
        const Pose pose = verge(model, s.spot, 2.5f);
        GameObject* radar = object(s.name);
        radar->transform().setPosition(pose.position);
        // The lens looks back along the lane at the cars coming toward it.
        radar->transform().setRotation(hv::Quaternion::euler(0, pose.yaw, 0));
        draw(*radar, art.models->shared(art::Model::RadarPost), art.materials.scenery);
        radar->addComponent<hv::BoxCollider>(Vector3{0.8f, 3.8f, 1.0f}, Vector3{0, 1.9f, 0});
        GameObject* flash = object("Flash", radar);
        flash->transform().setLocalPosition({0, 3.5f, -0.6f});
        auto* f = flash->addComponent<hv::LensFlare>();
        f->brightness = 0;
        f->color = hv::Color::white();
    }
}

void trafficLightsAt(const WorldModel& model, const WorldArt& art) {
    const RoadGraph& g = model.roads();
    const int node = g.findNode("Village200_270");
    const Vector3 c = g.nodes()[static_cast<size_t>(node)].position;
    GameObject* root = object("TrafficLights");
    root->transform().setPosition(c);
    const float o = 7.5f;
    // Poles at the four corners; signal 1 governs the avenue (north-south), signal 2 the main
    // road (east-west). Each signal shows on the two poles its drivers see on their right.
    struct Head {
        Vector3 pole;
        float facing;  // yaw of the direction the lamps face
    };
    const Head signal1[] = {{{o, 0, -o}, 180}, {{-o, 0, o}, 0}};
    const Head signal2[] = {{{-o, 0, -o}, 270}, {{o, 0, o}, 90}};
    {
        hv::MeshBuilder poles;
        for (const Vector3& p :
             {Vector3{o, 0, -o}, Vector3{-o, 0, o}, Vector3{-o, 0, -o}, Vector3{o, 0, o}})
            poles.addMesh(art.models->get(art::Model::TrafficPole),
                          hv::Matrix4::trs(p, {}, Vector3::one()));
        draw(*object("Poles", root), poles.build("TrafficPoles"), art.materials.scenery);
        for (const Vector3& p :
             {Vector3{o, 0, -o}, Vector3{-o, 0, o}, Vector3{-o, 0, -o}, Vector3{o, 0, o}})
            solidBox(root, "PoleCollider", {c + p + Vector3{0, 2, 0}, {0.3f, 4, 0.3f}, 0}, 0);
    }
    auto lamp = [&](const char* name, const Head* heads, float height, float radius,
                    std::shared_ptr<hv::Material> mat) {
        hv::MeshBuilder mb;
        for (int i = 0; i < 2; ++i) {
            const hv::Quaternion face = hv::Quaternion::euler(0, heads[i].facing, 0);
            const Vector3 at = heads[i].pole + face * Vector3{0, height, 0.2f};
            // A disc facing along `facing`: the cylinder's axis turned from +y onto it.
            mb.setTransform(
                hv::Matrix4::trs(at, face * hv::Quaternion::euler(90, 0, 0), Vector3::one()));
            mb.addCylinder({}, radius, radius, 0.06f, 12, true);
        }
        GameObject* lampObj = object(name, root);
        draw(*lampObj, mb.build(name), std::move(mat));
        return lampObj;
    };
    auto* tl = root->addComponent<game::trafficLights>();
    const WorldMaterials& m = art.materials;
    tl->traffic1RED = lamp("traffic1RED", signal1, 4.55f, 0.17f, m.lampRed);
    tl->traffic1REDs = lamp("traffic1REDs", signal1, 4.55f, 0.3f, m.lampHalo);
    tl->traffic1YELLOW = lamp("traffic1YELLOW", signal1, 4.15f, 0.17f, m.lampYellow);
    tl->traffic1GREEN = lamp("traffic1GREEN", signal1, 3.75f, 0.17f, m.lampGreen);
    tl->traffic1GREENs = lamp("traffic1GREENs", signal1, 3.75f, 0.3f, m.lampHalo);
    tl->traffic2RED = lamp("traffic2RED", signal2, 4.55f, 0.17f, m.lampRed);
    tl->traffic2REDs = lamp("traffic2REDs", signal2, 4.55f, 0.3f, m.lampHalo);
    tl->traffic2YELLOW = lamp("traffic2YELLOW", signal2, 4.15f, 0.17f, m.lampYellow);
    tl->traffic2GREEN = lamp("traffic2GREEN", signal2, 3.75f, 0.17f, m.lampGreen);
    tl->traffic2GREENs = lamp("traffic2GREENs", signal2, 3.75f, 0.3f, m.lampHalo);
    // Pedestrian signals face along the zebra crossings of the road they let people cross.
    const Head walk1[] = {{{o, 0, -o}, 270}, {{-o, 0, o}, 90}};
    const Head walk2[] = {{{-o, 0, -o}, 0}, {{o, 0, o}, 180}};
    tl->traffic1DUDE = lamp("traffic1DUDE", walk1, 2.4f, 0.28f, m.pedestrian);
    tl->traffic2DUDE = lamp("traffic2DUDE", walk2, 2.4f, 0.28f, m.pedestrian);
    tl->darkTexture = m.lampDark;
    tl->lightsTexture = m.lampLit;
    tl->redDudeTex = m.standing;
    tl->greenDudeTex = m.walking;
    tl->changeInterval = 24;
}

/// Distance (at level-of-detail bias 1) within which a marker's ring is drawn. The ring lies
/// flat, 8 units across: from the hilltop's 45 units up it is under a pixel high of 720 lines
/// past some 470 units, and from a car much sooner. The default quality leaves it out past 500
/// units, full quality where the fog ends; unlit, the fog would not hide it.
constexpr float kMarkerRingDistance = 1250;

void markers(const WorldArt& art) {
    GameObject* missions = object("Missions");
    for (const ResolvedMarker& r : art.markers) {
        GameObject* mk = object("Mission" + std::to_string(r.placement->ID), missions);
        mk->transform().setPosition(r.marker.position);
        mk->transform().setRotation(hv::Quaternion::euler(0, r.marker.yaw, 0));
        auto* trigger = mk->addComponent<hv::BoxCollider>(
            Vector3{kMarkerTriggerSize[0], kMarkerTriggerSize[1], kMarkerTriggerSize[2]},
            Vector3{0, kMarkerTriggerSize[1] / 2, 0});
        trigger->setIsTrigger(true);
        GameObject* ring = object("Ring", mk);
        ring->transform().setLocalPosition({0, 0.12f, 0});
        draw(*ring, art.models->shared(art::Model::MarkerRing), art.materials.marker)->lodFar =
            kMarkerRingDistance;
        for (auto [name, pose] :
             {std::pair{"SpawnStart", r.spawnStart}, std::pair{"ReSpawn", r.reSpawn}}) {
            GameObject* p = object(name, mk);
            p->transform().setPosition(pose.position);
            p->transform().setRotation(hv::Quaternion::euler(0, pose.yaw, 0));
        }
    }
}

void stars(const WorldModel& model, const WorldArt& art) {
    GameObject* main = object("MainStars");
    for (const StarPlacement& s : starTable()) {
        GameObject* star = object("BonusStar" + std::to_string(s.ID), main);
        star->transform().setPosition(model.onSurface(s.position.x, s.position.y) +
                                      Vector3{0, s.lift, 0});
        star->addComponent<hv::SphereCollider>(2.5f)->setIsTrigger(true);
        GameObject* shape = object("Shape", star);
        shape->transform().setLocalScale({1.2f, 1.2f, 1.2f});
        draw(*shape, art.models->shared(art::Model::Star), art.materials.star);
    }
}

/// The shadow and water-effect quads that follow the car, and the world-limit sign.
void carEffectsAndLimit(const WorldArt& art) {
    GameObject* shadow = object("OmbrePlane");
    draw(*shadow, hv::MeshBuilder::plane({5, 5}), art.materials.shadow);
    // Out of sight below the ground until the car's shadow component lays it under the car.
    shadow->transform().setPosition({kDefaultSpawnX, -50, kDefaultSpawnZ});
    GameObject* ripple = object("WatterPlane");
    draw(*ripple, hv::MeshBuilder::plane({7, 7}), art.materials.ripple);
    ripple->transform().setPosition({kDefaultSpawnX, -50, kDefaultSpawnZ});

    GameObject* limit = object("WorldLimit");
    GameObject* sign = object("LimitSign", limit);
    hv::MeshBuilder walls;
    const float h = 60, L = kPlayableHalf;
    walls.addBox({0, 20, L}, {2 * L, h, 0.5f});
    walls.addBox({0, 20, -L}, {2 * L, h, 0.5f});
    walls.addBox({L, 20, 0}, {0.5f, h, 2 * L});
    walls.addBox({-L, 20, 0}, {0.5f, h, 2 * L});
    draw(*sign, walls.build("LimitWalls"), art.materials.limit);
    // Shown only while the car is outside the playable square.
    sign->setActive(false);
}

/// Holders that the game's own builders and components fill; the traffic on its container.
void holders(const WorldModel& model) {
    buildTraffic(model, *object("TrafficCarsContainer"));
    // The frame-rate monitor: the low frame-rate flags follow the frames really drawn here.
    object("Fps")->addComponent<game::Fps>();
}

/// The game's systems on the holders: the dialogs first (the controls' pause button needs
/// "PauseBox" active), then the driving controls with the map, then the missions' components,
/// then the dashboard with its trip saver on the dialog canvas.
void attachGameSystems() {
    hv::GameObject* canvas = buildDialogCanvas();
    GuiControlOptions controls;
    controls.gamead = hv::GameObject::find("GameAd");
    controls.decorateMapButton = addMap;
    buildGuiControl(controls);
    addMissionComponents();
    buildDashboard(*canvas);
}

/// The world's fixed pieces (the ground, the guard rail, the roads and bridges, the scenery's
/// batches and the trees) are culled from a copy of their boxes: they are most of what the
/// scene holds and none of them moves. Their levels and stand-ins swap by being enabled and
/// disabled, which takes a fresh copy.
void holdStill(const WorldArt& art) {
    std::vector<std::string> roots{"Terrain",    RoadNetwork::kObjectName, "Scenery", "Trees",
                                   "TreeBlocks", "BoundaryFence"};
    for (const BridgeGeometry& b : art.roads.bridges)
        roots.push_back(b.name);
    for (const std::string& name : roots)
        if (GameObject* root = GameObject::find(name))
            for (hv::MeshRenderer* r : root->getComponentsInChildren<hv::MeshRenderer>(true))
                r->isStatic = true;
}

}  // namespace

void buildFreeFlight() {
    hv::Engine& engine = hv::Engine::get();
    // The sounds and pictures the world's objects ask for one by one are made together on
    // other cores while the world itself is built here.
    engine.resources().startPreparing();
    const auto model = WorldModel::get(engine);
    const auto art = WorldArt::get(engine);
    startUp();
    cameraAndSky();
    terrain(*model, *art);
    worldEdge(*model, *art);
    roads(*model, *art);
    GameObject* water = object("Water");
    buildWater(*model, *art, water->transform());
    scenery(*art);
    holdStill(*art);
    buildLivingScenery(*model, *art);
    buildNightScenery(*art);
    buildSignBoards(*art);
    radars(*model, *art);
    trafficLightsAt(*model, *art);
    markers(*art);
    stars(*model, *art);
    carEffectsAndLimit(*art);
    holders(*model);
    landmarkAnchors(*model, *art);
    attachGameSystems();
    const WorldStart& start = WorldStart::of(engine);
    if (start.viewpoint || start.hour) {
        auto* pose = object("WorldStart")->addComponent<WorldStartPose>();
        pose->viewpoint = start.viewpoint;
        pose->hour = start.hour;
    }
}

}  // namespace world

void registerWorld(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerAsset(world::WorldModel::kAssetPath,
                      [] { return std::make_shared<world::WorldModel>(); });
    res.registerAsset(world::WorldArt::kAssetPath, [&engine] {
        return std::make_shared<world::WorldArt>(*world::WorldModel::get(engine));
    });
    res.registerAsset(world::kMapAsset, [&engine] {
        return std::static_pointer_cast<hv::Asset>(world::WorldArt::get(engine)->map);
    });
    world::CountrysideAmbience::registerClips(res);
    engine.scenes().registerScene(world::kSceneName, [] { world::buildFreeFlight(); });
}

}  // namespace content
