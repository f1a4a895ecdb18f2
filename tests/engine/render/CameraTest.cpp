/*
 * Checks Camera's mapping between world, viewport and screen, the pixel area it draws to, and how
 * the main camera is chosen. The screen is 800 × 480 with y up, so its centre is (400, 240), and
 * the z of a screen point is the depth along the camera's forward axis. World points are projected
 * and compared with known pixels, with a separate calculation from the matrices, or with the
 * result of projecting back. The last test uses a plain harness in place of the render fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"

namespace hv {
namespace {

// Compares each axis separately, so a failure tells which one is off.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public test::RenderTest {
protected:
    Camera* makeCamera(Vector3 pos, Quaternion rot = Quaternion::identity()) {
        GameObject* g = createObject("Cam");
        g->transform().setPositionAndRotation(pos, rot);
        return g->addComponent<Camera>();
    }
    // What the GL pipeline does with the documented matrices.
    static Vector3 throughMatrices(const Camera& c, Vector3 p) {
        // Multiplies by hand, with at(row, column) and the translation in column 3, so the result
        // is independent of the projection helpers. The z row is left out because only x and y are
        // compared.
        const Matrix4 vp = c.viewProjectionMatrix();
        const float x = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
        const float y = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
        const float w = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
        const Rect r = c.pixelRect();
        // Dividing by w gives -1 to 1 across the image, which is then scaled into pixelRect: x / w
        // = 0 in an 800 wide image lands on 400.
        return {r.x + (x / w + 1) * 0.5f * r.width, r.y + (y / w + 1) * 0.5f * r.height, 0};
    }
};

TEST_F(CameraTest, PointsAheadRightAndAboveLandWhereALeftHandedViewShowsThem) {
    struct Case {
        const char* name;
        Quaternion rot;
        Vector3 ahead, right, up;
    };
    // Yaw turns +Z toward +X: at yaw 90 the camera looks along +X and its right is -Z.
    const Case cases[] = {
        {"identity", Quaternion::identity(), {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"yaw 90", Quaternion::euler(0, 90, 0), {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"pitch 30 yaw 200", Quaternion::euler(30, 200, 0), {}, {}, {}},
    };
    // Takes a copy because the row without directions is filled in below.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = makeCamera({5, 2, -3}, c.rot);
        // Equal to zero means that no axes were worked out by hand, so the transform supplies
        // them. The first two rows use literal axes and therefore check the transform's convention
        // as well.
        if (c.ahead == Vector3{}) {
            c.ahead = cam->transform().forward();
            c.right = cam->transform().right();
            c.up = cam->transform().up();
        }
        const Vector3 eye{5, 2, -3};
        const Vector3 centre = cam->worldToScreenPoint(eye + c.ahead * 10);
        expectNear(centre, {400, 240, 10});
        const Vector3 r = cam->worldToScreenPoint(eye + c.ahead * 10 + c.right * 3);
        EXPECT_GT(r.x, 400 + 1);
        EXPECT_NEAR(r.y, 240, 1e-3f);
        const Vector3 u = cam->worldToScreenPoint(eye + c.ahead * 10 + c.up * 3);
        EXPECT_GT(u.y, 240 + 1);
        EXPECT_NEAR(u.x, 400, 1e-3f);
        // Only the sign of the depth is checked, which is what tells callers that a point lies
        // behind the camera.
        const Vector3 behind = cam->worldToScreenPoint(eye - c.ahead * 10 + c.right * 3);
        EXPECT_LT(behind.z, 0);
    }
}

TEST_F(CameraTest, DocumentedMatricesAgreeWithTheProjectionHelpers) {
    // Pitch, yaw and roll are all non-zero, so swapped axes or a wrong rotation order cannot
    // cancel out.
    Camera* cam = makeCamera({1, 2, 3}, Quaternion::euler(10, 35, 5));
    cam->fieldOfView = 50;
    const Vector3 points[] = {{4, 3, 12}, {-6, 0, 20}, {1, 10, 30}};
    // Runs the same points through both projections. In the orthographic pass orthographicSize
    // sets the scale, and the depth must still be a plain distance.
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        cam->orthographicSize = 7;
        for (Vector3 p : points) {
            const Vector3 s = cam->worldToScreenPoint(p);
            const Vector3 m = throughMatrices(*cam, p);
            EXPECT_NEAR(s.x, m.x, 1e-2f);
            EXPECT_NEAR(s.y, m.y, 1e-2f);
            // The depth is the distance along the camera's forward axis.
            EXPECT_NEAR(s.z, Vector3::dot(p - Vector3{1, 2, 3}, cam->transform().forward()), 1e-3f);
        }
    }
    // The mirrored z: a point ahead has negative GL eye-space z.
    const Vector3 eye =
        cam->worldToCameraMatrix().multiplyPoint3x4(Vector3{1, 2, 3} + cam->transform().forward());
    expectNear(eye, {0, 0, -1}, 1e-4f);
}

TEST_F(CameraTest, FrontFacesStayClockwiseOnScreen) {
    Camera* cam = makeCamera({0, 0, -5});
    auto quad = MeshBuilder::quad({2, 2});  // faces -Z, toward the camera
    const auto& v = quad->vertices();
    const auto& i = quad->triangles();
    for (size_t t = 0; t < i.size(); t += 3) {
        const Vector3 a = cam->worldToScreenPoint(v[i[t]]);
        const Vector3 b = cam->worldToScreenPoint(v[i[t + 1]]);
        const Vector3 c = cam->worldToScreenPoint(v[i[t + 2]]);
        // Twice the signed area of the triangle. For (0,0), (0,1), (1,1), which goes up and then
        // right, it is 0 · 1 - 1 · 1 = -1, so clockwise is negative.
        const float area2 = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_LT(area2, 0) << "y-up screen: negative area is clockwise";
    }
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenAndRaysPassThroughThePoint) {
    Camera* cam = makeCamera({3, 1, 2}, Quaternion::euler(-15, 60, 0));
    const Vector3 p{20, 6, 10};
    const Vector3 s = cam->worldToScreenPoint(p);
    // Works because s keeps the depth in z; x and y alone would describe a whole line of points.
    expectNear(cam->screenToWorldPoint(s), p, 1e-3f);
    // The viewport centre lies on the forward axis, so z = 4 means four units straight ahead of
    // the camera.
    expectNear(cam->viewportToWorldPoint({0.5f, 0.5f, 4}),
               Vector3{3, 1, 2} + cam->transform().forward() * 4, 1e-4f);

    const Ray ray = cam->screenPointToRay(s);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
    const Vector3 toP = p - ray.origin;
    // As the direction has unit length, the size of the cross product is the distance from p to
    // the ray's line. The dot product below then rules out a ray that points away from p.
    EXPECT_NEAR(Vector3::cross(ray.direction, toP).magnitude(), 0, 1e-2f);
    EXPECT_GT(Vector3::dot(ray.direction, toP), 0);
    // The ray starts on the near plane and not at the camera's position.
    EXPECT_NEAR(Vector3::dot(ray.origin - Vector3{3, 1, 2}, cam->transform().forward()),
                cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, ViewportRectPlacesAndShapesTheImage) {
    Camera* cam = makeCamera({});
    // The rect is in fractions of the screen: the right half starts at 0.5 · 800 = 400 and is 400
    // wide. Its centre is therefore x = 600, while the viewport x stays 0.5.
    cam->rect = {0.5f, 0, 0.5f, 1};
    const Rect pr = cam->pixelRect();
    EXPECT_EQ(pr, (Rect{400, 0, 400, 480}));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.f / 480.f);
    const Vector3 c = cam->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(c.x, 600, 1e-3f);
    EXPECT_NEAR(c.y, 240, 1e-3f);
    const Vector3 vp = cam->worldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);

    cam->rect = {0.75f, -0.5f, 1, 1};  // clamped to the screen
    // In x the range 0.75 to 1.75 is cut at 1, leaving 600 to 800; in y -0.5 to 0.5 is cut at 0,
    // leaving 0 to 240.
    EXPECT_EQ(cam->pixelRect(), (Rect{600, 0, 200, 240}));

    // The snapshot tool's set-up: a 128 × 128 corner drawn 1:1 in orthographic projection.
    cam->rect = {0, 0, 128.f / 800.f, 128.f / 480.f};
    cam->orthographic = true;
    cam->orthographicSize = 2;
    EXPECT_EQ(cam->pixelWidth(), 128);
    EXPECT_EQ(cam->pixelHeight(), 128);
    // The size is half the view height and the aspect is 1, so world (2, 2) falls exactly on the
    // top right corner of the 128 pixel square.
    const Vector3 edge = cam->worldToScreenPoint({2, 2, 5});
    EXPECT_NEAR(edge.x, 128, 1e-3f);
    EXPECT_NEAR(edge.y, 128, 1e-3f);

    // With a target set, the texture's size takes the place of the screen's.
    cam->targetTexture = std::make_shared<Texture>(64, 32);
    cam->rect = {0, 0, 1, 1};
    EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 64, 32}));
}

// The steps build on each other: with no tag the first camera wins, then the tagged one, and once
// that is disabled the first again. An inactive object takes its camera out as well, which leaves
// null and an empty list.
TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    Camera* first = makeCamera({});
    Camera* second = makeCamera({});
    EXPECT_EQ(Camera::main(), first);
    second->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST(CameraWithoutRenderSystemTest, MainStillFindsCameras) {
    // Just the harness, without the fixture's render set-up, so finding cameras and preferring the
    // tag must work without it.
    test::Harness h;
    GameObject* a = createObject("A");
    a->addComponent<Camera>();
    GameObject* b = createObject("B");
    b->tag = "MainCamera";
    Camera* tagged = b->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    h.engine().world().clear();
}

}  // namespace
}  // namespace hv
