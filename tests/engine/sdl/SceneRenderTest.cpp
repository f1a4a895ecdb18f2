// The 3D renderer drawn for real and read back: colours, handedness, lighting, fog, cameras.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "DesktopFixture.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"

namespace hv::test {
namespace {

struct ShadowScene {
    Camera* cam;
    Light* light;
    MeshRenderer *ground, *caster;
};

class SceneRender : public DesktopTest {
protected:
    // Looking straight down from `eye` at a lit ground with a unit box above it (its top at
    // 1.5); the sun comes in at 45 degrees, so the box's shadow falls beside it toward +Z,
    // out to z = 2.
    ShadowScene shadowScene(Vector3 eye);

    // A dim ambient light, grey linear fog from 30 to 40 units and a sun of 0.6 shining along
    // `toward`.
    Light* foggyDay(Vector3 toward) {
        RenderSettings& s = renderSettings();
        s.ambientLight = {0.2f, 0.2f, 0.2f, 1};
        s.fog = true;
        s.fogMode = FogMode::Linear;
        s.fogStartDistance = 30;
        s.fogEndDistance = 40;
        s.fogColor = {0.5f, 0.5f, 0.5f, 1};
        GameObject* sun = createObject("Sun");
        sun->transform().setRotation(Quaternion::lookRotation(toward));
        Light* light = sun->addComponent<Light>();
        light->intensity = 0.6f;
        return light;
    }
};

struct Centroid {
    double x = 0, y = 0;
    int count = 0;
};

Centroid centroidOf(const Image& img, Color c, int tol = 3) {
    Centroid r;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (near(img.at(x, y), c, tol)) {
                r.x += x;
                r.y += y;
                ++r.count;
            }
    if (r.count) {
        r.x /= r.count;
        r.y /= r.count;
    }
    return r;
}

TEST_F(SceneRender, BoxColourAtTheCentreAndSkyAround) {
    camera();
    box({0, 0, 0}, Color::red());
    frames(2);
    Image img = backend().capture();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::red()));
    for (auto [x, y] :
         {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}})
        EXPECT_TRUE(near(img.at(x, y), kSky)) << x << "," << y;
}

TEST_F(SceneRender, PlusXShowsOnTheRightOfACameraLookingAlongZ) {
    camera({0, 0, -8});
    box({2, 0, 0}, Color::red());
    box({-2, 0, 0}, Color::blue());
    box({0, 2, 0}, Color::green());
    frames(2);
    Image img = backend().capture();
    Centroid red = centroidOf(img, Color::red()), blue = centroidOf(img, Color::blue());
    Centroid green = centroidOf(img, Color::green());
    ASSERT_GT(red.count, 50);
    ASSERT_GT(blue.count, 50);
    ASSERT_GT(green.count, 50);
    EXPECT_GT(red.x, kWidth / 2.0);
    EXPECT_LT(blue.x, kWidth / 2.0);
    // +Y is up: rows count from the top of the picture.
    EXPECT_LT(green.y, kHeight / 2.0);
}

TEST_F(SceneRender, SunLightsFacesTurnedTowardItOnly) {
    camera();
    renderSettings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    GameObject* sun = createObject("Sun");
    Light* light = sun->addComponent<Light>();
    light->color = Color::white();
    light->intensity = 0.6f;
    box({0, 0, 0}, Color::white(), {3, 3, 0.2f}, /*unlit=*/false);

    struct Case {
        Vector3 lightForward;
        float expected;
    };
    // Light travelling along +Z hits the face toward the camera (normal -Z) head on.
    for (Case c :
         {Case{{0, 0, 1}, 0.8f}, Case{{0, 0, -1}, 0.2f}, Case{{1, 0, 1}, 0.2f + 0.6f * 0.7071f}}) {
        sun->transform().setRotation(Quaternion::lookRotation(c.lightForward));
        frames(1);
        Image img = backend().capture();
        EXPECT_TRUE(
            near(img.at(kWidth / 2, kHeight / 2), Color{c.expected, c.expected, c.expected}, 4))
            << "light " << c.lightForward.x << "," << c.lightForward.z << " got "
            << int(img.at(kWidth / 2, kHeight / 2)[0]);
    }
}

