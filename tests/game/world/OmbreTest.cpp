#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Ombre.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using game::Ombre;

void expectPosition(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

/// The two quads of the world scene, a car carrying the shadow, and ground or water under it.
class OmbreTest : public GameTest {
protected:
    GameObject* shadow = nullptr;
    GameObject* ripple = nullptr;
    GameObject* car = nullptr;
    Ombre* ombre = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        shadow = quad("OmbrePlane");
        ripple = quad("WatterPlane");
    }
    GameObject* quad(const char* name) {
        GameObject* g = createObject(name);
        g->addComponent<MeshFilter>()->mesh = MeshBuilder::plane({5, 5});
        g->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>(name));
        return g;
    }
    /// A flat slab on `layer` with its top at y = 0, tilted by `rollDeg` about z.
    void ground(int layer, float rollDeg = 0, bool trigger = false) {
        GameObject* g = createObject(layer == Ombre::kWaterLayer ? "Water" : "Ground");
        g->transform().setRotation(Quaternion::euler(0, 0, rollDeg));
        g->addComponent<BoxCollider>(Vector3{200, 4, 200}, Vector3{0, -2, 0})
            ->setIsTrigger(trigger);
        g->setLayer(layer);
    }
    void makeCar(Vector3 at, float yaw = 0) {
        car = createObject("Player");
        car->transform().setPosition(at);
        car->transform().setRotation(Quaternion::euler(0, yaw, 0));
        ombre = car->addComponent<Ombre>();
    }
    float alpha() const {
        return shadow->getComponent<MeshRenderer>()->sharedMaterial()->color().a;
    }
    bool shown() const { return shadow->getComponent<MeshRenderer>()->enabled(); }
};

TEST_F(OmbreTest, FadesWithHeightOverGroundAndVanishesOutOfReach) {
    struct Case {
        float height;  // of the car's origin above the ground
        bool shown;
        float alpha;
    };
    // The ray starts one unit above the car: its length is height + 1.
    const Case cases[] = {{0, true, 0.66739f}, {3, true, 0.47826f}, {8, true, 0.16304f},
                          {9, true, 0.1f},     {15, true, 0.1f},    {18.9f, true, 0.1f},
                          {19.5f, false, -1}};
    ground(9);
    makeCar({5, 0, -3});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        car->transform().setPosition({5, c.height, -3});
        h.step();
        EXPECT_EQ(shown(), c.shown);
        if (!c.shown) {
            EXPECT_EQ(ombre->distance, Ombre::kRayLength);
            continue;
        }
        EXPECT_NEAR(ombre->distance, c.height + 1, 1e-3);
        EXPECT_NEAR(alpha(), c.alpha, 1e-4);
        EXPECT_GE(alpha(), Ombre::kMinAlpha);
        expectPosition(shadow->transform().position(), {5, 0.12f, -3});
    }
}

TEST_F(OmbreTest, TiltsTowardTheSlopeGraduallyAndTurnsWithTheCar) {
    ground(9, 20);
    makeCar({0, 2, 0}, 70);
    h.step();
    const Vector3 normal = Quaternion::euler(0, 0, 20) * Vector3::up();
    const float firstTilt = Vector3::angle(shadow->transform().up(), Vector3::up());
    // One sixth of the way in the first frame: smoothed, not snapped.
    EXPECT_GT(firstTilt, 1.f);
    EXPECT_LT(firstTilt, 10.f);
    h.step(60);
    EXPECT_LT(Vector3::angle(shadow->transform().up(), normal), 0.5f);
    // Turned about its own up axis by the car's yaw: its forward, seen from above, is the car's.
    const Vector3 f = shadow->transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, 70, 2);
    // It lies on the slope, 0.12 above the hit point right under the car.
    const float below = shadow->transform().position().y;
    EXPECT_NEAR(below, 0.12f, 0.02f);
}

TEST_F(OmbreTest, OverWaterBothQuadsSitOneUnitAheadOnTheSurface) {
    ground(Ombre::kWaterLayer, 0, true);
    makeCar({10, 2, 10}, 90);  // facing +x
    h.step();
    EXPECT_TRUE(ombre->isWatter);
    EXPECT_TRUE(shown());
    EXPECT_NEAR(alpha(), Ombre::kWaterAlpha, 1e-6);
    expectPosition(shadow->transform().position(), {11, 0.1f, 10});
    expectPosition(ripple->transform().position(), {11, 0.1f, 10});

    // Sunk to the surface or below: no shadow, the water effect keeps following.
    car->transform().setPosition({20, -0.5f, 10});
    h.step();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(ombre->isWatter);
    expectPosition(ripple->transform().position(), {21, 0.1f, 10});
}

TEST_F(OmbreTest, WithoutItsQuadsTheCarDrivesOnUntouched) {
    world().clear();  // a scene without the two quads (the garage, the menu)
    ground(9);
    makeCar({0, 1, 0});
    h.step(3);
    EXPECT_FALSE(ombre->ombrePlane.get());
    EXPECT_EQ(car->transform().position(), (Vector3{0, 1, 0}));
}

}  // namespace
}  // namespace hv::test
