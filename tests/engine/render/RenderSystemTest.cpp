#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"

namespace hv {
namespace {

template <class T>
bool listed(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class RenderSystemTest : public test::RenderTest {
protected:
    /// A camera at the origin looking down +z, far enough for every case's distances.
    Camera* farSightedCamera() {
        Camera* cam = createObject("Cam")->addComponent<Camera>();
        cam->farClipPlane = 1000;
        return cam;
    }
    /// A unit box drawn 100 units in front of that camera (its near face at 99.5).
    MeshRenderer* unitBoxAhead() {
        GameObject* box = createObject("Box");
        box->transform().setPosition({0, 0, 100});
        box->addComponent<MeshFilter>()->mesh = MeshBuilder::box(Vector3::one());
        return box->addComponent<MeshRenderer>();
    }
};

TEST_F(RenderSystemTest, ListsFollowActivationEnablingAndDestruction) {
    GameObject* car = createObject("Car");
    GameObject* body = createObject("Body", &car->transform());
    auto* renderer = body->addComponent<MeshRenderer>();
    auto* light = body->addComponent<Light>();
    auto* flare = body->addComponent<LensFlare>();
    auto* fx = body->addComponent<ParticleEmitter>();
    auto* anim = body->addComponent<Animation>();
    auto* text = body->addComponent<TextMesh>();
    auto* cam = car->addComponent<Camera>();

    auto all = [&] {
        return listed(rs.renderers(), renderer) + listed(rs.lights(), light) +
               listed(rs.flares(), flare) + listed(rs.emitters(), fx) +
               listed(rs.animations(), anim) + listed(rs.textMeshes(), text) +
               listed(rs.cameras(), cam);
    };
    EXPECT_EQ(all(), 7);
    car->setActive(false);  // the whole subtree leaves
    EXPECT_EQ(all(), 0);
    car->setActive(true);
    EXPECT_EQ(all(), 7);
    renderer->setEnabled(false);
    EXPECT_FALSE(listed(rs.renderers(), renderer));
    EXPECT_EQ(all(), 6);
    renderer->setEnabled(true);
    renderer->setEnabled(true);  // no double entry
    EXPECT_EQ(std::count(rs.renderers().begin(), rs.renderers().end(), renderer), 1);

    destroy(body);
    h.step();
    EXPECT_TRUE(rs.renderers().empty());
    EXPECT_TRUE(rs.flares().empty());
    EXPECT_EQ(rs.cameras().size(), 1u);
}

TEST_F(RenderSystemTest, SwapRemovalKeepsEveryOtherEntryReachable) {
    std::vector<MeshRenderer*> rs3;
    for (int i = 0; i < 5; ++i)
        rs3.push_back(createObject("R")->addComponent<MeshRenderer>());
    rs3[1]->setEnabled(false);
    rs3[4]->setEnabled(false);
    rs3[0]->setEnabled(false);
    ASSERT_EQ(rs.renderers().size(), 2u);
    EXPECT_TRUE(listed(rs.renderers(), rs3[2]));
    EXPECT_TRUE(listed(rs.renderers(), rs3[3]));
    rs3[3]->setEnabled(false);
    rs3[2]->setEnabled(false);
    EXPECT_TRUE(rs.renderers().empty());
}

TEST(RenderSystemInstallTest, InstallAdoptsComponentsEnabledBeforeIt) {
    test::Harness h;
    auto* r = createObject("Early")->addComponent<MeshRenderer>();
    GameObject* off = createObject("Off");
    off->setActive(false);
    auto* hidden = off->addComponent<Camera>();
    EXPECT_EQ(RenderSystem::find(), nullptr);

    RenderSystem& rs = RenderSystem::install(h.engine());
    EXPECT_EQ(&RenderSystem::install(h.engine()), &rs);
    EXPECT_EQ(rs.renderers(), std::vector<MeshRenderer*>{r});
    EXPECT_TRUE(rs.cameras().empty());
    off->setActive(true);
    EXPECT_EQ(rs.cameras(), std::vector<Camera*>{hidden});
    h.engine().world().clear();
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderTiesInEnableOrder) {
    auto cam = [&](const char* n, float depth) {
        auto* c = createObject(n)->addComponent<Camera>();
        c->depth = depth;
        return c;
    };
    Camera* hud = cam("Hud", 5);
    Camera* world = cam("World", -1);
    Camera* map = cam("Map", 5);
    Camera* sky = cam("Sky", -3);
    EXPECT_EQ(rs.camerasByDepth(), (std::vector<Camera*>{sky, world, hud, map}));
    hud->setEnabled(false);
    hud->setEnabled(true);  // re-enabled: now after the map
    EXPECT_EQ(rs.camerasByDepth(), (std::vector<Camera*>{sky, world, map, hud}));
}

TEST_F(RenderSystemTest, FlaresAreDrawnOnlyByCamerasWithTheFlareLayer) {
    auto* cam = createObject("Cam")->addComponent<Camera>();
    GameObject* beacon = createObject("Beacon");
    beacon->transform().setPosition({0, 0, 10});
    auto* flare = beacon->addComponent<LensFlare>();
    h.step();
    EXPECT_EQ(headless.lastFrame().at(0).flares, 1);
    cam->flareLayer = false;  // interior view
    h.step();
    EXPECT_EQ(headless.lastFrame().at(0).flares, 0);
    cam->flareLayer = true;
    flare->brightness = 0;
    h.step();
    EXPECT_EQ(headless.lastFrame().at(0).flares, 0);
}

TEST_F(RenderSystemTest, FramesCanBeReadBackAndTargetTexturesAreFilled) {
    auto* cam = createObject("Cam")->addComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
    auto* mapCam = createObject("MapCam")->addComponent<Camera>();
    mapCam->clearFlags = CameraClearFlags::SolidColor;
    mapCam->backgroundColor = {1, 0, 0, 1};
    mapCam->targetTexture = std::make_shared<Texture>(4, 4);
    const uint64_t v = mapCam->targetTexture->version();
    h.step();
    EXPECT_GT(mapCam->targetTexture->version(), v);
    EXPECT_EQ(mapCam->targetTexture->getPixel(3, 3), Color::red());

    Texture shot(8, 8, {0, 0, 0, 0});
    EXPECT_TRUE(rs.readPixels(0, 0, 4, 2, shot, 2, 1));
    EXPECT_EQ(shot.getPixel(2, 1), Color::green());
    EXPECT_EQ(shot.getPixel(5, 2), Color::green());
    EXPECT_EQ(shot.getPixel(6, 2), Color::clear());
    EXPECT_EQ(shot.getPixel(2, 3), Color::clear());
    EXPECT_FALSE(rs.readPixels(0, 0, 8, 8, shot, 1, 0)) << "block must fit the texture";
}

TEST_F(RenderSystemTest, SunAndQualityPresets) {
    EXPECT_EQ(rs.sun(), nullptr);
    auto* lamp = createObject("Lamp")->addComponent<Light>();
    lamp->type = LightType::Point;
    auto* sunLight = createObject("Sun")->addComponent<Light>();
    EXPECT_EQ(rs.sun(), sunLight);
    auto* moon = createObject("Moon")->addComponent<Light>();
    rs.settings().sun = moon;
    EXPECT_EQ(rs.sun(), moon);
    destroy(&moon->gameObject());
    h.step();
    EXPECT_EQ(rs.sun(), sunLight) << "a destroyed sun counts as none";

    QualitySettings& q = qualitySettings();
    EXPECT_EQ(q.levels.size(), q.names().size());
    q.setLevel(q.levels.size() - 1);
    EXPECT_EQ(q.levelIndex(), static_cast<int>(q.levels.size()) - 1);
    EXPECT_EQ(q.pixelLightCount, q.levels.back().pixelLightCount);
    q.pixelLightCount = 0;  // the game trims single values after choosing a preset
    q.setLevel(99);
    EXPECT_EQ(q.levelIndex(), static_cast<int>(q.levels.size()) - 1);
    EXPECT_EQ(q.pixelLightCount, q.levels.back().pixelLightCount);
    q.setLevel(1, true);
    EXPECT_EQ(q.name, "Fast");
    EXPECT_TRUE(q.expensiveChangesPending);
}

}  // namespace
// A unit box 100 units ahead of a camera that sees it, with the renderer's distances, the
// quality's lodBias and linear fog varied: drawn exactly inside [lodNear, lodFar) × lodBias and
// before the fog's end when it culls in fog. The box's near face is 99.5 units away.
TEST_F(RenderSystemTest, CullKeepsLevelsOfDetailInsideTheirDistancesAndDropsThemInFog) {
    struct Case {
        float lodNear, lodFar, bias;
        bool cullInFog, fog;
        float fogEnd;
        bool drawn;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0, inf, 1, false, false, 0, true},       // no limits
        {0, 99, 1, false, false, 0, false},       // stops short of the box
        {0, 100, 1, false, false, 0, true},       // reaches its near face
        {99.6f, inf, 1, false, false, 0, false},  // starts beyond it
        {99, inf, 1, false, false, 0, true},      // a coarser level takes it
        {0, 200, 0.4f, false, false, 0, false},   // low quality: 200 × 0.4 = 80
        {0, 200, 0.5f, false, false, 0, true},    // 200 × 0.5 = 100
        {150, inf, 0.5f, false, false, 0, true},  // 150 × 0.5 = 75: the coarse level sooner
        {0, inf, 1, true, true, 99, false},       // past the fog's end
        {0, inf, 1, true, true, 120, true},       // inside the fog
        {0, inf, 1, false, true, 99, true},       // the ground stays in the fog
        {0, inf, 1, true, false, 99, true},       // no fog, nothing culled for it
    };
    Camera* cam = farSightedCamera();
    MeshRenderer* r = unitBoxAhead();
    std::vector<MeshRenderer*> seen;
    for (const Case& c : cases) {
        r->lodNear = c.lodNear;
        r->lodFar = c.lodFar;
        r->cullInFog = c.cullInFog;
        rs.quality().lodBias = c.bias;
        rs.settings().fog = c.fog;
        rs.settings().fogMode = FogMode::Linear;
        rs.settings().fogEndDistance = c.fogEnd;
        rs.cull(*cam, seen);
        EXPECT_EQ(seen.size(), c.drawn ? 1u : 0u)
            << "near " << c.lodNear << " far " << c.lodFar << " bias " << c.bias << " fog " << c.fog
            << " end " << c.fogEnd;
    }
    rs.settings().fogMode = FogMode::Exponential;  // only linear fog has an end
    rs.settings().fog = true;
    r->cullInFog = true;
    r->lodFar = inf;
    rs.settings().fogEndDistance = 10;
    rs.cull(*cam, seen);
    EXPECT_EQ(seen.size(), 1u);
}

// A thing's fine parts and its coarse stand-in measure to the stand-in's bounds: a part off
// to one side of the whole (a wheel at a corner) swaps with the rest, wherever the camera is.
TEST_F(RenderSystemTest, PartsOfALevelGroupSwapAtTheGroupsDistance) {
    rs.settings().fog = false;
    rs.quality().lodBias = 1;
    GameObject* thing = createObject("Thing");
    thing->transform().setPosition({0, 0, 100});
    auto drawn = [](GameObject* g, Vector3 size) {
        g->addComponent<MeshFilter>()->mesh = MeshBuilder::box(size);
        return g->addComponent<MeshRenderer>();
    };
    // The whole is 10 units long; the part is a unit box at its far end.
    MeshRenderer* coarse = drawn(createObject("Coarse", &thing->transform()), {2, 2, 10});
    GameObject* partObject = createObject("Part", &thing->transform());
    partObject->transform().setLocalPosition({0, 0, 4.5f});
    MeshRenderer* part = drawn(partObject, Vector3::one());
    coarse->lodNear = 50;
    part->lodFar = 50;
    part->lodGroup = coarse;
    // Eyes straight behind the whole, `d` from its near face at z = 95 (the part's is at 104).
    for (float d : {1.f, 46.5f, 49.9f, 50.1f, 53.f, 200.f}) {
        const Vector3 eye{0, 0, 95 - d};
        const bool fine = rs.inDrawRange(*part, part->bounds(), eye);
        EXPECT_EQ(fine, d < 50) << d;
        EXPECT_NE(fine, rs.inDrawRange(*coarse, coarse->bounds(), eye)) << d;
    }
    // Without its group the part would measure to itself and leave a gap.
    part->lodGroup.reset();
    EXPECT_FALSE(rs.inDrawRange(*part, part->bounds(), {0, 0, 46.5f}));
    EXPECT_FALSE(rs.inDrawRange(*coarse, coarse->bounds(), {0, 0, 46.5f}));
}

// With its own range boxes a renderer measures lodNear to the near box and lodFar to the far
// one, wherever its mesh is: a piece of a merged group is drawn while it is far enough for its
// own level yet its group is near enough to want the finer one. The fog still reads bounds().
TEST_F(RenderSystemTest, RangeBoxesReplaceTheBoundsForTheLevelDistances) {
    struct Case {
        float nearBoxAt, farBoxAt;  // distance of each box's near face along +z
        float lodNear, lodFar;
        bool drawn;
    };
    const Case cases[] = {
        {50, 40, 45, 60, true},    // own box past lodNear, group's box inside lodFar
        {50, 40, 55, 60, false},   // own box still inside lodNear: a finer level's
        {50, 40, 45, 35, false},   // group's box past lodFar: the group's coarse level
        {50, 40, 45, 40, false},   // lodFar itself belongs to the coarser level
        {50, 40, 50, 41, true},    // lodNear itself belongs to this level
        {500, 400, 0, 401, true},  // the mesh's own distance (99.5) plays no part
    };
    Camera* cam = farSightedCamera();
    MeshRenderer* r = unitBoxAhead();
    rs.quality().lodBias = 1;
    auto boxAt = [](float d) { return Bounds::fromMinMax({-1, -1, d}, {1, 1, d + 2}); };
    std::vector<MeshRenderer*> seen;
    for (const Case& c : cases) {
        r->lodNear = c.lodNear;
        r->lodFar = c.lodFar;
        r->lodBoxes = Renderer::LodBoxes{boxAt(c.nearBoxAt), boxAt(c.farBoxAt)};
        rs.cull(*cam, seen);
        EXPECT_EQ(seen.size(), c.drawn ? 1u : 0u) << "boxes at " << c.nearBoxAt << "/" << c.farBoxAt
                                                  << " near " << c.lodNear << " far " << c.lodFar;
    }
    // Linear fog ending before the mesh drops it though its boxes are in range.
    r->lodNear = 0;
    r->lodFar = 100;
    r->lodBoxes = Renderer::LodBoxes{boxAt(10), boxAt(10)};
    r->cullInFog = true;
    rs.settings().fog = true;
    rs.settings().fogMode = FogMode::Linear;
    rs.settings().fogEndDistance = 90;
    rs.cull(*cam, seen);
    EXPECT_TRUE(seen.empty());
    rs.settings().fogEndDistance = 120;
    rs.cull(*cam, seen);
    EXPECT_EQ(seen.size(), 1u);
}

// A renderer that promises to stay put is culled from a copy of its box and settings; for
// every case it must be drawn, and cast, exactly when a moving twin at its place is.
TEST_F(RenderSystemTest, FixedRenderersAreCulledLikeMovingOnes) {
    struct Case {
        Vector3 at;
        float lodNear, lodFar;
        int layer;
        bool castShadows, grouped, drawn;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{0, 0, 100}, 0, inf, 0, true, false, true},     // in view
        {{0, 0, -100}, 0, inf, 0, true, false, false},   // behind the camera
        {{300, 0, 100}, 0, inf, 0, true, false, false},  // off to the side
        {{0, 0, 100}, 0, 50, 0, true, false, false},     // beyond its level
        {{0, 0, 100}, 120, inf, 0, true, false, false},  // nearer than its level
        {{0, 0, 100}, 0, inf, 3, true, false, false},    // on a layer the camera leaves out
        {{0, 0, 100}, 0, inf, 0, false, false, true},    // drawn but casting nothing
        {{0, 0, 100}, 0, 103, 0, true, true, false},     // its group (at 105.5) beyond the level
        {{0, 0, 100}, 0, 110, 0, true, true, true},      // its group within it
        {{0, 0, 900}, 0, inf, 0, true, false, false},    // past the fog's end
    };
    rs.quality().lodBias = 1;
    rs.settings().fog = true;
    rs.settings().fogMode = FogMode::Linear;
    rs.settings().fogEndDistance = 800;
    Camera* cam = farSightedCamera();
    cam->cullingMask = ~(1u << 3);
    cam->farClipPlane = 2000;
    const Frustum light(cam->viewProjectionMatrix());
    GameObject* group = createObject("Group");
    group->transform().setPosition({0, 0, 106});
    group->addComponent<MeshFilter>()->mesh = MeshBuilder::box(Vector3::one());
    auto* groupRenderer = group->addComponent<MeshRenderer>();
    groupRenderer->setEnabled(false);  // its bounds alone count
    std::vector<MeshRenderer*> seen, casting;
    for (const Case& c : cases) {
        MeshRenderer* twins[2];
        for (int fixed = 0; fixed < 2; ++fixed) {
            GameObject* g = createObject(fixed ? "Fixed" : "Moving");
            g->transform().setPosition(c.at);
            g->setLayer(c.layer);
            g->addComponent<MeshFilter>()->mesh = MeshBuilder::box(Vector3::one());
            MeshRenderer* r = twins[fixed] = g->addComponent<MeshRenderer>();
            r->lodNear = c.lodNear;
            r->lodFar = c.lodFar;
            r->castShadows = c.castShadows;
            r->cullInFog = true;
            if (c.grouped) r->lodGroup = groupRenderer;
            r->isStatic = fixed;
        }
        rs.cull(*cam, seen);
        rs.cullCasters(light, cam->transform().position(), cam->cullingMask, casting);
        for (MeshRenderer* r : twins) {
            EXPECT_EQ(listed(seen, r), c.drawn) << r->gameObject().name << " at " << c.at.z;
            EXPECT_EQ(listed(casting, r), c.drawn && c.castShadows)
                << r->gameObject().name << " at " << c.at.z;
            r->gameObject().setActive(false);
        }
    }
}