ShadowScene SceneRender::shadowScene(Vector3 eye) {
    ShadowScene s{};
    s.cam = camera(eye);
    s.cam->transform().setRotation(Quaternion::euler(90, 0, 0));
    renderSettings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    GameObject* sun = createObject("Sun");
    sun->transform().setRotation(Quaternion::lookRotation({0, -1, 1}));
    s.light = sun->addComponent<Light>();
    s.light->intensity = 0.6f;
    s.light->shadows = true;
    s.ground = box({0, -0.05f, 0}, Color::white(), {20, 0.1f, 20}, /*unlit=*/false);
    s.caster = box({0, 1, 0}, Color::red(), {1, 1, 1}, false);
    qualitySettings().shadowDistance = 30;
    return s;
}

TEST_F(SceneRender, SunShadowsDarkenWhatLiesBehindCasters) {
    auto [cam, light, ground, caster] = shadowScene({0, 12, 0});

    auto at = [&](Vector3 world) {
        Image img = backend().capture();
        Vector3 p = cam->worldToScreenPoint(world);
        const uint8_t* px = img.at(int(p.x), kHeight - 1 - int(p.y));
        return int(px[0]);
    };
    const int lit = byteOf(0.2f + 0.6f * 0.7071f), dark = byteOf(0.2f);
    const Vector3 behind{0, 0, 1.4f}, aside{3, 0, 1.4f};
    frames(1);
    EXPECT_NEAR(at(behind), dark, 3) << "in the box's shadow";
    EXPECT_NEAR(at(aside), lit, 3);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case noShadow[] = {
        {"the light casts none", [&] { light->shadows = false; }},
        {"the box casts none", [&] { caster->castShadows = false; }},
        {"the ground takes none", [&] { ground->receiveShadows = false; }},
        {"the quality allows none", [&] { qualitySettings().shadowDistance = 0; }},
        {"it lies beyond the shadow distance", [&] { qualitySettings().shadowDistance = 5; }},
    };
    for (const Case& c : noShadow) {
        c.change();
        frames(1);
        EXPECT_NEAR(at(behind), lit, 3) << c.what;
        light->shadows = caster->castShadows = ground->receiveShadows = true;
        qualitySettings().shadowDistance = 30;
    }
}

TEST_F(SceneRender, SoftShadowsWidenTheEdgeAndKeepItsPlace) {
    // From close by over the side edge of the shadow (x = 0.5): a row of pixels across it goes
    // from dark to lit, with one tap in about a texel of the shadow picture, with soft shadows
    // over a few.
    Camera* cam = shadowScene({0.5f, 4, 1.6f}).cam;
    const int lit = byteOf(0.2f + 0.6f * 0.7071f), dark = byteOf(0.2f);

    struct Edge {
        float width = 0;   // metres of the row neither lit nor dark
        float middle = 0;  // world x where the row crosses half brightness
    };
    const float pxPerMetre = std::abs(cam->worldToScreenPoint({1.5f, 0, 1.6f}).x -
                                      cam->worldToScreenPoint({0.5f, 0, 1.6f}).x);
    auto edge = [&] {
        Image img = backend().capture();
        const int row = kHeight - 1 - int(cam->worldToScreenPoint({0.5f, 0, 1.6f}).y);
        const auto litSide = [&](int x) { return img.at(x, row)[0] >= (lit + dark) / 2; };
        Edge e;
        for (int x = 0; x < kWidth; ++x) {
            const int v = img.at(x, row)[0];
            if (v > dark + 6 && v < lit - 6) e.width += 1 / pxPerMetre;
            if (x > 0 && litSide(x) != litSide(x - 1))
                e.middle = cam->screenToWorldPoint({float(x), float(kHeight - 1 - row), 4}).x;
        }
        return e;
    };
    qualitySettings().softShadows = false;
    frames(1);
    const Edge hard = edge();
    qualitySettings().softShadows = true;
    frames(1);
    const Edge soft = edge();
    EXPECT_LT(hard.width, 0.15f);
    EXPECT_GT(soft.width, 2 * hard.width);
    // Still a shadow's edge, not a haze.
    EXPECT_LT(soft.width, 0.6f);
    EXPECT_NEAR(soft.middle, hard.middle, 0.05f);
    EXPECT_NEAR(hard.middle, 0.5f, 0.1f);
}

TEST_F(SceneRender, LinearFogHidesDistantMeshesAndSparesNearOnes) {
    camera();
    RenderSettings& s = renderSettings();
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 10;
    s.fogEndDistance = 20;
    s.fogColor = {0.5f, 0.5f, 0.5f, 1};
    MeshRenderer* far = box({2, 0, 40}, Color::red(), {8, 8, 1}, false);
    MeshRenderer* nearBox = box({-1, 0, 0}, Color::red(), {1, 1, 1}, false);
    frames(1);
    Image img = backend().capture();
    Vector3 farPx = Camera::main()->worldToScreenPoint(far->transform().position());
    Vector3 nearPx = Camera::main()->worldToScreenPoint(nearBox->transform().position());
    EXPECT_TRUE(near(img.at(int(farPx.x), kHeight - 1 - int(farPx.y)), s.fogColor));
    EXPECT_TRUE(near(img.at(int(nearPx.x), kHeight - 1 - int(nearPx.y)), Color::red()));
}

