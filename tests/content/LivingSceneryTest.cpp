/*
 * Steps the world scene frame by frame and checks that its scenery moves, stands and shows as it
 * should. Most tests look objects up by name, copy a rotation or texture offset, step the harness
 * and compare the new value with the rate the component should give, so the order of read, step
 * and read matters. The last test builds its own harness instead: start options have to be applied
 * before FreeFlight is loaded, and their effect is then read from the player's car and the day
 * clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/art/MillModels.h"
#include "content/world/DayNightCycle.h"
#include "content/world/LivingScenery.h"
#include "content/world/Viewpoints.h"
#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Fps.h"
#include "game/world/Muehlenrad.h"
#include "game/world/Ombre.h"
#include "game/world/Red_UVScroller_refr.h"
#include "game/world/RotateY.h"
#include "game/world/SinRotate.h"
#include "game/world/TextureAnimatorLac.h"

namespace {

using namespace content::world;
using hv::Quaternion;
using hv::Vector3;

class LivingScenery : public worldtest::SceneSuite {
protected:
    // Uses EXPECT, since googletest's ASSERT macros only work in functions returning void. A
    // missing object is therefore reported by name here, and the test still has to stop itself
    // before it uses the pointer.
    static hv::GameObject* found(const char* name) {
        hv::GameObject* g = hv::GameObject::find(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    /// Degrees `g` turned about its own `axis` over `frames` frames.
    static float turnOver(hv::GameObject* g, Vector3 axis, int frames) {
        const Quaternion before = g->transform().localRotation();
        h().step(frames);
        // Taken relative to the starting pose, so the turn is expressed in the object's own axes
        // and whatever way it faced at first cancels out.
        const Quaternion delta = Quaternion::inverse(before) * g->transform().localRotation();
        // The angle of a rotation about `axis`: how far it carries a perpendicular vector.
        const Vector3 probe = std::fabs(axis.y) > 0.5f ? Vector3::forward() : Vector3::up();
        // The angle between two vectors lies between 0 and 180, so the direction of the turn is
        // lost and a larger turn is seen from its other side: 250 degrees reads as 360 - 250 =
        // 110.
        return Vector3::angle(probe, delta * probe);
    }
};

TEST_F(LivingScenery, SailsWheelsAndCupsTurnAtTheirRates) {
    hv::GameObject* sails = found("WindmillSails");
    hv::GameObject* wheel = found("MillWheel");
    hv::GameObject* cups = found("AnemometerCups");
    ASSERT_TRUE(sails && wheel && cups);
    EXPECT_TRUE(sails->getComponent<game::Muehlenrad>());
    EXPECT_TRUE(wheel->getComponent<game::Muehlenrad>());
    EXPECT_TRUE(cups->getComponent<game::RotateY>());
    // 25 frames of 0.02 s: 5 degrees at 10 per second, 250 at 500 per second (seen as 110).
    EXPECT_NEAR(turnOver(sails, Vector3::forward(), 25), 5, 0.05f);
    // Every call steps the whole world by another 25 frames, so the three readings cover
    // successive half seconds, not the same one.
    EXPECT_NEAR(turnOver(wheel, Vector3::forward(), 25), 5, 0.05f);
    EXPECT_NEAR(turnOver(cups, Vector3::up(), 25), 110, 0.1f);
}

TEST_F(LivingScenery, TheMillsStandOnTheirGroundAndTheWheelDipsIntoTheRiver) {
    hv::GameObject* mill = found("WaterMill");
    hv::GameObject* wheel = found("MillWheel");
    hv::GameObject* tower = found("Windmill");
    ASSERT_TRUE(mill && wheel && tower);
    const auto& m = worldtest::model();
    const Vector3 t = tower->transform().position();
    EXPECT_NEAR(t.y, m.surfaceHeight(t.x, t.z), 0.5f) << "the tower stands on the ground";
    EXPECT_GT(m.roads().distanceToRoad(t), 6) << "clear of the roads";
    EXPECT_GT(m.roads().distanceToRoad(mill->transform().position()), 3);
    const Vector3 w = wheel->transform().position();
    // The water is looked up on the ground plane, so this says nothing of height; the two checks
    // after it place the surface between the wheel's lowest point and its axle.
    EXPECT_TRUE(m.water().isWater(flat(w))) << "the wheel turns in the river";
    // The lowest paddles are under the surface, the axle above it.
    EXPECT_LT(w.y - content::art::MillModels::kWheelRadius, kWaterLevel);
    EXPECT_GT(w.y, kWaterLevel);
}

TEST_F(LivingScenery, FlagsAndTheVaneSwingAroundWhereTheyPointedAtStart) {
    int flags = 0;
    for (const auto& o : engine().world().objects()) {
        auto* s = o->getComponent<game::SinRotate>();
        if (!s) continue;
        ++flags;
        // Four readings ten frames apart catch the swing at different phases; a single one could
        // fall near the middle and miss a swing that goes too far.
        for (int i = 0; i < 4; ++i) {
            h().step(10);
            const float yaw = o->transform().localEulerAngles().y;
            // The remainder brings the difference into -180 to 180, so a swing across north isn't
            // taken for a full turn: a yaw of 350 around an Init of 10 gives 340, which becomes
            // -20.
            EXPECT_LE(std::fabs(std::remainder(yaw - s->Init, 360.f)), s->DistX + 0.01f) << o->name;
        }
    }
    EXPECT_GE(flags, 6) << "five flags and the weathervane";
}

TEST_F(LivingScenery, TheLakeWobblesAndEveryRiverFlows) {
    hv::GameObject* lake = found("Lake");
    ASSERT_TRUE(lake);
    auto* wobble = lake->getComponent<game::TextureAnimatorLac>();
    ASSERT_TRUE(wobble);
    const hv::Vector2 before = wobble->ownMaterial()->mainTextureOffset();
    h().step(20);
    EXPECT_NE(wobble->ownMaterial()->mainTextureOffset(), before);
    int rivers = 0;
    for (hv::GameObject* g : found("Water")->transform().children()) {
        // Searching backwards from position 0 can only match at the start of the name, so this
        // keeps the children whose names begin with River and that have a renderer.
        if (!g->getComponent<hv::MeshRenderer>() || g->name.rfind("River", 0) != 0) continue;
        ++rivers;
        auto* flow = g->getComponent<game::Red_UVScroller_refr>();
        ASSERT_TRUE(flow) << g->name;
        const hv::Vector2 a =
            g->getComponent<hv::MeshRenderer>()->sharedMaterial()->getTextureOffset(
                game::Red_UVScroller_refr::kDistort);
        h().step(5);
        const hv::Vector2 b =
            g->getComponent<hv::MeshRenderer>()->sharedMaterial()->getTextureOffset(
                game::Red_UVScroller_refr::kDistort);
        // Five frames of 0.02 s are 0.1 s, so a speedY of 0.5 would move the offset by 0.05.
        EXPECT_NEAR(b.y - a.y, 5 * 0.02f * flow->speedY, 1e-5) << g->name;
    }
    // Without this the test would pass with no river found, as the loop would have checked
    // nothing.
    EXPECT_GT(rivers, 0);
}

TEST_F(LivingScenery, TheCarsBlobShadowLiesUnderItAndTheFrameRateIsWatched) {
    hv::GameObject* car = found("Player");
    hv::GameObject* shadow = found("OmbrePlane");
    ASSERT_TRUE(car && shadow);
    auto* ombre = car->getComponent<game::Ombre>();
    ASSERT_TRUE(ombre);
    h().step(5);
    const Vector3 c = car->transform().position(), s = shadow->transform().position();
    EXPECT_NEAR(s.x, c.x, 1e-3);
    EXPECT_NEAR(s.z, c.z, 1e-3);
    EXPECT_LT(std::fabs(s.y - c.y), 1.5f);
    EXPECT_TRUE(ombre->shadowShown());
    EXPECT_GT(ombre->material->color().a, 0.5f) << "the car stands on the ground";
    EXPECT_TRUE(found("Fps")->getComponent<game::Fps>());
}

// Config's state is static and outlives the harness, so it is reset at both ends to keep this test
// and its neighbours apart.
TEST(WorldStartOptions, ViewpointAndHourAreCheckedAndAppliedWhenTheWorldOpens) {
    game::Config::resetForTests();
    hv::test::Harness h(0.02f);
    content::installSystems(h.engine());
    content::registerAll(h.engine());
    std::string error;
    EXPECT_FALSE(content::applyOption(h.engine(), "viewpoint", "moon", error));
    EXPECT_NE(error.find("temple"), std::string::npos) << "the names are listed: " << error;
    // Numbers outside the day, a word and a number with letters after it must all be refused, not
    // cut down to something usable.
    for (const char* bad : {"25", "-1", "noon", "12h", ""})
        EXPECT_FALSE(content::applyOption(h.engine(), "hour", bad, error)) << bad;
    // Set once, ahead of both loads: the hour has to hold for the second viewpoint's world as well
    // as the first.
    ASSERT_TRUE(content::applyOption(h.engine(), "hour", "22.5", error)) << error;
    for (const char* name : {"church", "lake"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(content::applyOption(h.engine(), "viewpoint", name, error)) << error;
        ASSERT_TRUE(h.engine().loadSceneNow("FreeFlight"));
        h.step(3);
        const Viewpoint& v = *findViewpoint(name);
        const Vector3 p = hv::GameObject::find("Player")->transform().position();
        EXPECT_NEAR(p.x, v.at.x, 0.5f);
        // The viewpoint's place is a ground position in two dimensions, so its y is the world's z.
        EXPECT_NEAR(p.z, v.at.y, 0.5f);
        EXPECT_NEAR(p.y, worldtest::model().surfaceHeight(p.x, p.z), 1.0f);
        // Compared as a remainder of 360 so that headings either side of north count as close: 359
        // against 1 differs by -2, not 358.
        EXPECT_NEAR(std::remainder(
                        hv::GameObject::find("Player")->transform().eulerAngles().y - v.yaw, 360.f),
                    0, 3);
        EXPECT_NEAR(hv::findObjectOfType<DayNightCycle>()->hour, 22.5f, 0.01f);
    }
    h.engine().world().clear();
    game::Config::resetForTests();
}

}  // namespace
