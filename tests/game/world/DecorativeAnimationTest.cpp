/*
 * Runs small scenery components for a set number of frames and compares the result with a formula:
 * rate times elapsed time for spinning and scrolling, a sine or cosine of a phase for swinging and
 * drifting textures. The billboard tests check a copied camera orientation and a three-state
 * switch, and the turntable test feeds raw mouse input between frames. Cases that share one test
 * clear the world first, so each starts with fresh components. Texture tests also check that an
 * animated renderer leaves the material asset it shares with others alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/BillboardLook.h"
#include "game/world/BillboardOne.h"
#include "game/world/Muehlenrad.h"
#include "game/world/Red_UVScroller_refr.h"
#include "game/world/RotateObjectAround.h"
#include "game/world/RotateY.h"
#include "game/world/SinRotate.h"
#include "game/world/TextureAnimatorLac.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

// Expected values take each h.step() frame to last this long, so it has to match the step of the
// harness.
constexpr float kDt = 1.f / 60.f;

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

/// The orientation `start` turned by `degrees` about its own axis `axis`.
Quaternion turned(const Quaternion& start, const Vector3& axis, float degrees) {
    // Multiplying on the right applies the turn in the object's own frame; with the factors
    // swapped it would turn about the world's axis.
    return start * Quaternion::angleAxis(degrees, axis);
}

// Compares turned vectors instead of components, because q and −q are the same rotation. Forward
// alone would leave the roll about it unchecked, so up is compared as well.
void expectSameRotation(const Quaternion& a, const Quaternion& b) {
    expectNear(a * Vector3::forward(), b * Vector3::forward());
    expectNear(a * Vector3::up(), b * Vector3::up());
}

class DecorativeAnimationTest : public GameTest {
protected:
    // The renderer gets the very material passed in, not a copy, so two objects drawn with the
    // same pointer share one asset.
    GameObject* drawn(const char* name, std::shared_ptr<Material> mat) {
        GameObject* g = createObject(name);
        g->addComponent<MeshFilter>()->mesh = MeshBuilder::plane({1, 1});
        g->addComponent<MeshRenderer>()->setSharedMaterial(std::move(mat));
        return g;
    }
};

TEST_F(DecorativeAnimationTest, SpinnersTurnAboutTheirOwnAxesAtTheirRates) {
    struct Case {
        const char* what;
        Vector3 axis;
        float degreesPerSecond;
    };
    // Six frames are 0.1 s, so the first case turns by 50 degrees and the second by 1.
    const Case cases[] = {{"RotateY", Vector3::up(), 500}, {"Muehlenrad", Vector3::forward(), 10}};
    // Tilted, so that the object's own axis differs from the world's.
    const Quaternion start = Quaternion::euler(30, 40, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().clear();
        GameObject* g = createObject(c.what);
        g->transform().setRotation(start);
        if (std::string_view(c.what) == "RotateY")
            g->addComponent<game::RotateY>();
        else
            g->addComponent<game::Muehlenrad>();
        h.step(6);
        expectSameRotation(g->transform().rotation(),
                           turned(start, c.axis, c.degreesPerSecond * 6 * kDt));
    }
}

TEST_F(DecorativeAnimationTest, SinRotateSwingsAroundItsStartingYawKeepingPitchAndRoll) {
    struct Case {
        float HzX, DistX;
        int frames;
    };
    // The last case passes a full turn twice: its phase is 4 × 200 / 60 = 13.33 radians, which
    // wraps to about 0.77. The expected yaw uses the unwrapped phase, sin(13.33) × 30 + 70 ≈ 90.8,
    // so wrapping has to keep the remainder and must not restart at 0.
    const Case cases[] = {{1, 45, 30}, {2.5f, 10, 45}, {4, 30, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Hz " << c.HzX << " frames " << c.frames);
        world().clear();
        GameObject* sign = createObject("Sign");
        sign->transform().setEulerAngles({12, 70, 0});
        auto* s = sign->addComponent<game::SinRotate>();
        s->HzX = c.HzX;
        s->DistX = c.DistX;
        h.step(c.frames);
        EXPECT_NEAR(s->Init, 70, 1e-3);
        // Start and the first update share the first frame.
        const float phase = c.HzX * kDt * static_cast<float>(c.frames);
        const float yaw = std::sin(phase) * c.DistX + 70;
        const Vector3 e = sign->transform().localEulerAngles();
        // Folds the difference to the nearest multiple of 360, so that an angle read as 359.99
        // matches one computed as −0.01.
        EXPECT_NEAR(std::remainder(e.y - yaw, 360.f), 0, 0.05f);
        EXPECT_NEAR(e.x, 12, 0.05f);
        EXPECT_LE(s->phase, 6.2831855f) << "the phase stays within one turn";
        EXPECT_GE(s->phase, 0.f);
    }
}

TEST_F(DecorativeAnimationTest, BillboardLookFacesTheViewPlaneOfTheMainCamera) {
    GameObject* cam = createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    cam->transform().setRotation(Quaternion::euler(25, 130, 10));
    GameObject* sprite = createObject("Lamp glow");
    // Far off to one side, so that turning toward the camera's position would give another
    // orientation than the expected copy of its rotation, roll included.
    sprite->transform().setPosition({40, 3, -20});
    sprite->addComponent<game::BillboardLook>();
    h.step();
    expectSameRotation(sprite->transform().rotation(), cam->transform().rotation());
    cam->transform().setRotation(Quaternion::euler(-5, 300, 0));
    h.step();
    expectSameRotation(sprite->transform().rotation(), cam->transform().rotation());
}

TEST_F(DecorativeAnimationTest, BillboardOneSwitchesItsObjectsOnlyOnAChangeOfState) {
    struct Case {
        const char* ops;  // M = SetMESH, B = SetBB, N = SetNO
        int state;
        bool meshOn, bbOn;
        int switches;
    };
    // A repeated letter adds no switch, as in "MM", while going back to an earlier state does, as
    // in "MBM".
    const Case cases[] = {{"M", 0, true, false, 1},   {"B", 1, false, true, 1},
                          {"N", 2, false, false, 1},  {"MM", 0, true, false, 1},
                          {"MBM", 0, true, false, 3}, {"BNB", 1, false, true, 3},
                          {"NN", 2, false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ops);
        world().clear();
        GameObject* tree = createObject("Tree");
        GameObject* flat = createObject("TreeBB");
        // Both start in the state the first call does not ask for, so it must act.
        auto* b = createObject("Switch")->addComponent<game::BillboardOne>();
        b->theMesh = tree;
        b->theBB = flat;
        // −1 is none of the three states, so the first call counts as a change whichever it is.
        EXPECT_EQ(b->state(), -1);
        for (const char* op = c.ops; *op; ++op) {
            if (*op == 'M') b->SetMESH();
            if (*op == 'B') b->SetBB();
            if (*op == 'N') b->SetNO();
        }
        EXPECT_EQ(b->state(), c.state);
        EXPECT_EQ(tree->activeSelf(), c.meshOn);
        EXPECT_EQ(flat->activeSelf(), c.bbOn);
        EXPECT_EQ(b->switches(), c.switches);
    }
    // A repeated call leaves the objects alone: what someone else changed stays.
    world().clear();
    GameObject* tree = createObject("Tree");
    auto* b = createObject("Switch")->addComponent<game::BillboardOne>();
    b->theMesh = tree;
    b->SetMESH();
    tree->setActive(false);
    b->SetMESH();
    EXPECT_FALSE(tree->activeSelf());
}

TEST_F(DecorativeAnimationTest, TextureAnimatorLacMovesOnEveryFrameSkipThFrame) {
    struct Case {
        int frameSkip;
        int updates;  // of 9 frames
    };
    // Values of 1 or less update on every frame. Otherwise only full groups of frames count: 9
    // frames hold two groups of four, and the ninth frame starts a third that is not yet complete.
    const Case cases[] = {{0, 9}, {-2, 9}, {1, 9}, {3, 3}, {4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frameSkip " << c.frameSkip);
        world().clear();
        auto shared = std::make_shared<Material>("Lake");
        // Not zero, so that the asset's return to rest can be told from never having been touched.
        shared->setMainTextureOffset({0.3f, 0.4f});
        GameObject* lake = drawn("Lake", shared);
        GameObject* other = drawn("Pond", shared);
        auto* a = lake->addComponent<game::TextureAnimatorLac>();
        a->Speed = {0.6f, 1.5f};
        a->Amplitude = {0.2f, 0.1f};
        a->frameSkip = c.frameSkip;
        h.step(9);
        // An update advances the phase by one frame's time, not by the time skipped, so skipping
        // slows the motion: with frameSkip 3 the x phase is 0.6 × 3 / 60 = 0.03 rather than 0.09.
        const float t = kDt * static_cast<float>(c.updates);
        EXPECT_NEAR(a->phase().x, 0.6f * t, 1e-5);
        EXPECT_NEAR(a->phase().y, 1.5f * t, 1e-5);
        const Vector2 o = lake->getComponent<MeshRenderer>()->sharedMaterial()->mainTextureOffset();
        EXPECT_NEAR(o.x, std::cos(0.6f * t) * 0.2f, 1e-5);
        EXPECT_NEAR(o.y, std::cos(1.5f * t) * 0.1f, 1e-5);
        // The shared asset went back to rest and stays there; only the lake's own copy moves.
        EXPECT_EQ(other->getComponent<MeshRenderer>()->sharedMaterial()->mainTextureOffset(),
                  (Vector2{0, 0}));
    }
}

TEST_F(DecorativeAnimationTest, TextureAnimatorLacPhasesRestartAfterAFullTurn) {
    GameObject* lake = drawn("Lake", std::make_shared<Material>("Lake"));
    auto* a = lake->addComponent<game::TextureAnimatorLac>();
    a->Speed = {60, 0};  // one radian a frame
    h.step(7);
    // 6 radians, then the seventh passes 2π and starts again at 0.
    EXPECT_EQ(a->phase().x, 0.f);
    h.step();
    // Carrying the excess over would give 8 − 2π ≈ 1.72 here; 1 shows that the restart drops it.
    EXPECT_NEAR(a->phase().x, 1, 1e-4);
}

TEST_F(DecorativeAnimationTest, UvScrollerMovesItsSlotsNamedLayersAndStartsOverWhenReenabled) {
    auto first = std::make_shared<Material>("Banks");
    auto water = std::make_shared<Material>("River");
    GameObject* river = drawn("River", first);
    river->getComponent<MeshRenderer>()->setSharedMaterialAt(1, water);
    auto* s = river->addComponent<game::Red_UVScroller_refr>();
    s->targetMaterialSlot = 1;
    s->speedX = 0.2f;
    s->speedY = 0.5f;
    h.step(31);
    // Fetched after the run, when slot 1 holds the component's own copy instead of the water
    // asset. The later checks read through the same reference, so re-enabling has to reset this
    // copy and go on using it.
    const Material& m = *river->getComponent<MeshRenderer>()->sharedMaterials()[1];
    for (const char* layer : {"_DistortTex", "_RefractionLayer"}) {
        SCOPED_TRACE(layer);
        EXPECT_NEAR(m.getTextureOffset(layer).x, 0.2f * 31 * kDt, 1e-4);
        EXPECT_NEAR(m.getTextureOffset(layer).y, 0.5f * 31 * kDt, 1e-4);
    }
    EXPECT_EQ(first->getTextureOffset("_DistortTex"), (Vector2{0, 0})) << "other slots untouched";
    EXPECT_EQ(water->getTextureOffset("_DistortTex"), (Vector2{0, 0})) << "the asset untouched";

    river->setActive(false);
    river->setActive(true);
    EXPECT_EQ(m.getTextureOffset("_DistortTex"), (Vector2{0, 0}));
    EXPECT_EQ(s->scroll(), (Vector2{0, 0}));
    h.step();
    EXPECT_NEAR(m.getTextureOffset("_RefractionLayer").y, 0.5f * kDt, 1e-5);
}

TEST_F(DecorativeAnimationTest, TurntableFollowsTheDragWhileHeldAndIdlesOtherwise) {
    GameObject* car = createObject("ShowCar");
    auto* t = car->addComponent<game::RotateObjectAround>();
    RawInput& raw = engine().input().raw();
    raw.mousePosition = {300, 200};
    // The angle is read back within one turn: after ten idle frames it is about 357.5, not −2.5,
    // which is why the checks fold their differences with remainder.
    auto yaw = [&] { return car->transform().eulerAngles().y; };
    h.step(10);
    // Idle: 15 degrees a second the other way round (yaw falls).
    EXPECT_NEAR(std::remainder(yaw() + 15 * 10 * kDt, 360.f), 0, 1e-3);

    const float before = yaw();
    raw.mouseButtons[0] = true;
    h.step();  // the press: the pointer has not moved
    EXPECT_TRUE(t->held());
    EXPECT_NEAR(std::remainder(yaw() - before, 360.f), 0, 1e-3) << "held still: no idle spin";
    t->RotateSlider(3);
    for (int i = 0; i < 4; ++i) {
        raw.mousePosition.x += 10;  // "Mouse X" = 1 a frame
        h.step();
    }
    // Four frames of pointer movement 1 at slider value 3 turn the car by 12 degrees, in the same
    // falling direction as the idle spin. Any idle turning added while held would show up here.
    EXPECT_NEAR(std::remainder(yaw() - (before - 4 * 3), 360.f), 0, 1e-3);

    const float held = yaw();
    raw.mouseButtons[0] = false;
    h.step();
    EXPECT_FALSE(t->held());
    EXPECT_NEAR(std::remainder(yaw() - (held - 15 * kDt), 360.f), 0, 1e-3)
        << "the release frame spins idly";
}

}  // namespace
}  // namespace hv::test