// Surfaces of different kinds take different shader programs: drawn in one frame, interleaved
// by distance, each keeps its own place, colour and shading, also where two share a material.
TEST_F(SceneRender, MixedSurfacesInOneFrameEachKeepTheirPlaceColourAndShading) {
    camera({0, 0, -10});
    foggyDay({0, 0, 1});
    const RenderSettings& s = renderSettings();

    auto material = [](Color c, bool unlit, RenderMode mode = RenderMode::Opaque) {
        auto m = std::make_shared<Material>("test");
        m->setColor(c);
        m->setUnlit(unlit);
        m->setRenderMode(mode);
        return m;
    };
    const auto litGrey = material(Color::white(), false);
    const auto unlitBlue = material(Color::blue(), true);
    const auto pictured = material(Color::white(), true);
    pictured->setMainTexture(std::make_shared<Texture>(2, 2, Color32{255, 128, 0, 255}));
    struct Case {
        const char* what;
        Vector3 at;
        std::shared_ptr<Material> look;
        bool normals;
        Color expected;
    };
    const Color lit{0.8f, 0.8f, 0.8f, 1};  // ambient plus the sun head on
    const Case cases[] = {
        {"unlit", {-3, 1.5f, 0}, unlitBlue, true, Color::blue()},
        {"lit by its normals", {-1, 1.5f, 0.1f}, litGrey, true, lit},
        {"the same unlit material again", {3, 1.5f, 0.2f}, unlitBlue, true, Color::blue()},
        // Drawn right after the box lit by its normals: another program, the same material.
        {"lit, no normals, shared material", {1, 1.5f, 0.15f}, litGrey, false, lit},
        {"cutout above its cutoff",
         {-3, -1.5f, 0.4f},
         material(Color::red(), false, RenderMode::Cutout),
         true,
         {0.8f, 0, 0, 1}},
        {"cutout below its cutoff",
         {-1, -1.5f, 0.5f},
         material({1, 0, 0, 0.3f}, false, RenderMode::Cutout),
         true,
         kSky},
        {"lit in the fog", {8, -6, 40}, litGrey, true, s.fogColor},
        {"unlit in the fog", {-8, -6, 40}, material(Color::green(), true), true, Color::green()},
        {"textured", {1, -1.5f, 0.6f}, pictured, true, {1, 128 / 255.f, 0, 1}},
    };
    for (const Case& c : cases) {
        MeshRenderer* r =
            box(c.at, Color::white(), c.at.z > 10 ? Vector3{4, 4, 1} : Vector3::one());
        r->setSharedMaterial(c.look);
        if (!c.normals) r->meshFilter()->mesh->setNormals({});
    }
    frames(2);
    Image img = backend().capture();
    for (const Case& c : cases) {
        const Vector3 px = Camera::main()->worldToScreenPoint(c.at);
        const uint8_t* got = img.at(int(px.x), kHeight - 1 - int(px.y));
        EXPECT_TRUE(near(got, c.expected, 4))
            << c.what << ": " << int(got[0]) << "," << int(got[1]) << "," << int(got[2]);
    }
}

// One long strip of ground reaches from the camera's feet through the sun's shadow picture and
// far into the fog: its near part takes the shadow, its far part the fog.
TEST_F(SceneRender, AMeshReachingThroughTheShadowsAndIntoTheFogTakesBothWhereTheyAre) {
    Camera* cam = camera({0, 3, -5});
    cam->transform().setRotation(Quaternion::euler(15, 0, 0));
    // Toward the camera: the box's shadow falls on the strip in front of it.
    foggyDay({0, -1, -1})->shadows = true;
    const RenderSettings& s = renderSettings();
    qualitySettings().shadowDistance = 15;
    box({0, -0.05f, 45}, Color::white(), {6, 0.1f, 100}, /*unlit=*/false);
    box({0, 0.5f, 1}, Color::red(), {1, 1, 1}, false);
    frames(2);
    Image img = backend().capture();
    auto at = [&](Vector3 world) {
        const Vector3 px = cam->worldToScreenPoint(world);
        return img.at(static_cast<int>(px.x), kHeight - 1 - static_cast<int>(px.y));
    };
    const int shaded = at({0, 0, 0})[0], lit = at({2.5f, 0, 0})[0];
    EXPECT_LT(shaded + 40, lit) << "the box's shadow on the strip";
    EXPECT_TRUE(near(at({0, 0, 80}), s.fogColor)) << int(at({0, 0, 80})[0]);
}

