/*
 * Checks the view volume taken from a camera's matrix, first with single boxes and points and then
 * through the render system's culling. The fixture's camera stands at the origin, looks along +Z
 * and sees depths from 0.5 to 100. Culling must return the renderers in view and also keep their
 * visible flags up to date from frame to frame.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace hv {
namespace {

class FrustumTest : public test::RenderTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* g = createObject("Cam");
        cam = g->addComponent<Camera>();
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.5f;
        cam->farClipPlane = 100;
    }
    // Places a box with a mesh filter and a renderer; the layer matters for the culling mask.
    MeshRenderer* cube(const char* name, Vector3 at, int layer = 0) {
        GameObject* g = createObject(name);
        g->transform().setPosition(at);
        g->setLayer(layer);
        g->addComponent<MeshFilter>()->mesh = MeshBuilder::box();
        return g->addComponent<MeshRenderer>();
    }
};

TEST_F(FrustumTest, BoxesInsideStraddlingAndOutside) {
    const Frustum f(cam->viewProjectionMatrix());
    struct Case {
        const char* name;
        Bounds box;
        bool in;
    };
    // At depth 10 the half-height is 10·tan 30° ≈ 5.77 and the half-width 9.62 (800 × 480).
    const Case cases[] = {
        {"ahead", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"across the near plane", {{0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}}, true},
        {"beyond far", {{0, 0, 102}, {1, 1, 1}}, false},
        {"straddling far", {{0, 0, 100.5f}, {1, 1, 1}}, true},
        {"left outside", {{-12, 0, 10}, {1, 1, 1}}, false},
        {"straddling the right edge", {{10, 0, 10}, {1, 1, 1}}, true},
        {"above outside", {{0, 8, 10}, {1, 1, 1}}, false},
        {"huge around the camera", {{0, 0, 0}, {500, 500, 500}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.intersects(c.box), c.in) << c.name;

    // At depth 10, (9, 5) is within 9.62 by 5.77 and x = 10 is just outside. Depths 0.4 and 101
    // fall short of the near plane and past the far one.
    EXPECT_TRUE(f.contains({0, 0, 10}));
    EXPECT_TRUE(f.contains({9, 5, 10}));
    EXPECT_FALSE(f.contains({10, 0, 10}));
    EXPECT_FALSE(f.contains({0, 0, 0.4f}));
    EXPECT_FALSE(f.contains({0, 0, 101}));
}

TEST_F(FrustumTest, CullKeepsVisibleRenderersOnSeenLayersAndMarksThem) {
    MeshRenderer* ahead = cube("ahead", {0, 0, 10});
    MeshRenderer* behind = cube("behind", {0, 0, -10});
    MeshRenderer* hidden = cube("hidden layer", {0, 0, 12}, 5);
    MeshRenderer* empty = cube("no mesh", {0, 0, 10});
    // Stands exactly where the visible cube is, so only the missing mesh can keep it out of the
    // list.
    empty->meshFilter()->mesh.reset();
    // One bit per layer: clearing bit 5 hides layer 5 and leaves the others seen.
    cam->cullingMask = ~(1u << 5);

    std::vector<MeshRenderer*> out;
    rs.cull(*cam, out);
    // Compares the whole list, so an extra or repeated renderer fails too.
    EXPECT_EQ(out, std::vector<MeshRenderer*>{ahead});

    h.step();  // the headless renderer culls every camera each frame
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    ASSERT_EQ(headless.lastFrame().size(), 1u);
    EXPECT_EQ(headless.lastFrame()[0].renderers, 1);

    // Turning round: what was ahead stops being visible one frame later.
    cam->transform().setRotation(Quaternion::euler(0, 180, 0));
    h.step();
    EXPECT_TRUE(behind->isVisible());
    EXPECT_TRUE(ahead->isVisible()) << "drawn in the previous frame";
    // The flag covers the current and the previous frame, so it takes a second frame without the
    // cube in view to clear it.
    h.step();
    EXPECT_FALSE(ahead->isVisible());
}

}  // namespace
}  // namespace hv
