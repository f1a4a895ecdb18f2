// The world's lights and shadows drawn by the desktop renderer and measured in the picture:
// the patrol car's blob shadow on the ground beside it, and at night its headlights on the road
// ahead and the street lamps of the church square.
// With HALVORINE_SHOT_DIR set, the captured frames are written there as PNG files to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/NightLamp.h"
#include "desktop/WorldShot.h"
#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CameraMove.h"
#include "game/world/Ombre.h"

namespace hv::test {
namespace {

class WorldLightsShot : public WorldShotTest<640, 360> {
protected:
    Image capture(const char* name) {
        Image img = backend().capture();
        if (const char* dir = std::getenv("HALVORINE_SHOT_DIR"))
            writePng(std::string(dir) + "/" + name + ".png", img);
        return img;
    }
    /// The brightest pixel within 3 pixels of where world point p shows, or -1 off screen.
    static int brightestNear(const Image& img, Vector3 p) {
        const Vector3 s = Camera::main()->worldToScreenPoint(p);
        const int cx = static_cast<int>(s.x), cy = img.height - 1 - static_cast<int>(s.y);
        if (s.z <= 0 || cx < 3 || cy < 3 || cx + 3 >= img.width || cy + 3 >= img.height) return -1;
        int best = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                const uint8_t* px = img.at(x, y);
                best = std::max(best, px[0] + px[1] + px[2]);
            }
        return best;
    }
    /// Height of the ground (layer 9) under p.
    static float worldGroundBelow(Vector3 p) {
        RaycastHit hit;
        if (physics()->raycast(p + Vector3{0, 2, 0}, Vector3::down(), 50, layers::mask(9), hit,
                               QueryTriggers::Ignore))
            return hit.point.y;
        return p.y;
    }
    /// Brightness (sum of the channels) of the pixel showing world point p, or -1 off screen.
    static int brightnessAt(const Image& img, Vector3 p) {
        const Vector3 s = Camera::main()->worldToScreenPoint(p);
        const int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
        if (s.z <= 0 || x < 0 || y < 0 || x >= img.width || y >= img.height) return -1;
        const uint8_t* px = img.at(x, y);
        return px[0] + px[1] + px[2];
    }
};

TEST_F(WorldLightsShot, TheBlobShadowDarkensTheGroundBesideTheCar) {
    enterWorld();
    if (IsSkipped() || HasFatalFailure()) return;
    GameObject* car = GameObject::find("Player");
    auto* shadow = GameObject::find("OmbrePlane")->getComponent<MeshRenderer>();
    ASSERT_TRUE(car && shadow);
    ASSERT_TRUE(shadow->enabled());
    const Image with = capture("blob-shadow");
    // The car's shadow component shows the quad again each frame: stop it first.
    car->getComponent<game::Ombre>()->setEnabled(false);
    shadow->setEnabled(false);
    frames(1);
    const Image without = capture("blob-shadow-off");
    shadow->setEnabled(true);
    car->getComponent<game::Ombre>()->setEnabled(true);
    // Beside the body on both sides, on the ground, where only the blob can darken it.
    const Transform& t = car->transform();
    int darker = 0;
    for (float side : {-1.35f, 1.35f})
        for (float along : {-0.8f, 0.0f, 0.8f}) {
            const Vector3 p =
                t.position() + t.right() * side + t.forward() * along + Vector3{0, 0.05f, 0};
            const int a = brightnessAt(with, p), b = brightnessAt(without, p);
            ASSERT_GE(a, 0);
            if (a < b - 25) ++darker;
        }
    EXPECT_GE(darker, 4) << "most ground points beside the car lie in its shadow";
}

class NightShot : public WorldLightsShot {
protected:
    /// Opens the world at 22 o'clock with the car at viewpoint `where`.
    void enterNight(const char* where) {
        std::string error;
        ASSERT_TRUE(content::applyOption(engine(), "hour", "22", error)) << error;
        ASSERT_TRUE(content::applyOption(engine(), "viewpoint", where, error)) << error;
        enterWorld();
    }
    static std::vector<Light*> headlights() {
        std::vector<Light*> out;
        GameObject* holder = GameObject::find("Headlights");
        if (!holder) return out;
        for (Light* l : holder->getComponentsInChildren<Light>(true))
            out.push_back(l);
        return out;
    }
};

TEST_F(NightShot, TheHeadlightsLightTheRoadAheadAndNotTheVergeBeside) {
    enterNight("village");
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<Light*> beams = headlights();
    ASSERT_EQ(beams.size(), 2u);
    for (Light* l : beams)
        EXPECT_TRUE(l->isActiveAndEnabled()) << "lit at night";
    // Held still, so that both pictures show the same place from the same camera.
    GameObject* car = GameObject::find("Player");
    car->getComponent<Rigidbody>()->setIsKinematic(true);
    GameObject::find("Main Camera")->getComponent<game::CameraMove>()->setEnabled(false);
    frames(2);
    const Transform& t = car->transform();
    const Image lit = capture("night-headlights");
    for (Light* l : beams)
        l->setEnabled(false);
    frames(1);
    const Image dark = capture("night-headlights-off");
    for (float ahead : {10.0f, 15.0f}) {
        SCOPED_TRACE(testing::Message() << ahead << " ahead");
        const Vector3 road = t.position() + t.forward() * ahead + Vector3{0, 0.05f, 0};
        // At the same distance, well off the road and out of the beams' cone.
        const Vector3 verge = t.position() + t.forward() * ahead + t.right() * 10.0f;
        const int onRoad = brightnessAt(lit, road), offRoad = brightnessAt(lit, verge);
        ASSERT_GE(onRoad, 0);
        ASSERT_GE(offRoad, 0);
        EXPECT_GT(onRoad, offRoad + 45) << "the road ahead stands out of the night";
        EXPECT_GT(onRoad, brightnessAt(dark, road) + 45) << "and it is the beams that light it";
    }
}

TEST_F(NightShot, TheStreetLampsOfTheChurchSquareAreLit) {
    enterNight("church");
    if (IsSkipped() || HasFatalFailure()) return;
    GameObject::find("Player")->getComponent<Rigidbody>()->setIsKinematic(true);
    GameObject::find("Main Camera")->getComponent<game::CameraMove>()->setEnabled(false);
    // The car's own beams reach the lamp ahead: out, so that only the lamps light the square.
    GameObject::find("Headlights")->getComponent<content::art::NightLamp>()->setEnabled(false);
    for (Light* l : headlights())
        l->setEnabled(false);
    frames(2);
    std::vector<GameObject*> near;
    const Vector3 eye = Camera::main()->transform().position();
    for (const auto& o : engine().world().objects())
        if (o->name == "StreetLamp" && (o->transform().position() - eye).magnitude() < 60)
            near.push_back(o.get());
    ASSERT_GE(near.size(), 2u) << "the square's lamps";
    const Image img = capture("night-church");
    // Every lamp out, near or far (a far one may shine right behind a near one).
    for (const auto& o : engine().world().objects()) {
        auto* lamp = o->name == "StreetLamp" ? o->getComponent<content::art::NightLamp>() : nullptr;
        if (!lamp) continue;
        lamp->setEnabled(false);
        for (const auto& l : lamp->lights)
            if (l.get()) l.get()->setEnabled(false);
        for (const auto& g : lamp->glows)
            if (g.get()) g.get()->setActive(false);
    }
    frames(1);
    const Image off = capture("night-church-off");
    int glowing = 0, pools = 0, seen = 0;
    for (GameObject* o : near) {
        const Vector3 head = o->transform().position();
        const int bulb = brightestNear(img, head), bulbOff = brightestNear(off, head);
        const Vector3 foot{head.x, worldGroundBelow(head) + 0.05f, head.z};
        const int ground = brightnessAt(img, foot), groundOff = brightnessAt(off, foot);
        if (bulb < 0 || ground < 0) continue;
        ++seen;
        if (bulb > bulbOff + 90) ++glowing;
        if (ground > groundOff + 60) ++pools;
    }
    EXPECT_GE(seen, 2);
    EXPECT_EQ(glowing, seen) << "every lamp's bulb glows";
    EXPECT_GE(pools, seen - 1) << "and lights the ground at its foot (one may stand behind)";
}

TEST_F(NightShot, TheVillagesHousesHaveLitWindows) {
    enterNight("village");
    if (IsSkipped() || HasFatalFailure()) return;
    GameObject::find("Player")->getComponent<Rigidbody>()->setIsKinematic(true);
    GameObject::find("Main Camera")->getComponent<game::CameraMove>()->setEnabled(false);
    GameObject* windows = GameObject::find("LitWindows");
    ASSERT_NE(windows, nullptr);
    frames(2);
    const Image lit = capture("night-windows");
    auto* lamp = windows->getComponent<content::art::NightLamp>();
    lamp->setEnabled(false);
    for (const auto& g : lamp->glows)
        if (g.get()) g.get()->setActive(false);
    frames(1);
    const Image dark = capture("night-windows-off");
    // Every pane near enough and turned to the camera: its middle is lit in the picture.
    const Vector3 eye = Camera::main()->transform().position();
    int seen = 0, glowing = 0;
    for (const auto& g : lamp->glows) {
        const Mesh& m = *g.get()->getComponent<MeshFilter>()->mesh;
        for (size_t t = 0; t + 5 < m.triangles().size(); t += 6) {
            Vector3 mid{};
            for (size_t k = 0; k < 6; ++k)
                mid = mid + m.vertices()[m.triangles()[t + k]] / 6.f;
            const Vector3 toEye = eye - mid;
            if (toEye.magnitude() > 70 ||
                Vector3::dot(m.normals()[m.triangles()[t]], toEye.normalized()) < 0.3f)
                continue;
            const int on = brightnessAt(lit, mid), off = brightnessAt(dark, mid);
            if (on < 0) continue;
            ++seen;
            if (on > off + 90) ++glowing;
        }
    }
    EXPECT_GE(seen, 6) << "the street's front windows";
    // Some stand behind a tree or another house.
    EXPECT_GE(glowing * 10, seen * 6) << glowing << " of " << seen << " panes glow";
}

}  // namespace
}  // namespace hv::test