// Each camera's view reaches the programs it draws with, also those the camera before used.
TEST_F(SceneRender, TwoCamerasOfOneFrameDrawTheirOwnViews) {
    Camera* left = camera({-20, 0, -5});
    left->rect = {0, 0, 0.5f, 1};
    Camera* right = camera({20, 0, -5});
    right->rect = {0.5f, 0, 0.5f, 1};
    right->depth = 1;
    box({-20, 0, 0}, Color::red(), {2, 4, 1});
    box({20, 0, 0}, Color::blue(), {2, 4, 1});
    frames(1);
    Image img = backend().capture();
    EXPECT_TRUE(near(img.at(kWidth / 4, kHeight / 2), Color::red()));
    EXPECT_TRUE(near(img.at(3 * kWidth / 4, kHeight / 2), Color::blue()));
}

TEST_F(SceneRender, CamerasDrawByDepthIntoTheirViewports) {
    camera();
    box({0, 0, 0}, Color::red(), {10, 10, 1});
    Camera* overlay = camera({0, 0, -5});
    overlay->rect = {0.5f, 0, 0.5f, 1};
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = Color::blue();
    overlay->cullingMask = 0;  // sees nothing: its clear colour shows
    frames(1);
    Image img = backend().capture();
    EXPECT_TRUE(near(img.at(kWidth / 4, kHeight / 2), Color::red()));
    EXPECT_TRUE(near(img.at(3 * kWidth / 4, kHeight / 2), Color::blue()));

    // Lower depth draws later when the order flips: the full-screen camera now covers it.
    overlay->depth = -1;
    frames(1);
    img = backend().capture();
    EXPECT_TRUE(near(img.at(3 * kWidth / 4, kHeight / 2), Color::red()));
}

TEST_F(SceneRender, OrthographicCameraShowsTheSizeItIsGiven) {
    Camera* cam = camera({0, 0, -50});
    cam->orthographic = true;
    cam->orthographicSize = 2;  // four units from the bottom edge to the top
    box({0, 0, 0}, Color::red(), {8, 2, 1});
    frames(1);
    Image img = backend().capture();
    // The box covers the middle half of the height at any distance.
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 4 + 4), Color::red()));
    EXPECT_TRUE(near(img.at(kWidth / 2, 3 * kHeight / 4 - 4), Color::red()));
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 4 - 4), kSky));
    EXPECT_TRUE(near(img.at(kWidth / 2, 3 * kHeight / 4 + 4), kSky));
}

TEST_F(SceneRender, TransparentMeshesBlendOverOpaqueOnes) {
    camera();
    box({0, 0, 2}, Color::red(), {4, 4, 0.1f});
    MeshRenderer* glass = box({0, 0, 0}, {0, 0, 1, 0.5f}, {2, 2, 0.1f});
    glass->sharedMaterial()->setRenderMode(RenderMode::Transparent);
    frames(1);
    Image img = backend().capture();
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), {0.5f, 0, 0.5f}, 4));

    glass->sharedMaterial()->setRenderMode(RenderMode::Additive);
    frames(1);
    img = backend().capture();
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), {1, 0, 0.5f}, 4));
}