// The copy is taken once: a fixed renderer moved anyway is still culled where it was, until
// it is enabled again. The quality's lodBias and the fog stay live for it.
TEST_F(RenderSystemTest, AFixedRendererIsReadAgainWhenEnabledAgain) {
    rs.quality().lodBias = 1;
    rs.settings().fog = false;
    Camera* cam = farSightedCamera();
    MeshRenderer* r = unitBoxAhead();
    r->isStatic = true;
    r->lodFar = 150;
    std::vector<MeshRenderer*> seen;
    rs.cull(*cam, seen);
    ASSERT_EQ(seen.size(), 1u);
    rs.quality().lodBias = 0.5f;  // 75: the box at 99.5 is beyond its level now
    rs.cull(*cam, seen);
    EXPECT_TRUE(seen.empty());
    rs.quality().lodBias = 1;
    r->transform().setPosition({0, 0, -100});
    rs.cull(*cam, seen);
    EXPECT_EQ(seen.size(), 1u);
    r->setEnabled(false);
    r->setEnabled(true);
    rs.cull(*cam, seen);
    EXPECT_TRUE(seen.empty());
}

// Fixed and moving renderers leave the list in any order; each remaining one keeps its own
// copy (a copy left at another's index would cull it by someone else's box).
TEST_F(RenderSystemTest, UnlistingKeepsEachFixedRendererWithItsOwnCopy) {
    Camera* cam = farSightedCamera();
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 8; ++i) {
        GameObject* g = createObject("Piece");
        // Even ones ahead of the camera, odd ones behind it.
        g->transform().setPosition({0, 0, i % 2 ? -50.f - i : 50.f + i});
        g->addComponent<MeshFilter>()->mesh = MeshBuilder::box(Vector3::one());
        all.push_back(g->addComponent<MeshRenderer>());
        all.back()->isStatic = i != 5;
    }
    std::vector<MeshRenderer*> seen;
    rs.cull(*cam, seen);
    EXPECT_EQ(seen.size(), 4u);
    for (int gone : {0, 3, 5})
        destroy(&all[static_cast<size_t>(gone)]->gameObject());
    h.step();
    all[6]->setEnabled(false);
    rs.cull(*cam, seen);
    std::sort(seen.begin(), seen.end());
    std::vector<MeshRenderer*> ahead{all[2], all[4]};
    std::sort(ahead.begin(), ahead.end());
    EXPECT_EQ(seen, ahead);
    all[6]->setEnabled(true);
    rs.cull(*cam, seen);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(listed(seen, all[6]));
}

}  // namespace hv
