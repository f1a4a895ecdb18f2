/*
 * Checks CreateBB, which takes a picture of a target object with the main camera. The framing
 * arithmetic is tested alone, as a function from a bounding box to a camera set-up. The other
 * tests run the component frame by frame: one frame sets up the camera, and a later one reads the
 * pixels through the FrameReader installed in the render system. FlakyFrame stands in for that
 * reader, so a test decides when a read succeeds; it must be installed before stepping and removed
 * before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/world/CreateBB.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using game::CreateBB;

TEST(CreateBBFraming, FramesTheLargerHalfWithAMarginInFrontOfTheObject) {
    struct Case {
        const char* what;
        Bounds box;
        float halfHeight, cameraZ, farClip;
    };
    // The half height is 1.01 times the larger of the x and y extents; depth plays no part in it.
    // The far clip is 10, plus the camera's distance in front of z = 0, plus the box's max z: 10 +
    // 3 + 1 = 14 for the tall box. For the far box 2 × 19 − 1 = 37 would lie behind it, hence the
    // expected −1.
    const Case cases[] = {
        // Wider than tall: the width decides; the camera 2 × min z − 1 for an object about 0.
        {"wide", Bounds::fromCenterSize({0, 1, 0}, {4, 2, 1}), 1.01f * 2, -2, 10 + 2 + 0.5f},
        {"tall", Bounds::fromCenterSize({0, 3, 0}, {1, 6, 2}), 1.01f * 3, -3, 10 + 3 + 1},
        // Placed far along +z: still in front of it, never behind.
        {"far", Bounds::fromCenterSize({5, 0, 20}, {2, 2, 2}), 1.01f, -1, 10 + 1 + 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CreateBB::Framing f = CreateBB::frame(c.box);
        EXPECT_FLOAT_EQ(f.halfHeight, c.halfHeight);
        EXPECT_FLOAT_EQ(f.position.z, c.cameraZ);
        EXPECT_LT(f.position.z, c.box.min().z) << "the camera looks at the object's near face";
        EXPECT_FLOAT_EQ(f.farClip, c.farClip);
        EXPECT_GT(f.position.z + f.farClip, c.box.max().z) << "the far face is inside";
        EXPECT_FLOAT_EQ(f.nearClip, 0.5f);
        EXPECT_FLOAT_EQ(f.position.x, c.box.center.x);
        // The camera sits a twentieth of the half height above the box's centre: for the tall box
        // 3 + 0.05 × 3.03 = 3.1515.
        EXPECT_FLOAT_EQ(f.position.y, c.box.center.y + 0.05f * c.halfHeight);
        // The whole box fits the square image with its margin.
        EXPECT_GT(f.halfHeight, c.box.extents.x);
        EXPECT_GT(f.halfHeight, c.box.extents.y);
    }
}

/// A frame that cannot be read the first `failures` times (a window that keeps its frames
/// only once asked), then reads as one colour.
class FlakyFrame : public FrameReader {
public:
    int failures = 0;
    int reads = 0;
    bool readPixels(int, int, int w, int h, std::vector<Color32>& out) override {
        // Refused calls are counted too, and the old count is compared: with failures = 2 the
        // calls that see 0 and 1 fail and the third succeeds.
        if (reads++ < failures) return false;
        out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color32{10, 200, 30, 255});
        return true;
    }
};

class CreateBBTest : public GameTest {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        GameObject* g = createObject("Main Camera");
        g->tag = "MainCamera";
        cam = g->addComponent<Camera>();
    }
};

TEST_F(CreateBBTest, WithoutATargetTheCameraIsLeftAlone) {
    cam->transform().setPosition({1, 2, 3});
    auto* bb = createObject("Snapshot")->addComponent<CreateBB>();
    h.step(3);
    // A missing target still ends the routine, so code polling finished does not wait for ever;
    // the empty image tells the outcome.
    EXPECT_TRUE(bb->finished);
    EXPECT_FALSE(bb->image);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->rect.width, 1.f);
    EXPECT_EQ(cam->transform().position(), (Vector3{1, 2, 3}));
}

TEST_F(CreateBBTest, ShootsOnceAfterAFrameWithTheCameraInItsSnapshotSetUp) {
    GameObject* tree = createObject("Tree");
    tree->addComponent<MeshFilter>()->mesh = MeshBuilder::box({2, 6, 2});
    tree->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("Leaves"));
    tree->transform().setPosition({0, 3, 0});
    cam->transform().setRotation(Quaternion::euler(0, 0, 0));
    FlakyFrame frame;
    renderSystem().setFrameReader(&frame);
    auto* bb = createObject("Snapshot")->addComponent<CreateBB>();
    bb->objectToRender = tree;
    bb->imageWidth = 64;
    bb->imageHeight = 96;
    h.step();
    EXPECT_FALSE(bb->finished) << "the frame is read only after it was drawn";
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->rect.width, 64.f / static_cast<float>(Screen::width()));
    EXPECT_FLOAT_EQ(cam->rect.height, 96.f / static_cast<float>(Screen::height()));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1.01f * 3);
    EXPECT_FLOAT_EQ(cam->transform().position().z, -3);
    h.step();
    ASSERT_TRUE(bb->finished);
    ASSERT_TRUE(bb->image);
    EXPECT_EQ(bb->image->width(), 64);
    EXPECT_EQ(bb->image->height(), 96);
    EXPECT_EQ(bb->image->getPixel(5, 90).g, 200 / 255.f) << "the frame's pixels";
    EXPECT_EQ(frame.reads, 1);
    EXPECT_EQ(cam->transform().forward(), Vector3::forward()) << "orientation unchanged";
    // The reader is a local of this test and the render system was given only its address.
    renderSystem().setFrameReader(nullptr);
}

TEST_F(CreateBBTest, AFrameNotYetReadableIsReadOnTheNextFramesUpToALimit) {
    struct Case {
        int failures;
        bool image;
        int framesAfterSetUp;  // frames until the routine ends
    };
    const int most = CreateBB::kReadAttempts;
    // The first read counts as one of the attempts. With most − 1 failures the last attempt still
    // delivers; with most failures the routine ends in that same frame, but without an image.
    for (const Case c : {Case{0, true, 1}, Case{1, true, 2}, Case{most - 1, true, most},
                         Case{most, false, most}}) {
        SCOPED_TRACE(c.failures);
        FlakyFrame frame;
        frame.failures = c.failures;
        renderSystem().setFrameReader(&frame);
        GameObject* target = createObject("Target");
        target->addComponent<MeshFilter>()->mesh = MeshBuilder::box({1, 1, 1});
        target->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("M"));
        auto* bb = createObject("Snapshot")->addComponent<CreateBB>();
        bb->objectToRender = target;
        bb->imageWidth = bb->imageHeight = 8;
        h.step();  // the set-up frame
        // Runs up to the frame before the expected end, so finishing early fails inside the loop
        // and finishing late fails after it.
        for (int i = 1; i < c.framesAfterSetUp; ++i) {
            h.step();
            EXPECT_FALSE(bb->finished) << "waiting after " << i << " frames";
        }
        h.step();
        EXPECT_TRUE(bb->finished);
        EXPECT_EQ(static_cast<bool>(bb->image), c.image);
        if (bb->image) {
            EXPECT_EQ(bb->image->getPixel(3, 3).g, 200 / 255.f);
        }
        renderSystem().setFrameReader(nullptr);
        // Only this case's objects are removed, because clearing the world would also take the
        // camera made in SetUp.
        destroy(target);
        destroy(&bb->gameObject());
    }
}

}  // namespace
}  // namespace hv::test
