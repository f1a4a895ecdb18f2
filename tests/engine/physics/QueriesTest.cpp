/*
 * Checks rays, sphere casts and overlap tests against boxes, meshes, terrain and compound bodies
 * placed at known positions, so that each expected distance follows from simple geometry. Most
 * tests build a scene and query it directly through the fixture's physics world, without running a
 * frame first. A step comes between change and query where a test moves or rescales an existing
 * collider or destroys one. Layer masks, trigger rules and the ignored body decide which colliders
 * a query may report.
 */
#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace hv::test {
namespace {

class QueriesTest : public PhysicsTest {};

// One row of the mask test: the target's layer, the mask given to the ray, and whether the ray
// should hit.
struct MaskCase {
    int layer;
    uint32_t mask;
    bool hit;
};

class LayerMaskTest : public QueriesTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMaskTest, RaycastSeesOnlyLayersInTheMask) {
    const MaskCase c = GetParam();
    box("Target", {0, 0, 10}, {2, 2, 2}, c.layer);
    RaycastHit hit;
    EXPECT_EQ(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit), c.hit);
    if (c.hit) {
        // The target's centre is at z 10 and its half depth is 1, so the near face is at 9.
        EXPECT_NEAR(hit.distance, 9, 1e-3f);
        EXPECT_EQ(hit.collider->gameObject().layer(), c.layer);
    }
}

// 528 is 512 + 16, so bits 9 and 4 are set: layers 4 and 9 are hit, 8 and 0 are missed. The last
// two rows show that the default raycast mask leaves out layer 2, while a mask naming that layer
// still finds it.
INSTANTIATE_TEST_SUITE_P(Masks, LayerMaskTest,
                         ::testing::Values(MaskCase{4, 528, true}, MaskCase{9, 528, true},
                                           MaskCase{8, 528, false}, MaskCase{0, 528, false},
                                           MaskCase{8, layers::kAll, true},
                                           MaskCase{2, layers::kDefaultRaycast, false},
                                           MaskCase{2, layers::mask(2), true}));

TEST_F(QueriesTest, MaskPicksTheNearestAllowedColliderBehindOthers) {
    box("Car", {0, 0, 5}, {2, 2, 2}, 8);
    box("Water", {0, 0, 10}, {2, 2, 2}, 4);
    box("Ground", {0, 0, 15}, {2, 2, 2}, 9);
    RaycastHit hit;
    // The direction has length 2 on purpose. The hit must still lie at z 9, the front of the
    // water, so the direction's length may not scale the result.
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 2}, 100, 528, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Water");
    EXPECT_NEAR(hit.point.z, 9, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The nearest allowed face is 9 away, just beyond this limit of 8.5. The car at 4 is within
    // reach but masked out, so nothing is hit.
    EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 1}, 8.5f, 528, hit)) << "maxDistance is kept";

    std::vector<RaycastHit> all;
    // The result must be ordered from near to far, since the names are checked by index.
    ASSERT_EQ(phys.raycastAll({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, all), 3);
    EXPECT_EQ(all[0].collider->gameObject().name, "Car");
    EXPECT_EQ(all[1].collider->gameObject().name, "Water");
    EXPECT_EQ(all[2].collider->gameObject().name, "Ground");
}

TEST_F(QueriesTest, RaysMeetLargeBoxesExactlyEvenFromJustAboveFarFromTheirCentre) {
    // The top face is at y 0 and the slab reaches 3000 to each side, so even x -2900 is above it.
    // Starting only 0.05 above so large a box exposes rounding errors that a small box would hide,
    // hence the tight 1e-4 tolerance.
    box("Slab", {0, -0.5f, 0}, {6000, 1, 6000}, 9);
    for (float x : {0.f, 13.f, 200.f, 2000.f, -2900.f}) {
        for (float above : {0.05f, 0.6f, 10.f}) {
            RaycastHit hit;
            ASSERT_TRUE(phys.raycast({x, above, 7}, {0, -1, 0}, 20, layers::kAll, hit))
                << x << " " << above;
            EXPECT_NEAR(hit.point.y, 0, 1e-4f) << x << " " << above;
            EXPECT_NEAR(hit.distance, above, 1e-4f);
        }
    }
    RaycastHit hit;
    EXPECT_FALSE(phys.raycast({0, -0.2f, 0}, {0, -1, 0}, 20, layers::kAll, hit))
        << "a ray from inside the box does not hit it";
}

