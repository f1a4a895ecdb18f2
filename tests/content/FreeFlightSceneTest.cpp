/*
 * Checks the free flight scene as the game runs it: the objects looked up by name, the mission
 * markers, ground, water, traffic lights, drawing distances and what may move. Most tests read the
 * loaded scene through lookups and downward rays on the ground layer, with the two static helpers
 * of the suite doing the repeated part. A few also advance the world through h(), to let bodies
 * fall, traffic drive or a reload settle. The test that adds bodies of its own destroys them and
 * steps once more before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/scenes/FreeFlightScene.h"
#include "content/world/MarkerTable.h"
#include "content/world/RoadNetwork.h"
#include "content/world/WorldArt.h"
#include "content/world/WorldBounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "game/ai/trafficLights.h"
#include "game/flow/StartUp.h"
#include "game/player/CameraMove.h"
#include "game/player/ControlSettings.h"
#include "game/player/WaterTop.h"
#include "game/world/RiverTool.h"

namespace {

using namespace content::world;
using hv::Vector3;
using worldtest::anyObject;

class FreeFlightScene : public worldtest::SceneSuite {
protected:
    static hv::PhysicsWorld& phys() { return *hv::physics(); }
    /// Ground (layer 9) below p within `reach`; false when nothing is hit.
    static bool groundBelow(Vector3 p, float reach, hv::RaycastHit& hit) {
        // The ray starts 1.5 units above p so that a point lying on the ground, or slightly under
        // it, still gets a hit. The added length makes up for that: with a reach of 3 it runs from
        // p.y + 1.5 down to p.y - 3. Triggers are ignored, so only solid colliders count as
        // ground.
        return phys().raycast(p + Vector3{0, 1.5f, 0}, Vector3::down(), reach + 1.5f,
                              hv::layers::mask(kGroundLayer), hit, hv::QueryTriggers::Ignore);
    }
    // Passes a null parent through as null, so a lookup that failed can be handed straight in and
    // the caller has one result to test. The name may also be a path with slashes, as in
    // Label/LabelPlate.
    static hv::GameObject* child(hv::GameObject* parent, const char* name) {
        hv::Transform* t = parent ? parent->transform().find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(FreeFlightScene, IsTheDefaultSceneWithoutAMenu) {
    // The default is checked only when no Menu scene is registered.
    if (!engine().scenes().hasScene("Menu")) {
        EXPECT_EQ(content::defaultScene(engine()), "FreeFlight");
    }
    // The lower-case spelling has to find the scene as well.
    EXPECT_TRUE(engine().scenes().hasScene("freeflight"));
}

TEST_F(FreeFlightScene, NamedObjectsTheGameLooksUpAreThere) {
    // These go through find, so they must be active and not merely present; the objects that may
    // be hidden are fetched with anyObject further down.
    for (
        const char* name :
        {"Main Camera", "GuiControl",  "Missions",    "MainStars",           "TrafficCarsContainer",
         "Fps",         "OmbrePlane",  "WatterPlane", "WorldLimit",          "Roads",
         "Radar1",      "Radar2",      "Radar3",      "TrafficLights",       "Bridge",
         "Terrain",     "ParkingCars", "ApronPlanes", "ChurchSquareBenches", "Church",
         "Temple",      "Farm",        "Airfield",    "CrashSite",           "AccidentSite",
         "ParkingLot",  "SheepPen"})
        EXPECT_NE(hv::GameObject::find(name), nullptr) << name;
    // The game loop hides the on-screen controls off touch screens, so look past activity.
    EXPECT_NE(child(anyObject("GuiControl"), "AllControls"), nullptr);
    // The dialog canvas puts itself away until a dialog opens.
    ASSERT_NE(anyObject("Canvas"), nullptr);
    for (const char* box : {"PauseBox", "LoadingMissionBox", "WinBox", "LostBox"})
        EXPECT_NE(child(anyObject("Canvas"), box), nullptr) << box;
    EXPECT_NE(anyObject("IASAdvertWinLost"), nullptr);
    // The world-limit sign waits, hidden, under its holder.
    hv::GameObject* sign = child(anyObject("WorldLimit"), "LimitSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeSelf());

    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    EXPECT_EQ(cam->tag, "MainCamera");
    ASSERT_NE(cam->getComponent<hv::Camera>(), nullptr);
    EXPECT_TRUE(cam->getComponent<hv::Camera>()->flareLayer);
    EXPECT_NE(cam->getComponent<hv::AudioListener>(), nullptr);

    const game::StartUp* startUp = hv::findObjectOfType<game::StartUp>();
    ASSERT_NE(startUp, nullptr);
    EXPECT_TRUE(startUp->initCAR);
    ASSERT_NE(RoadNetwork::find(), nullptr);
    EXPECT_GT(RoadNetwork::find()->edges().size(), 40u);
}

TEST_F(FreeFlightScene, TheCameraSoundsTheFreeViewsZoomFromItsFirstSource) {
    // The camera's controller plays the first source it finds: the countryside's beds and the
    // music hang on children of the camera so that it is the zoom.
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    ASSERT_NE(cam, nullptr);
    const auto* zoom = cam->getComponent<hv::AudioSource>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_NE(zoom->clip(), nullptr);
    // Compares pointers, so loading the same path again must give back the very clip the camera
    // already holds.
    EXPECT_EQ(zoom->clip(), engine().resources().load<hv::AudioClip>("sound/camera-zoom"));
    EXPECT_FALSE(zoom->loop);
    EXPECT_FALSE(zoom->isPlaying()) << "it sounds only as the view zooms";
    EXPECT_NE(cam->getComponent<game::CameraMove>(), nullptr);
    EXPECT_NE(cam->getComponent<game::ControlSettings>(), nullptr);
}

TEST_F(FreeFlightScene, MarkersStandInOrderWithTheirPointsOnTheGround) {
    hv::GameObject* missions = hv::GameObject::find("Missions");
    ASSERT_NE(missions, nullptr);
    // Stops the test on a wrong count, since the loop below reads children 0 to 24 by index.
    ASSERT_EQ(missions->transform().childCount(), 25u);
    const auto& table = markerTable();
    for (size_t i = 0; i < 25; ++i) {
        hv::GameObject* m = &missions->transform().child(i).gameObject();
        // The order of the children must match the rows of the marker table: child i belongs to
        // row i.
        EXPECT_EQ(m->name, "Mission" + std::to_string(table[i].ID));
        const auto* trigger = m->getComponent<hv::BoxCollider>();
        ASSERT_NE(trigger, nullptr) << m->name;
        EXPECT_TRUE(trigger->isTrigger());
        for (const char* point : {"SpawnStart", "ReSpawn"}) {
            hv::GameObject* p = child(m, point);
            ASSERT_NE(p, nullptr) << m->name << " " << point;
            const Vector3 pos = p->transform().position();
            hv::RaycastHit hit;
            // Ground has to lie between 1.5 units above the point and 3 units below it.
            ASSERT_TRUE(groundBelow(pos, 3, hit)) << m->name << " " << point;
            EXPECT_LE(std::fabs(hit.point.y - pos.y), 3) << m->name;
            EXPECT_LE(RoadNetwork::find()->distanceToRoad(pos), 3) << m->name;
            EXPECT_LE(std::fabs(pos.x), kPlayableHalf);
            EXPECT_LE(std::fabs(pos.z), kPlayableHalf);
        }
        // A slot of this list may be null; only the filled ones name an object that has to exist
        // in the scene.
        for (const char* hidden : table[i].HideObject_M) {
            if (hidden) {
                EXPECT_NE(hv::GameObject::find(hidden), nullptr) << hidden;
            }
        }
    }
}

/// The farthest distance straight above `r`'s bounds at which it is still drawn (to 0.1 units).
float drawnUpTo(const hv::RenderSystem& rs, const hv::MeshRenderer& r) {
    // Finds the limit by halving: the piece counts as drawn at lo and as not drawn at hi, and each
    // round moves one of them to the middle. From 5000 it takes 16 rounds to bring the gap down to
    // about 0.08. This relies on the piece vanishing once and staying gone as the distance grows.
    // A piece that is never drawn gives 0, and one drawn beyond 5000 gives a value just under
    // 5000.
    const hv::Bounds b = r.bounds();
    float lo = 0, hi = 5000;
    while (hi - lo > 0.1f) {
        // The conditional picks the variable that is assigned: lo when the piece is still drawn at
        // mid, hi when it is not. The viewpoint sits mid units above the top of the box, not above
        // its centre.
        const float mid = (lo + hi) * 0.5f;
        (rs.inDrawRange(r, b, {b.center.x, b.max().y + mid, b.center.z}) ? lo : hi) = mid;
    }
    return lo;
}

// At the default quality a marker's rating stars, its label's plate and its ring are drawn until
// they shrink to about a pixel of the 720 lines (the ring, lying flat, seen from the hilltop
// view's 45 units up); the stars and ring never past the fog's end, which does not hide them
// (they are unlit); the stars of every marker are one mesh.
TEST_F(FreeFlightScene, MarkersSignsAreDrawnUntilTheyShrinkToAPixel) {
    hv::RenderSystem& rs = hv::renderSystem();
    // The pixel limits below are stated for the default quality, so the test stops here if another
    // setting is in force.
    ASSERT_FLOAT_EQ(rs.quality().lodBias, hv::QualitySettings{}.lodBias);
    // Its field of view, in degrees, sets the size of a pixel. At 60 degrees, 2 * tan(30°) / 720
    // is about 0.0016 per unit of distance, so something 1 unit high covers one pixel at roughly
    // 624 units.
    const hv::Camera* cam = hv::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The size of a pixel per unit of distance.
    const float pixel = 2 * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180) / 720;
    const float fogEnd = rs.settings().fogEndDistance;
    hv::GameObject* missions = hv::GameObject::find("Missions");
    ASSERT_NE(missions, nullptr);
    const hv::Mesh* starShape = nullptr;
    int stars = 0;
    for (hv::GameObject* m : missions->transform().children()) {
        const hv::GameObject* ring = child(m, "Ring");
        ASSERT_NE(ring, nullptr) << m->name;
        const auto* ringLook = ring->getComponent<hv::MeshRenderer>();
        const float ringCut = drawnUpTo(rs, *ringLook);
        const float across = ringLook->bounds().size().x;
        // A flat ring seen from 45 units up looks flattened by 45 / distance, and dividing by the
        // size of a pixel at that distance gives its height in pixels. With a width of 10, a cut
        // at 500 and a pixel of 0.0016 per unit: 10 * 0.09 = 0.9, over 0.8, is about 1.1 pixels.
        const float ringHigh = across * (45 / ringCut) / (ringCut * pixel);
        EXPECT_GT(ringHigh, 0.6f) << m->name << " " << ringCut;
        EXPECT_LT(ringHigh, 1.5f) << m->name << " " << ringCut;
        EXPECT_LE(ringCut, fogEnd) << m->name;
        for (const char* name : {"Star1", "Star2", "Star3", "Label/LabelPlate"}) {
            const hv::GameObject* sign = child(m, name);
            ASSERT_NE(sign, nullptr) << m->name << " " << name;
            const auto* look = sign->getComponent<hv::MeshRenderer>();
            // The first letter tells the three stars from the label's plate, which is held to the
            // pixel limits but not to the fog's end.
            const bool star = name[0] == 'S';
            if (star) {
                // The first star met sets the mesh; each later one must point to the same object,
                // not just to an equal shape.
                if (!starShape) starShape = look->mesh();
                EXPECT_EQ(look->mesh(), starShape) << m->name << " " << name;
            }
            const float cut = drawnUpTo(rs, *look);
            // Each stands upright or faces the camera: its own height is its height on the screen.
            const float high = look->mesh()->bounds().size().y * look->transform().lossyScale().y;
            // Height over the size of a pixel at the cut: a sign 0.8 high that is cut at 500, with
            // 0.0016 per unit, comes to 1 pixel. Much less would mean drawing what can no longer
            // be seen, and much more a sign that vanishes while still visible.
            const float px = high / (cut * pixel);
            EXPECT_GT(px, 0.7f) << m->name << " " << name << " " << cut;
            EXPECT_LT(px, 1.5f) << m->name << " " << name << " " << cut;
            if (star) {
                EXPECT_LE(cut, fogEnd) << m->name;
                ++stars;
            }
        }
    }
    // 25 markers with three stars each; a lower number would mean that part of the loop was
    // skipped.
    EXPECT_EQ(stars, 75);
}

TEST_F(FreeFlightScene, DefaultSpawnHasRoadUnderIt) {
    hv::RaycastHit hit;
    // Starts from 10 units above the spawn with a reach of 20, so the ray ends 10 units below the
    // spawn height.
    ASSERT_TRUE(groundBelow({kDefaultSpawnX, kDefaultSpawnY + 10, kDefaultSpawnZ}, 20, hit));
    EXPECT_NEAR(hit.point.y, 37.5f, 1.0f);
    EXPECT_EQ(hit.collider->gameObject().layer(), kGroundLayer);
    // The asphalt, not the terrain under it, is what the wheels meet first.
    EXPECT_NE(hit.collider->gameObject().getComponentInParent<RoadNetwork>(), nullptr);
}

TEST_F(FreeFlightScene, TenStarsWaitAboveTheGround) {
    hv::GameObject* stars = hv::GameObject::find("MainStars");
    ASSERT_EQ(stars->transform().childCount(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        hv::GameObject* s = &stars->transform().child(i).gameObject();
        EXPECT_EQ(s->name, "BonusStar" + std::to_string(i + 1));
        ASSERT_NE(s->getComponent<hv::SphereCollider>(), nullptr);
        EXPECT_TRUE(s->getComponent<hv::SphereCollider>()->isTrigger());
        hv::RaycastHit hit;
        // The ground may be at most 4 units under the star's centre.
        EXPECT_TRUE(groundBelow(s->transform().position(), 4, hit)) << s->name;
    }
}

TEST_F(FreeFlightScene, WaterVolumesAreTriggersOnTheWaterLayer) {
    int volumes = 0, rivers = 0;
    // Walks all components of the world and picks out the two kinds by cast, so volumes and rivers
    // are found wherever they hang in the hierarchy.
    for (hv::Component* c : engine().world().components()) {
        if (auto* w = dynamic_cast<game::WaterTop*>(c)) {
            ++volumes;
            EXPECT_EQ(w->gameObject().layer(), kWaterLayer);
            std::vector<hv::Collider*> colliders;
            w->gameObject().getComponents(colliders);
            ASSERT_FALSE(colliders.empty());
            // A volume may carry several colliders, and a single solid one would stop a body at
            // the surface instead of letting it sink.
            for (hv::Collider* col : colliders)
                EXPECT_TRUE(col->isTrigger());
        }
        if (auto* r = dynamic_cast<game::RiverTool*>(c)) {
            ++rivers;
            ASSERT_TRUE(r->mesh);
            EXPECT_GT(r->mesh->vertexCount(), 100u);
            // Pointer comparison again: the rivers must use the shared water material, not a copy
            // of it.
            EXPECT_EQ(r->mat, WorldArt::get(engine())->materials.water);
            EXPECT_FALSE(r->UpdateMesh);
        }
    }
    EXPECT_GT(volumes, 20);
    EXPECT_EQ(rivers, 3);
    EXPECT_NE(hv::GameObject::find("River1"), nullptr);
}

/// Counts the water volumes a falling body enters.
class WaterProbe : public hv::Component {
public:
    // Goes up once for each trigger entered on the water layer, so a body that passes through two
    // overlapping volumes counts 2. That is why the test asks for at least 1 and not for exactly
    // 1.
    int entered = 0;
    void onTriggerEnter(hv::Collider& other) override {
        if (other.gameObject().layer() == kWaterLayer) ++entered;
    }
};

TEST_F(FreeFlightScene, ABodyFallingIntoRiverOrLakeEntersTheWater) {
    const WorldModel& w = *WorldModel::get(engine());
    const auto& river = w.water().centreLine(1);
    // The middle point of the centre line, well away from both ends of the river.
    const Vector3 inRiver = river[river.size() / 2];
    const Vec2 lake = w.water().lake().center;
    std::vector<WaterProbe*> probes;
    // The lake point is 50 units from the centre (40 and 30 along the axes). Only x and z of these
    // points are used; the height is set below.
    for (Vector3 at : {inRiver, Vector3{lake.x + 40, 0, lake.y - 30}}) {
        hv::GameObject* ball = hv::createObject("Ball");
        // Starts 6 units above the water level, outside the volume, so that the fall itself causes
        // the enter event.
        ball->transform().setPosition({at.x, kWaterLevel + 6, at.z});
        ball->addComponent<hv::Rigidbody>()->setMass(50);
        ball->addComponent<hv::SphereCollider>(0.6f);
        probes.push_back(ball->addComponent<WaterProbe>());
    }
    // Under ordinary gravity a fall of 6 units takes about 1.1 seconds, which leaves more than a
    // second for sinking below the surface.
    h().runFor(2.5f);
    for (WaterProbe* p : probes) {
        EXPECT_GE(p->entered, 1);
        EXPECT_LT(p->transform().position().y, kWaterLevel);  // sank to the bed
        hv::destroy(&p->gameObject());
    }
    // Gives the engine a step to carry out the removals, so that the balls do not linger in the
    // world after the test.
    h().step();
}

TEST_F(FreeFlightScene, GroundAndRoadsAreOnTheGroundLayer) {
    hv::GameObject* terrain = hv::GameObject::find("Terrain");
    ASSERT_NE(terrain->getComponent<hv::TerrainCollider>(), nullptr);
    EXPECT_EQ(terrain->layer(), kGroundLayer);
    // 32 × 32 quarters of chunks and the coarser levels' patches over them.
    size_t patches = 0;
    // A level whose patches span s quarters needs (32 / s) squared of them: a span of 1 gives
    // 1024, a span of 2 adds 256. The levels are added up because all of their patches are direct
    // children of the terrain.
    for (const TerrainLod& l : kTerrainLods)
        patches += static_cast<size_t>((32 / l.span) * (32 / l.span));
    EXPECT_EQ(terrain->transform().childCount(), patches);
    // Each piece of road needs its own collider on the ground layer, or rays limited to that layer
    // would go through the asphalt to the terrain.
    for (hv::GameObject* c : hv::GameObject::find("Roads")->transform().children()) {
        EXPECT_EQ(c->layer(), kGroundLayer);
        EXPECT_NE(c->getComponent<hv::MeshCollider>(), nullptr);
    }
    // A ray anywhere in the playable square meets the ground.
    for (Vec2 p : {Vec2{-1200, -1200}, Vec2{1240, 1240}, Vec2{0, 0}, Vec2{-400, 800}}) {
        hv::RaycastHit hit;
        EXPECT_TRUE(phys().raycast({p.x, 200, p.y}, Vector3::down(), 400,
                                   hv::layers::mask(kGroundLayer), hit, hv::QueryTriggers::Ignore));
    }
}

TEST_F(FreeFlightScene, TrafficLightsHaveEveryLampAndCycle) {
    auto* tl = hv::GameObject::find("TrafficLights")->getComponent<game::trafficLights>();
    ASSERT_NE(tl, nullptr);
    // Takes the addresses of the fields, so one loop can test every reference. An unset one stops
    // the test before the line that uses it.
    for (auto* r :
         {&tl->traffic1RED, &tl->traffic1REDs, &tl->traffic1YELLOW, &tl->traffic1GREEN,
          &tl->traffic1GREENs, &tl->traffic2RED, &tl->traffic2REDs, &tl->traffic2YELLOW,
          &tl->traffic2GREEN, &tl->traffic2GREENs, &tl->traffic1DUDE, &tl->traffic2DUDE}) {
        ASSERT_TRUE(*r);
        EXPECT_NE((*r)->getComponent<hv::MeshRenderer>(), nullptr);
    }
    EXPECT_GT(tl->cycleLength(), 0);
    // After the first frames signal 1 shows red and signal 2 green.
    EXPECT_EQ(tl->traffic1RED->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture(),
              tl->lightsTexture);
    EXPECT_EQ(tl->traffic2GREEN->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture(),
              tl->lightsTexture);
    // A lamp is told lit from dark by the texture on its material, not by whether its object is
    // active, so a red lamp that is off still has a renderer to read.
    EXPECT_EQ(tl->traffic2RED->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture(),
              tl->darkTexture);
}

TEST_F(FreeFlightScene, ReloadingReusesTheSharedWorldArt) {
    // Kept across the reload so that the new scene's art can be compared with it by pointer.
    const auto art = WorldArt::get(engine());
    ASSERT_TRUE(engine().loadSceneNow("FreeFlight"));
    h().step();
    EXPECT_EQ(WorldArt::get(engine()), art);
    hv::GameObject* chunk = &hv::GameObject::find("Terrain")->transform().child(0).gameObject();
    // The first child of the terrain must be the first patch of the finest list, levels[0][0], and
    // must use the shared mesh itself. Adding the patches in another order would break this check.
    EXPECT_EQ(chunk->getComponent<hv::MeshFilter>()->mesh, art->terrain.levels[0][0].mesh);
    EXPECT_EQ(hv::GameObject::find("Missions")->transform().childCount(), 25u);
}

// The pieces culled from a copy of their boxes must never move: with the traffic driving and
// the day going on, each keeps the box it had; the cars are not among them.
TEST_F(FreeFlightScene, FixedPiecesStayPutWhileTheWorldRuns) {
    std::vector<std::pair<hv::MeshRenderer*, hv::Bounds>> fixed;
    // The boxes are recorded before the world runs, together with their renderers, which must
    // outlive the 150 steps below.
    for (hv::MeshRenderer* r : hv::RenderSystem::find()->renderers())
        if (r->isStatic) fixed.emplace_back(r, r->bounds());
    // Looks at the first renderer found under each name, as a sample that the group was marked
    // static at all.
    for (const char* name : {"Terrain", "Roads", "Scenery", "Trees"})
        EXPECT_TRUE(
            hv::GameObject::find(name)->getComponentInChildren<hv::MeshRenderer>()->isStatic)
            << name;
    auto* cars = hv::GameObject::find("TrafficCarsContainer");
    ASSERT_GT(cars->transform().childCount(), 0u);
    // The argument true takes in inactive children too, so a hidden part of a car cannot slip
    // through marked as static.
    for (hv::MeshRenderer* r : cars->getComponentsInChildren<hv::MeshRenderer>(true))
        EXPECT_FALSE(r->isStatic) << r->gameObject().name;
    std::vector<Vector3> carsAt;
    for (hv::GameObject* c : cars->transform().children())
        carsAt.push_back(c->transform().position());
    h().step(150);
    size_t moved = 0;
    // Compares by child index, which holds only if no car is added, removed or reordered while the
    // world runs. A car counts as moved when it is more than 1 unit from where it was.
    for (size_t i = 0; i < carsAt.size(); ++i)
        moved += (cars->transform().child(i).position() - carsAt[i]).magnitude() > 1;
    EXPECT_GT(moved, 0u);  // the world did run
    for (const auto& [r, box] : fixed) {
        const hv::Bounds now = r->bounds();
        // Compared exactly, without a tolerance: a box copied once for culling is not refreshed,
        // so even a small drift would leave it wrong.
        EXPECT_EQ(now.center, box.center) << r->gameObject().name;
        EXPECT_EQ(now.extents, box.extents) << r->gameObject().name;
    }
}

}  // namespace
