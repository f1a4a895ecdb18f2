/*
 * Checks how the camera follows the car in its three views: chase (mode 0), interior (1) and free
 * (2). SetUp leaves the camera one frame into its opening swing from the car's side, so tests that
 * need a steady chase view call settle() first, while those about the swing or a drag start from
 * that side position. Tests then move the car, put boxes in the way or change the run step,
 * advance frames and compare the camera's public state with the expected geometry. One test calls
 * fixedUpdate directly to measure a single physics step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/player/CameraMove.h"
#include "game/player/PlayerTestKit.h"

namespace hv::test {
namespace {

using game::CameraMove;
using game::Config;
using game::RunState;
using game::Step;

class CameraMoveTest : public GameTest {
protected:
    // The car and its seat point exist before CameraMove is added, and the closing frame lets the
    // camera take its opening position. The run step is set to InGame first because some other
    // steps freeze the camera.
    void SetUp() override {
        GameTest::SetUp();
        RunState::setForTests(Step::InGame);
        flatGround(0);
        car = createObject("Player");
        seat = createObject("InterieurCam", &car->transform());
        seat->transform().setLocalPosition({-0.4f, 1.2f, 0});
        GameObject* cam = createObject("Main Camera");
        camera = cam->addComponent<Camera>();
        sound = cam->addComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->setClip(engine().resources().load<AudioClip>("sound/camera-zoom"));
        move = cam->addComponent<CameraMove>();
        h.step();
    }
    // Lets the initial side view swing back behind the car.
    void settle() {
        h.runFor(4);
        // A failed assertion here leaves settle() only; the calling test carries on.
        ASSERT_FALSE(move->isRotation);
        ASSERT_FLOAT_EQ(move->currentDistance, move->distance);
    }
    Vector3 camPos() const { return move->transform().position(); }

    GameObject* car = nullptr;
    GameObject* seat = nullptr;
    Camera* camera = nullptr;
    AudioSource* sound = nullptr;
    CameraMove* move = nullptr;
};

TEST_F(CameraMoveTest, StartsFromTheSideAndSwingsBehindTheCarWithTheSpring) {
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.65f);
    EXPECT_LT(camPos().x, -5) << "80 degrees round: beside the car, on its left";
    float lastY = move->rotateView.y;
    for (int i = 0; i < 120; ++i) {
        h.step();
        // Positive while the yaw shrinks toward 0, so the lower bound forbids swinging back and
        // the upper one caps the rate. At 60 frames a second the cap is about 1.33 degrees a
        // frame.
        const float stepDeg = lastY - move->rotateView.y;
        EXPECT_GE(stepDeg, 0);
        EXPECT_LE(stepDeg, 80 * h.frameSeconds() + 1e-3f) << "at most 80 degrees per second";
        lastY = move->rotateView.y;
    }
    h.runFor(3);
    EXPECT_EQ(move->rotateView, Vector3::zero());
    EXPECT_FALSE(move->isRotation);
    EXPECT_NEAR(camPos().x, 0, 0.01f);
    // backwardUp is a unit vector pointing back and up, so the horizontal distance behind the car
    // is the full distance times the size of its z part.
    EXPECT_NEAR(
        camPos().z,
        -move->DistanceDefault * move->backwardUp.magnitude() * std::abs(move->backwardUp.z),
        0.05f);
    EXPECT_GT(camPos().y, move->UpDefault) << "above the aim point";
}

// The yaw is still close to 80 degrees after SetUp's single frame. While held it must not move at
// all; one second after release it must have lost roughly 20 degrees or more.
TEST_F(CameraMoveTest, HeldDragStopsTheSwingBackAndReleaseResumesIt) {
    move->setResetView(false);
    const float held = move->rotateView.y;
    h.runFor(1);
    EXPECT_FLOAT_EQ(move->rotateView.y, held);
    move->setResetView(true);
    h.runFor(1);
    EXPECT_LT(move->rotateView.y, 60);
}

// The view mode, the pitch dragged from zero and the pitch that must result, in degrees.
struct PitchCase {
    int mode;
    float drag, expected;
};

// The fixture base is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class PitchLimitTest : public CameraMoveTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLimitTest, DraggingDownStopsAtMinus22OnlyInTheChaseView) {
    const PitchCase c = GetParam();
    move->ChangeAngleCam(c.mode);
    // Clears the opening side yaw, so that y afterwards shows just the 5 degrees dragged.
    move->rotateView = {};
    move->setRotate({c.drag, 5, 0});
    EXPECT_FLOAT_EQ(move->rotateView.x, c.expected);
    EXPECT_FLOAT_EQ(move->rotateView.y, 5);
    EXPECT_TRUE(move->isRotation);
}

// Only the chase view clamps, and only downward: -50 becomes -22, while -10 and +40 pass through
// unchanged. Modes 1 and 2 keep the full -50.
INSTANTIATE_TEST_SUITE_P(Modes, PitchLimitTest,
                         ::testing::Values(PitchCase{0, -50, -22}, PitchCase{0, -10, -10},
                                           PitchCase{0, 40, 40}, PitchCase{1, -50, -50},
                                           PitchCase{2, -50, -50}));

TEST_F(CameraMoveTest, AWallPullsTheCameraInWithinAFrameThenItBacksOffAtTwoAndAHalf) {
    settle();
    GameObject* wall = staticBox("Wall", {0, 4, -4}, {10, 10, 0.5f}, 9);
    h.step();
    EXPECT_LT(move->currentDistance, 4.f) << "in front of the wall at once";
    EXPECT_LT(Vector3::distance(camPos(), move->targetPosition), 4.1f);

    wall->setActive(false);
    const float pulled = move->currentDistance;
    h.step();
    EXPECT_NEAR(move->currentDistance, pulled + 2.5f * h.frameSeconds(), 1e-4f);
    h.runFor(1);
    // One frame plus one second of backing off, about 2.54 units at 60 frames a second. This holds
    // only while the wanted distance is further out than that, since the distance stops growing
    // there.
    EXPECT_NEAR(move->currentDistance, pulled + 2.5f * (1 + h.frameSeconds()), 0.01f);
    h.runFor(4);
    EXPECT_FLOAT_EQ(move->currentDistance, move->distance) << "no further than wanted";
}

TEST_F(CameraMoveTest, OnlyWaterAndGroundLayersBlockTheView) {
    settle();
    staticBox("CarLayerWall", {0, 4, -4}, {10, 10, 0.5f}, 8);
    h.step();
    EXPECT_FLOAT_EQ(move->currentDistance, move->distance);
    // The layer 8 wall is still standing, so the pull-in can only come from the layer 4 sheet
    // placed just behind it.
    staticBox("WaterSheet", {0, 4, -4.5f}, {10, 10, 0.5f}, 4);
    h.step();
    EXPECT_LT(move->currentDistance, 4.5f);
}

TEST_F(CameraMoveTest, InteriorViewCopiesTheSeatPointAndItsDrag) {
    settle();
    move->ChangeAngleCam(1);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
    EXPECT_FALSE(camera->flareLayer) << "beacons are not drawn from inside";
    // Without the hold, the drag would start swinging back during the frame below and miss the
    // expected angle.
    move->setResetView(false);
    move->setRotate({-40, 0, 0});
    h.step();
    EXPECT_NEAR(Vector3::distance(camPos(), seat->transform().position()), 0, 1e-4f);
    // The drag is multiplied on the right, so it turns about the seat's own axes and follows the
    // car's attitude. The -40 survives because the -22 limit belongs to the chase view.
    const Quaternion expected = seat->transform().rotation() * Quaternion::euler(-40, 0, 0);
    EXPECT_NEAR(Quaternion::angle(move->transform().rotation(), expected), 0, 0.01f);
    move->ChangeAngleCam(0);
    EXPECT_TRUE(camera->flareLayer);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.65f);
}

TEST_F(CameraMoveTest, FreeCameraStandsNearTheRoadAndRelocatesBeyond260) {
    settle();
    move->ChangeAngleCam(2);
    h.step();
    const Vector3 first = move->cameraFreePos;
    // Accepts a height of 5 to 9 above the car and 5 to 14 units to either side along both x and
    // z, so the camera never stands directly over the car.
    auto nearCar = [&](Vector3 p) {
        const Vector3 d = p - car->transform().position();
        return d.y >= 5 && d.y <= 9 && std::abs(d.z) >= 5 && std::abs(d.z) <= 14 &&
               std::abs(d.x) >= 5 && std::abs(d.x) <= 14;
    };
    EXPECT_TRUE(nearCar(first));
    EXPECT_EQ(camPos(), first);

    // Driving away: the view zooms in and the zoom sound plays once below 24 degrees.
    car->transform().setPosition({0, 0, 150});
    h.step();
    EXPECT_EQ(move->cameraFreePos, first) << "150 is not beyond 260";
    EXPECT_LT(camera->fieldOfView, 24);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(move->playZoom);

    // The first point lies within 14 units of the origin on each axis, so the car is now at least
    // 86 units away in x and 286 in z, about 299 in all and past 260.
    car->transform().setPosition({100, 0, 300});
    h.step();
    EXPECT_NE(move->cameraFreePos, first);
    EXPECT_TRUE(nearCar(move->cameraFreePos));
    EXPECT_LE(game::Utils::DistanceFast(move->cameraFreePos, car->transform().position()), 28);
    EXPECT_GT(camera->fieldOfView, 24) << "close again: wide view";
    EXPECT_TRUE(move->playZoom) << "armed for the next zoom";
}

class FreezeTest : public CameraMoveTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreezeTest, ResultAndIntroStepsFreezeTheCamera) {
    settle();
    RunState::setForTests(static_cast<Step>(GetParam()));
    const Vector3 before = camPos();
    const float angle = move->currentRotationAngle;
    car->transform().setPositionAndRotation({20, 0, 30}, Quaternion::euler(0, 90, 0));
    h.runFor(0.5f);
    // The equalities below test both ways: in steps 2, 6, 7 and 9 nothing may change, and in the
    // other listed steps both position and heading must.
    const bool frozen = GetParam() == 2 || GetParam() == 6 || GetParam() == 7 || GetParam() == 9;
    EXPECT_EQ(camPos() == before, frozen);
    EXPECT_EQ(move->currentRotationAngle == angle, frozen);
}

INSTANTIATE_TEST_SUITE_P(Steps, FreezeTest, ::testing::Values(0, 1, 2, 5, 6, 7, 8, 9, 10));

TEST_F(CameraMoveTest, HeadingFollowsTheCarByThirteenHundredthsPerPhysicsStep) {
    settle();
    car->transform().setRotation(Quaternion::euler(0, 90, 0));
    const float before = move->currentRotationAngle;
    move->fixedUpdate();
    // The settled heading is 0 and the car now faces 90, so one step covers 0.13 of the gap, 11.7
    // degrees. Calling fixedUpdate directly avoids depending on how many physics steps fall in a
    // frame.
    EXPECT_NEAR(move->currentRotationAngle, before + 0.13f * 90, 1e-3f);
    move->DynamicCam = false;
    move->fixedUpdate();
    EXPECT_NEAR(move->currentRotationAngle, 90, 1e-3f) << "rigid: at once";
}

TEST_F(CameraMoveTest, SetAngleChangesTheElevationOfTheChaseOffset) {
    move->SetAngle(12);
    // The ratio of up to back is the sine of the angle, not its tangent: 12 gives about 0.208. The
    // vector is then scaled to length 1, so changing the angle keeps the camera distance.
    EXPECT_NEAR(move->backwardUp.y / -move->backwardUp.z, std::sin(12 * mathf::DEG2RAD), 1e-5f);
    EXPECT_NEAR(move->backwardUp.magnitude(), 1, 1e-5f);
    EXPECT_FLOAT_EQ(move->AngleDefault, 12);
}

}  // namespace
}  // namespace hv::test