TEST_F(QueriesTest, SphereCastReportsHowFarTheCentreTravelled) {
    ground(9, 0);
    for (float r : {0.25f, 0.5f, 2.f}) {
        RaycastHit hit;
        ASSERT_TRUE(phys.sphereCast({3, 10, 1}, r, {0, -1, 0}, 50, layers::kAll, hit)) << r;
        // The sphere touches when its centre is r above the ground: with r 2 it travels 8 from y
        // 10, while the hit point itself is at y 0. Distance and point therefore differ by the
        // radius.
        EXPECT_NEAR(hit.distance, 10 - r, 0.01f) << r;
        EXPECT_NEAR(hit.point.y, 0, 0.01f) << r;
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << r;
    }
    RaycastHit hit;
    // A radius of 0.5 needs 9.5 units of travel, so 9 falls short. The next cast is long enough
    // but asks for layer 4, and the ground is on 9.
    EXPECT_FALSE(phys.sphereCast({3, 10, 1}, 0.5f, {0, -1, 0}, 9, layers::kAll, hit));
    EXPECT_FALSE(phys.sphereCast({3, 10, 1}, 0.5f, {0, -1, 0}, 50, layers::mask(4), hit));
}

TEST_F(QueriesTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise) {
    GameObject* zone = box("Zone", {0, 0, 5}, {2, 2, 2}, 0);
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    box("Wall", {0, 0, 10}, {2, 2, 2}, 0);
    RaycastHit hit;
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
    // The argument of a single query wins over the world's setting in both directions: Ignore
    // skips the zone while the world allows triggers, and Collide finds it after the world has
    // turned them off. Without the argument the world's setting decides.
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    phys.setQueriesHitTriggers(false);
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
}

TEST_F(QueriesTest, DeactivatedAndDisabledCollidersAreMissedUntilTheyComeBack) {
    GameObject* wall = box("Wall", {0, 0, 10}, {2, 2, 2}, 0);
    RaycastHit hit;
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    // Switching the object or the collider off and on must show in the very next query, with no
    // step between. Only the destroyed wall gets a step first.
    wall->setActive(false);
    EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    wall->setActive(true);
    EXPECT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    wall->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    wall->getComponent<BoxCollider>()->setEnabled(true);
    destroy(wall);
    h.step();
    EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_EQ(phys.colliderCount(), 0);
}