TEST_F(SceneRender, ATransparentTexturesAlphaShapesWhatItLaysOverTheGround) {
    camera();
    box({0, 0, 2}, Color::white(), {4, 4, 0.1f});
    // A dark spot fading to clear at its rim, as a blob shadow is drawn.
    auto spot = std::make_shared<Texture>(64, 64, Color32{0, 0, 0, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32;
            spot->setPixel(x, y, {0, 0, 0, std::max(0.f, 1 - std::sqrt(dx * dx + dy * dy))});
        }
    spot->setWrapMode(TextureWrapMode::Clamp);
    spot->apply();
    MeshRenderer* blob = box({0, 0, 0}, Color::white(), {3, 3, 0.01f}, /*unlit=*/false);
    blob->sharedMaterial()->setMainTexture(spot);
    blob->sharedMaterial()->setRenderMode(RenderMode::Transparent);
    frames(2);
    Image img = backend().capture();
    EXPECT_LT(img.at(kWidth / 2, kHeight / 2)[0], 40) << "dark in the middle";
    EXPECT_GT(img.at(kWidth / 2 + 56, kHeight / 2)[0], 200) << "clear toward its rim";
    EXPECT_GT(img.at(kWidth / 2 + 30, kHeight / 2)[0], img.at(kWidth / 2 + 10, kHeight / 2)[0])
        << "fading outward";
}

TEST_F(SceneRender, PointAndSpotLightsLightTheGroundWithinTheirReachOnly) {
    // Looking down on a wide dark floor in a black night.
    Camera* cam = camera({0, 10, 0});
    cam->transform().setRotation(Quaternion::euler(90, 0, 0));
    renderSettings().ambientLight = {0.05f, 0.05f, 0.05f, 1};
    box({0, -0.05f, 0}, Color::white(), {40, 0.1f, 40}, /*unlit=*/false);
    auto lamp = [&](LightType type, Vector3 at, Quaternion aim, float range) {
        GameObject* g = createObject("Lamp");
        g->transform().setPositionAndRotation(at, aim);
        Light* l = g->addComponent<Light>();
        l->type = type;
        l->range = range;
        l->intensity = 2;
        l->spotAngle = 40;
        return l;
    };
    // A spot 3 above the floor left of centre, pointing straight down: a pool of about 1.1 radius.
    lamp(LightType::Spot, {-2, 3, 0}, Quaternion::euler(90, 0, 0), 8);
    // A point light right of centre, reaching 2 units.
    lamp(LightType::Point, {2.5f, 1, 0}, Quaternion::identity(), 2);
    frames(2);
    Image img = backend().capture();
    auto at = [&](float x, float z) {
        const Vector3 s = cam->worldToScreenPoint({x, 0, z});
        return static_cast<int>(
            img.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y))[0]);
    };
    const int dark = at(0, 3);
    EXPECT_LT(dark, 30) << "unlit floor";
    EXPECT_GT(at(-2, 0), dark + 100) << "inside the spot's pool";
    EXPECT_LT(at(-2, 2), dark + 10) << "outside its cone";
    EXPECT_GT(at(2.5f, 0), dark + 60) << "under the point light";
    EXPECT_LT(at(2.5f, 2.5f), dark + 10) << "beyond its range";
    EXPECT_GT(at(2.5f, 0), at(2.5f, 1.2f)) << "fading with distance";
}

// A lamp over one end of a long strip lights that end though the strip's middle lies far out
// of its reach; a box beside the strip out of reach stays dark.
TEST_F(SceneRender, ALampLightsTheEndOfALongStripItReaches) {
    Camera* cam = camera({0, 14, 0});
    cam->transform().setRotation(Quaternion::euler(90, 0, 0));
    renderSettings().ambientLight = {0.05f, 0.05f, 0.05f, 1};
    box({8, -0.05f, 0}, Color::white(), {20, 0.1f, 2}, /*unlit=*/false);
    box({-6, -0.05f, 0}, Color::white(), {2, 0.1f, 2}, false);
    GameObject* g = createObject("Lamp");
    g->transform().setPosition({-1, 1, 0});
    Light* l = g->addComponent<Light>();
    l->type = LightType::Point;
    l->range = 3;
    l->intensity = 2;
    frames(2);
    Image img = backend().capture();
    auto at = [&](float x) {
        const Vector3 s = cam->worldToScreenPoint({x, 0, 0});
        return static_cast<int>(
            img.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y))[0]);
    };
    EXPECT_GT(at(-1.5f), at(9) + 60) << "the strip's end under the lamp";
    EXPECT_LT(at(-6), 30) << "out of reach";
}

TEST_F(SceneRender, MultisamplingOfTheQualityLevelSmoothsEdgesAndFramesStayReadable) {
    camera();
    MeshRenderer* r = box({0, 0, 0}, Color::red(), {2.5f, 2.5f, 0.1f});
    r->transform().setRotation(Quaternion::euler(0, 0, 27));
    // Pixels neither sky nor red: the blend along the slanted edges.
    auto blended = [&] {
        frames(2);
        Image img = backend().capture();
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!near(img.at(x, y), kSky, 6) && !near(img.at(x, y), Color::red(), 6)) ++n;
        return n;
    };
    qualitySettings().antiAliasing = 0;
    EXPECT_EQ(blended(), 0) << "hard edges without multisampling";
    qualitySettings().antiAliasing = 4;
    const int smooth = blended();
    EXPECT_GT(smooth, 100) << "the edges blend into the sky";
    Image img = backend().capture();
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), Color::red())) << "the frame reads back";
    qualitySettings().antiAliasing = 0;
    EXPECT_EQ(blended(), 0) << "and back";
}

