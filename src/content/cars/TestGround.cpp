/*
 * Builds a flat driving sandbox as one scene: the registered callback creates the camera and sun,
 * then the ground, meadow, pond, wall, fence, safety net and start-up object. The builders pass
 * nothing to each other; the pit, the slabs around it and the meadow's seam fit because all derive
 * their edges from the constants in the testground namespace. Tile meshes are laid out in world
 * coordinates, while box and plane meshes are centred on their own object.
 */
#include "content/cars/TestGround.h"

#include <memory>

#include "content/art/BoundaryFence.h"
#include "content/ui/CameraRig.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/StartUp.h"
#include "game/player/SafetyNet.h"
#include "game/player/WaterTop.h"

namespace content {

namespace {

using hv::Color;
using hv::GameObject;
using hv::Vector3;
using namespace testground;

// The water trigger and its drawn surface use this layer; the slabs, meadow, pond floor, wall and
// fence use kGroundLayer.
constexpr int kWaterLayer = 4;
constexpr int kGroundLayer = 9;
// Tile edge in world units. The areas are whole multiples of it: the meadow, 400 by 1200, takes 20
// by 60 tiles.
constexpr float kCell = 20;

const Color kTileA{0.3f, 0.31f, 0.33f, 1};
const Color kTileB{0.36f, 0.37f, 0.39f, 1};
const Color kLine{0.92f, 0.92f, 0.88f, 1};
const Color kGrassA{0.3f, 0.5f, 0.2f, 1};
const Color kGrassB{0.35f, 0.56f, 0.23f, 1};
// Spacing of the meadow's height samples.
constexpr float kMeadowStep = 10;

// A world-space rectangle on the ground plane with x0 < x1 and z0 < z1; addTiles draws nothing for
// an empty or reversed one.
struct Area {
    float x0, z0, x1, z1;
};

std::shared_ptr<hv::Material> material(const char* name, Color c) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    return m;
}

void addModel(GameObject* g, std::shared_ptr<hv::Mesh> mesh, std::shared_ptr<hv::Material> m) {
    g->addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    g->addComponent<hv::MeshRenderer>()->setSharedMaterial(std::move(m));
}

// A checkerboard of 20-unit tiles, so speed and turning show against the ground.
void addTiles(hv::MeshBuilder& mb, const Area& a, Color light, Color dark) {
    // The 0.01 slack keeps a rounding error from adding a column past the edge. Tiles are not
    // clipped, so an area that is no whole number of tiles wide would be overhung.
    for (float x = a.x0; x < a.x1 - 0.01f; x += kCell) {
        for (float z = a.z0; z < a.z1 - 0.01f; z += kCell) {
            // Indices count from the corner of the whole square, not of the area, so the pattern
            // runs on across the slabs and into the meadow. At x = 167, z = 1222 they are 25 and
            // 31; the sum 56 is even and picks `dark`. They are never negative inside the square,
            // so the cast rounds down.
            const int ix = static_cast<int>((x - kCentre.x + kHalfSize) / kCell);
            const int iz = static_cast<int>((z - kCentre.z + kHalfSize) / kCell);
            mb.setColor(((ix + iz) & 1) ? light : dark);
            mb.addPlane({x + kCell * 0.5f, kGroundY, z + kCell * 0.5f}, {kCell, kCell});
        }
    }
}

// Collider and mesh both take `size` around the object's origin, so `centre` places the two
// together.
GameObject* solidBox(const char* name, Vector3 centre, Vector3 size, Color c, int layer) {
    GameObject* g = hv::createObject(name);
    g->transform().setPosition(centre);
    g->addComponent<hv::BoxCollider>(size);
    addModel(g, hv::MeshBuilder::box(size), material(name, c));
    g->setLayer(layer);
    return g;
}

// With the present constants the asphalt spans x -333 to 467 and z 602 to 1802, and the pit x 167
// to 207 and z 1222 to 1262. Two slabs run the full width on either side of the pit in z, and two
// fill the strip beside it.
void buildGround() {
    const float x0 = kCentre.x - kHalfSize, x1 = kMeadowWest;
    const float z0 = kCentre.z - kHalfSize, z1 = kCentre.z + kHalfSize;
    const float px0 = kPondCentre.x - kPondHalfSize, px1 = kPondCentre.x + kPondHalfSize;
    const float pz0 = kPondCentre.z - kPondHalfSize, pz1 = kPondCentre.z + kPondHalfSize;
    // Four slabs around the pond's pit.
    const Area areas[4] = {
        {x0, z0, x1, pz0}, {x0, pz1, x1, z1}, {x0, pz0, px0, pz1}, {px1, pz0, x1, pz1}};
    GameObject* ground = hv::createObject("Ground");
    // One mesh collects the tiles of all slabs and the dashes. The ground object stays at the
    // origin, so world coordinates serve as local ones.
    hv::MeshBuilder mb;
    for (const Area& a : areas) {
        addTiles(mb, a, kTileA, kTileB);
        GameObject* slab = hv::createObject("GroundSlab", &ground->transform());
        const Vector3 size{a.x1 - a.x0, 2, a.z1 - a.z0};
        // A slab 2 thick, centred 1 below kGroundY, has its top face exactly at the surface.
        slab->transform().setPosition({(a.x0 + a.x1) * 0.5f, kGroundY - 1, (a.z0 + a.z1) * 0.5f});
        slab->addComponent<hv::BoxCollider>(size);
    }
    // A dashed centre line along the spawn's heading (+z).
    mb.setColor(kLine);
    // Dashes 6 long every 12 units leave gaps of 6; the 0.01 lift keeps them from flickering
    // against the tiles.
    for (float z = z0 + 5; z < z1; z += 12)
        mb.addPlane({kCentre.x - 4, kGroundY + 0.01f, z}, {0.25f, 6});
    addModel(ground, mb.build("TestGround"), material("TestGroundTiles", Color::white()));
    // Must follow the loop, so that the slabs parented there get the layer too.
    ground->setLayerRecursively(kGroundLayer);
}

// Open ground as the world's terrain is: a height grid, so the wheels find grass under them.
void buildMeadow() {
    const Area a{kMeadowWest, kCentre.z - kHalfSize, kCentre.x + kHalfSize, kCentre.z + kHalfSize};
    auto field = std::make_shared<hv::Heightfield>();
    field->sizeX = a.x1 - a.x0;
    field->sizeZ = a.z1 - a.z0;
    // Samples sit on both edges, hence one more than the steps: 400 / 10 + 1 = 41 by 1200 / 10 + 1
    // = 121.
    field->samplesX = static_cast<int>(field->sizeX / kMeadowStep) + 1;
    field->samplesZ = static_cast<int>(field->sizeZ / kMeadowStep) + 1;
    field->heights.assign(static_cast<size_t>(field->samplesX * field->samplesZ), 0.f);
    GameObject* meadow = hv::createObject("Meadow");
    meadow->transform().setPosition({a.x0, kGroundY, a.z0});
    meadow->addComponent<hv::TerrainCollider>(std::move(field));
    hv::MeshBuilder mb;
    addTiles(mb, a, kGrassA, kGrassB);
    // The tiles are laid out in world coordinates; the grid's corner is the meadow's origin.
    GameObject* look = hv::createObject("MeadowGrass", &meadow->transform());
    look->transform().setPosition({});
    addModel(look, mb.build("Meadow"), material("MeadowGrass", Color::white()));
    meadow->setLayerRecursively(kGroundLayer);
}

void buildPond() {
    const float floorY = kGroundY - kPondDepth;
    const float side = kPondHalfSize * 2;
    // The floor's top is at 37.5 - 4 = 33.5; the box is centred half its thickness lower.
    solidBox("PondFloor", {kPondCentre.x, floorY - 0.5f, kPondCentre.z}, {side, 1, side},
             {0.4f, 0.36f, 0.28f, 1}, kGroundLayer);
    const float surface = kGroundY - kWaterBelowGround;
    GameObject* water = hv::createObject("Water");
    // The trigger fills the pit from the floor at 33.5 to the surface at 37, so it is 3.5 high and
    // centred at 35.25.
    water->transform().setPosition({kPondCentre.x, (floorY + surface) * 0.5f, kPondCentre.z});
    water->addComponent<hv::BoxCollider>(Vector3{side, surface - floorY, side})->setIsTrigger(true);
    water->addComponent<game::WaterTop>();
    water->setLayer(kWaterLayer);

    GameObject* look = hv::createObject("WaterSurface", &water->transform());
    look->transform().setPosition({kPondCentre.x, surface, kPondCentre.z});
    auto m = material("PondWater", {0.2f, 0.42f, 0.6f, 0.8f});
    m->setRenderMode(hv::RenderMode::Transparent);
    m->shader = "Water";
    addModel(look, hv::MeshBuilder::plane({side, side}), m);
    look->setLayer(kWaterLayer);
}

void buildCamera() {
    GameObject* cam = hv::createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition(kCentre + Vector3{0, 6, -10});
    auto* camera = cam->addComponent<hv::Camera>();
    camera->farClipPlane = 1500;
    addCameraRig(*cam);
}

}  // namespace