TEST_F(QueriesTest, ChildCollidersOfABodyAreHitAsThemselvesWithTheirOwnLayer) {
    GameObject* car = createObject("Car");
    car->setLayer(8);
    auto* rb = car->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    car->transform().setPosition({0, 0, 10});
    car->addComponent<BoxCollider>(Vector3{2, 1, 4});
    GameObject* roof = createObject("Roof", &car->transform());
    roof->setLayer(9);
    roof->transform().setLocalPosition({0, 2, 0});
    roof->addComponent<BoxCollider>(Vector3{1, 1, 1});
    RaycastHit hit;
    // At y 2 the ray passes above the car's own box, which ends at y 0.5, and meets the roof's
    // near face at 10 - 0.5 = 9.5. The hit names the roof as collider, but its rigidbody and
    // transform are those of the car.
    ASSERT_TRUE(phys.raycast({0, 2, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Roof");
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(&hit.transform(), &car->transform());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The roof is filtered by its own layer 9, not by the body's layer 8, so this ray finds
    // nothing.
    EXPECT_FALSE(phys.raycast({0, 2, 0}, {0, 0, 1}, 100, layers::mask(8), hit));
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::mask(8), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Car");
    // Ignoring a body leaves out its colliders, so a ray cast from a vehicle need not hit the
    // vehicle itself.
    EXPECT_FALSE(phys.raycastIgnoring(rb, {0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
}

TEST_F(QueriesTest, HeightfieldRaysLandOnTheSameSurfaceAsHeightAt) {
    auto field = std::make_shared<Heightfield>();
    field->samplesX = 9;
    field->samplesZ = 7;
    field->sizeX = 80;
    field->sizeZ = 60;
    // Heights are stored row by row with x running fastest. With 9 by 7 samples over 80 by 60
    // units, samples are 10 apart along both axes.
    for (int z = 0; z < field->samplesZ; ++z)
        for (int x = 0; x < field->samplesX; ++x)
            field->heights.push_back(std::sin(float(x)) * 2 + float(z) * 0.5f);
    GameObject* terrain = createObject("Terrain");
    terrain->transform().setPosition({-40, 1, -30});
    terrain->addComponent<TerrainCollider>(field);
    for (auto [x, z] : {std::pair{0.f, 0.f}, {13.f, 7.f}, {-31.f, 22.f}, {35.5f, -29.f}}) {
        RaycastHit hit;
        ASSERT_TRUE(phys.raycast({x, 50, z}, {0, -1, 0}, 100, layers::kAll, hit)) << x << "," << z;
        // The terrain's position is its low corner, so world (13, 7) is (53, 37) in field
        // coordinates, and its y of 1 is added to the height. Most probes fall between samples and
        // so test interpolation as well.
        EXPECT_NEAR(hit.point.y, 1 + field->heightAt(x + 40, z + 30), 2e-3f) << x << "," << z;
        EXPECT_GT(hit.normal.y, 0.f);
    }
}

TEST_F(QueriesTest, MeshCollidersAndScaleFollowTheTransform) {
    auto ramp = std::make_shared<CollisionMesh>();
    // The ramp rises 5 over a length of 10, a slope of 0.5 that uniform scaling does not change.
    // The ray at x 0, z 0 meets it exactly on the diagonal shared by both triangles, where a gap
    // would let it through.
    ramp->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 5, 5}, {-5, 5, 5}};
    ramp->indices = {0, 1, 2, 0, 2, 3};
    GameObject* parent = createObject("Parent");
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* slope = createObject("Ramp", &parent->transform());
    slope->addComponent<MeshCollider>(ramp);
    RaycastHit hit;
    ASSERT_TRUE(phys.raycast({0, 50, 0}, {0, -1, 0}, 100, layers::kAll, hit));
    EXPECT_NEAR(hit.point.y, 5.f, 1e-3f) << "mid-ramp height 2.5, scaled by 2";
    EXPECT_NEAR(hit.normal.y, std::cos(std::atan(0.5f)), 1e-3f);

    GameObject* cube = box("Cube", {20, 0, 0}, {1, 1, 1}, 0);
    cube->transform().setLocalScale({4, 4, 4});
    h.step();  // scale changes are read at the next step
    ASSERT_TRUE(phys.raycast({20, 50, 0}, {0, -1, 0}, 100, layers::kAll, hit));
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
}

TEST_F(QueriesTest, StaticCollidersMovedByCodeAreFoundAtTheirNewPlaceAfterAStep) {
    GameObject* gate = box("Gate", {0, 0, 10}, {2, 2, 2}, 0);
    GameObject* arm = createObject("Arm", &gate->transform());
    arm->transform().setLocalPosition({0, 3, 0});
    arm->addComponent<BoxCollider>(Vector3{1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(phys.raycast({0, 3, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    gate->transform().setPosition({0, 0, 20});
    // Turning the gate by 90 degrees about z takes the arm's offset from (0, 3, 0) to (-3, 0, 0).
    // The child collider has to follow its parent, and its old place at y 3 must be empty
    // afterwards.
    gate->transform().setRotation(Quaternion::euler(0, 0, 90));  // the arm swings to -X
    h.step();
    ASSERT_TRUE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3f);
    ASSERT_TRUE(phys.raycast({-3, 0, 0}, {0, 0, 1}, 100, layers::kAll, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Arm");
    EXPECT_FALSE(phys.raycast({0, 3, 0}, {0, 0, 1}, 100, layers::kAll, hit));
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingCollidersInTheMask) {
    box("Near", {1, 0, 0}, {1, 1, 1}, 4);
    box("Other", {-1, 0, 0}, {1, 1, 1}, 8);
    box("Far", {10, 0, 0}, {1, 1, 1}, 4);
    std::vector<Collider*> found;
    EXPECT_EQ(phys.overlapSphere({0, 0, 0}, 1, layers::kAll, found), 2);
    // The vector is reused from the query before. A size of 1 afterwards means that each query
    // replaces the old results instead of adding to them.
    EXPECT_EQ(phys.overlapSphere({0, 0, 0}, 1, layers::mask(4), found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "Near");
    EXPECT_EQ(phys.overlapSphere({0, 5, 0}, 1, layers::kAll, found), 0);
}

}  // namespace
}  // namespace hv::test