TEST_F(SceneRender, WaterLayersWobbleAndScrollTheMainTexture) {
    camera();
    MeshRenderer* r = box({0, 0, 0}, Color::white(), {3, 3, 0.1f});
    // Vertical stripes, so that a sideways shift shows.
    auto stripes = std::make_shared<Texture>(8, 8, Color32{0, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; x += 2)
            stripes->setPixel(x, y, Color::white());
    stripes->setFilterMode(FilterMode::Point);
    stripes->apply();
    Material& m = *r->sharedMaterial();
    m.setMainTexture(stripes);
    auto row = [&] {
        frames(1);
        Image img = backend().capture();
        std::vector<int> v;
        for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x)
            v.push_back(img.at(x, kHeight / 2)[0]);
        return v;
    };
    const std::vector<int> plain = row();
    m.setTextureOffset("_RefractionLayer", {0.125f, 0});  // one texel: the stripes swap
    EXPECT_EQ(row(), plain) << "no distortion texture: the layers do nothing";
    // A flat noise and a tiny strength: the layers are on but only the scroll moves anything.
    auto noise = std::make_shared<Texture>(2, 2, Color32{128, 128, 0, 255});
    m.setTexture("_DistortTex", noise);
    m.setFloat("_DistortStrength", 1e-4f);
    const std::vector<int> scrolled = row();
    EXPECT_NE(scrolled, plain) << "the refraction layer scrolls the stripes";
    m.setTextureOffset("_RefractionLayer", {0.25f, 0});  // a whole stripe pair
    EXPECT_EQ(row(), plain);
    // A strong wobble of a noisy layer breaks the stripes up.
    auto rough = std::make_shared<Texture>(4, 4, Color32{0, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rough->setPixel(x, y, {(x * 3 + y * 5) % 4 / 3.f, (x + y * 3) % 4 / 3.f, 0, 1});
    m.setTexture("_DistortTex", rough);
    m.setFloat("_DistortStrength", 0.4f);
    EXPECT_NE(row(), plain);
}

// A material laying its texture over the world's x and z draws a wall the same with or
// without the mesh's own coordinates: stripes that follow the world's x, scaled and shifted
// by the material.
TEST_F(SceneRender, WorldUvLaysTheTextureOverTheWorldsXAndZ) {
    Camera* cam = camera({0, 0, -6});
    MeshRenderer* wall = box({0, 0, 0}, Color::white(), {8, 2, 0.1f});
    auto halves = std::make_shared<Texture>(2, 1, Color32{255, 0, 0, 255});
    halves->setPixel(1, 0, Color::blue());
    halves->setFilterMode(FilterMode::Point);
    halves->apply();
    Material& m = *wall->sharedMaterial();
    m.setMainTexture(halves);
    m.setWorldUv(true);
    struct Case {
        Vector2 scale, offset;
        bool meshUvs;
        const char* colours;  // at x = -3, -1, 1, 3: r(ed) or b(lue)
    };
    const Case cases[] = {
        {{0.25f, 0.25f}, {0, 0}, true, "rbrb"},      // a texture repeat every 4 units
        {{0.25f, 0.25f}, {0, 0}, false, "rbrb"},     // the mesh's own coordinates play no part
        {{0.125f, 0.125f}, {0, 0}, false, "bbrr"},   // every 8 units
        {{0.25f, 0.25f}, {0.5f, 0}, false, "brbr"},  // shifted by half a repeat
    };
    for (const Case& c : cases) {
        m.setMainTextureScale(c.scale);
        m.setMainTextureOffset(c.offset);
        Mesh& mesh = *wall->meshFilter()->mesh;
        if (!c.meshUvs) mesh.setUVs({});
        frames(1);
        Image img = backend().capture();
        for (int i = 0; i < 4; ++i) {
            const Vector3 s =
                cam->worldToScreenPoint({-3.f + 2.f * static_cast<float>(i), 0, -0.1f});
            const uint8_t* px = img.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
            EXPECT_TRUE(near(px, c.colours[i] == 'r' ? Color::red() : Color::blue()))
                << "scale " << c.scale.x << " offset " << c.offset.x << " at " << i;
        }
    }
}

TEST_F(SceneRender, GpuCopiesFollowMeshAndTextureChanges) {
    camera();
    MeshRenderer* r = box({0, 0, 0}, Color::white());
    Mesh& mesh = *r->meshFilter()->mesh;
    mesh.setColors(std::vector<Color32>(mesh.vertexCount(), Color32{255, 0, 0, 255}));
    frames(1);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::red()));

    mesh.setColors(std::vector<Color32>(mesh.vertexCount(), Color32{0, 255, 0, 255}));
    frames(1);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::green()));

    auto tex = std::make_shared<Texture>(2, 2, Color32{255, 255, 255, 255});
    tex->setMipmaps(false);
    r->sharedMaterial()->setMainTexture(tex);
    frames(1);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::green()));
    tex->fill({0.5f, 0.5f, 0.5f, 1});
    tex->apply();
    frames(1);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), {0, 0.5f, 0}));
}