void registerTestGround(hv::Engine& engine) {
    engine.scenes().registerScene("TestGround", [] {
        buildCamera();
        GameObject* sun = hv::createObject("Sun");
        sun->transform().setEulerAngles({50, 30, 0});
        sun->addComponent<hv::Light>()->intensity = 1.1f;

        buildGround();
        buildMeadow();
        buildPond();
        // Centred 2 above the ground with a height of 4, the wall stands on the surface, 30 units
        // to the +x side of the spawn.
        solidBox("Wall", kCentre + Vector3{30, 2, 40}, {2, 4, 40}, {0.7f, 0.66f, 0.6f, 1},
                 kGroundLayer);

        // A guard rail just inside the ground's edge, and the net under the whole square.
        art::FenceDef fence;
        fence.centre = kCentre;
        fence.halfSize = kHalfSize - 2;
        fence.groundAt = [](float, float) { return kGroundY; };
        fence.layer = kGroundLayer;
        art::buildBoundaryFence(fence);
        auto* net = hv::createObject("SafetyNet")->addComponent<game::SafetyNet>();
        // At 13.5, 20 units under the pond's floor, so a car on the bottom of the pond is still
        // well above it.
        net->floorY = kGroundY - kPondDepth - 20;
        net->centre = kCentre;
        net->halfSize = kHalfSize;
        net->respawnPoint = kCentre + Vector3{0, 0.5f, 0};

        hv::createObject("GuiControl");
        hv::createObject("Missions");
        GameObject* startUp = hv::createObject("StartUp");
        startUp->addComponent<game::StartUp>()->initCAR = true;
    });
}

}  // namespace content