TEST_F(SceneRender, ADrawOnlyMeshDropsItsArraysOnceUploadedAndStillDraws) {
    camera();
    MeshRenderer* r = box({0, 0, 0}, Color::white());
    auto mesh = r->meshFilter()->mesh;
    mesh->setColors(std::vector<Color32>(mesh->vertexCount(), Color32{255, 0, 0, 255}));
    mesh->markNoLongerReadable();
    frames(1);
    EXPECT_FALSE(mesh->isReadable());
    EXPECT_TRUE(mesh->vertices().empty());
    // Drawn from the GPU's copy in every frame after, the shadow pass included.
    frames(3);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::red()));

    // Given new arrays it is uploaded again.
    const auto fresh = MeshBuilder::box(Vector3::one());
    Mesh& m = *mesh;
    m.setVertices(fresh->vertices());
    m.setColors(std::vector<Color32>(m.vertexCount(), Color32{0, 255, 0, 255}));
    ASSERT_TRUE(m.setTriangles(fresh->triangles()));
    frames(1);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::green()));
}

TEST_F(SceneRender, CameraWithTargetTextureFillsItsPixels) {
    Camera* cam = camera();
    cam->targetTexture = std::make_shared<Texture>(64, 32);
    box({0, 0, 0}, Color::red());
    frames(1);
    const Texture& t = *cam->targetTexture;
    EXPECT_TRUE(near(reinterpret_cast<const uint8_t*>(&t.pixels32()[16 * 64 + 32]), Color::red()));
    EXPECT_TRUE(near(reinterpret_cast<const uint8_t*>(&t.pixels32()[0]), kSky));
    // The screen itself has no camera now.
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::black()));
}

TEST_F(SceneRender, LensFlareGlowsOnlyForCamerasWithTheFlareLayer) {
    Camera* cam = camera();
    renderSettings().skyTopColor = renderSettings().skyHorizonColor = Color::black();
    GameObject* f = createObject("Flare");
    f->transform().setPosition({0, 0, 5});
    auto* flare = f->addComponent<LensFlare>();
    flare->fadeSpeed = 0;  // no fade: visible at once
    frames(3);
    Image lit = backend().capture();
    EXPECT_GT(lit.at(kWidth / 2, kHeight / 2)[0], 200);

    cam->flareLayer = false;
    frames(1);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::black()));

    // A sun far beyond the far plane still shines.
    cam->flareLayer = true;
    f->transform().setPosition({0, 0, cam->farClipPlane * 3});
    frames(3);
    EXPECT_GT(backend().capture().at(kWidth / 2, kHeight / 2)[0], 200);
    f->transform().setPosition({0, 0, 5});

    // Behind a wall it fades out (the occlusion result arrives a frame later).
    box({0, 0, 2}, Color::blue(), {3, 3, 0.1f});
    frames(4);
    EXPECT_TRUE(near(backend().capture().at(kWidth / 2, kHeight / 2), Color::blue()));
    EXPECT_EQ(flare->visibility, 0.f);
}

TEST_F(SceneRender, ParticlesAndLabelsAppearWhereTheyAre) {
    if (!fontsAvailable()) GTEST_SKIP() << "no font on this machine";
    camera();
    renderSettings().skyTopColor = renderSettings().skyHorizonColor = Color::black();
    GameObject* e = createObject("Sparks");
    e->transform().setPosition({-1.5f, 0, 0});
    auto* em = e->addComponent<ParticleEmitter>();
    em->emit = false;
    em->startColor = em->endColor = Color::red();
    em->startSize = em->endSize = 1;
    em->lifetime = 100;
    em->emitBurst(1);

    GameObject* l = createObject("Label");
    l->transform().setPosition({1.5f, 0, 0});
    auto* text = l->addComponent<TextMesh>();
    text->text = "HV";
    text->fontSize = 40;
    text->characterSize = 0.5f;  // two world units per line
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::green();
    frames(2);

    Image img = backend().capture();
    Vector3 sp = Camera::main()->worldToScreenPoint({-1.5f, 0, 0});
    const uint8_t* spark = img.at(int(sp.x), kHeight - 1 - int(sp.y));
    EXPECT_GT(spark[0], 100);
    EXPECT_LT(spark[1], 20);
    int green = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (img.at(x, y)[1] > 128 && img.at(x, y)[0] < 60) {
                ++green;
                EXPECT_GT(x, kWidth / 2) << "label pixels lie right of the centre";
            }
    EXPECT_GT(green, 30);
}

TEST_F(SceneRender, EmittersOfOneLookDrawTogetherAndWhatIsOutOfViewCostsNoDraw) {
    if (!fontsAvailable()) GTEST_SKIP() << "no font on this machine";
    camera();  // at z = -5 looking along +z
    renderSettings().skyTopColor = renderSettings().skyHorizonColor = Color::black();
    struct Case {
        const char* what;
        int emittersInView, emittersBehind, labelsInView, labelsBehind;
        int draws;  // sprite draws of a frame
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0},
        {"four emitters in view, one batch", 4, 0, 0, 0, 1},
        {"emitters behind the camera: none", 0, 3, 0, 0, 0},
        {"both: still one", 2, 2, 0, 0, 1},
        {"two labels of their own texts", 0, 0, 2, 0, 2},
        {"labels behind the camera: none", 0, 0, 0, 2, 0},
        {"all of it", 3, 2, 2, 3, 3},
    };
    std::vector<GameObject*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (GameObject* g : made)
            destroy(g);
        made.clear();
        auto emitter = [&](Vector3 at) {
            GameObject* e = createObject("Sparks");
            e->transform().setPosition(at);
            auto* em = e->addComponent<ParticleEmitter>();
            em->emit = false;
            em->startColor = em->endColor = Color::red();
            em->lifetime = 100;
            em->emitBurst(3);
            made.push_back(e);
        };
        int text = 0;
        auto label = [&](Vector3 at) {
            GameObject* l = createObject("Label");
            l->transform().setPosition(at);
            auto* t = l->addComponent<TextMesh>();
            t->text = "L" + std::to_string(text++);
            t->fontSize = 20;
            made.push_back(l);
        };
        for (int i = 0; i < c.emittersInView; ++i)
            emitter({-2.f + static_cast<float>(i), 0, 0});
        for (int i = 0; i < c.emittersBehind; ++i)
            emitter({static_cast<float>(i), 0, -12});
        for (int i = 0; i < c.labelsInView; ++i)
            label({static_cast<float>(i), 1, 0});
        for (int i = 0; i < c.labelsBehind; ++i)
            label({static_cast<float>(i), 1, -12});
        frames(2);
        const int before = backend().spriteDrawCalls();
        frames(1);
        EXPECT_EQ(backend().spriteDrawCalls() - before, c.draws);
    }
    Image img = backend().capture();  // the last case: its sparks still show where they are
    Vector3 sp = Camera::main()->worldToScreenPoint({-2, 0, 0});
    EXPECT_GT(img.at(int(sp.x), kHeight - 1 - int(sp.y))[0], 100);
}

TEST_F(SceneRender, GlErrorsAreLoggedOncePerKindAndPlace) {
    camera();
    frames(1);
    ASSERT_EQ(backend().glErrorsReported(), 0) << "a clean frame raises none";
    auto glLines = [&] {
        int n = 0;
        for (const std::string& l : engine().log().lines())
            if (l.find("GL_INVALID_ENUM") != std::string::npos) ++n;
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        glEnable(0xFFFF);  // not a capability
        frames(1);
    }
    EXPECT_EQ(backend().glErrorsReported(), 1);
    EXPECT_EQ(glLines(), 1);
}

TEST_F(SceneRender, FrameReaderGivesTheLastFrame) {
    camera();
    box({0, 0, 0}, Color::red());
    frames(1);
    Texture dst(4, 4, Color32{0, 0, 0, 0});
    ASSERT_TRUE(renderSystem().readPixels(kWidth / 2 - 2, kHeight / 2 - 2, 4, 4, dst));
    EXPECT_TRUE(near(reinterpret_cast<const uint8_t*>(&dst.pixels32()[5]), Color::red()));
    EXPECT_FALSE(renderSystem().readPixels(kWidth - 2, 0, 4, 4, dst));
}

}  // namespace
}  // namespace hv::test
