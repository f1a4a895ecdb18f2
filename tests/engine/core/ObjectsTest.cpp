/*
 * Checks the object side of the engine: lookup by name, tag and type, transform parenting, scene
 * loading and layers. Each test builds a small hierarchy and queries it directly; frames are
 * stepped only where a result waits for the end of one, as with destroyed objects and requested
 * scene loads. Lookups differ in whether they see inactive objects, and several tests pin down
 * that difference.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

class ObjectsTest : public EngineTest {};

TEST_F(ObjectsTest, FindSeesActiveObjectsOnly) {
    GameObject* canvas = createObject("Canvas");
    GameObject* box = createObject("PauseBox", &canvas->transform());
    EXPECT_EQ(GameObject::find("PauseBox"), box);
    EXPECT_EQ(GameObject::find("Canvas/PauseBox"), box);
    box->setActive(false);
    EXPECT_EQ(GameObject::find("PauseBox"), nullptr);
    EXPECT_EQ(GameObject::find("Canvas/PauseBox"), nullptr);
    // Searching from a transform finds the inactive child that the global search, by name or by
    // path, has just missed.
    EXPECT_EQ(canvas->transform().find("PauseBox"), &box->transform())
        << "child lookup sees inactive";
    box->setActive(true);
    canvas->setActive(false);
    EXPECT_EQ(GameObject::find("PauseBox"), nullptr) << "an inactive parent hides the child";
    EXPECT_EQ(GameObject::find("Nothing"), nullptr);
}

TEST_F(ObjectsTest, FindWithTagAndComponentQueries) {
    struct Marker : Component {};
    struct Other : Component {};
    GameObject* root = createObject("Missions");
    GameObject* a = createObject("M1", &root->transform());
    GameObject* b = createObject("M2", &root->transform());
    a->tag = "Player";
    a->addComponent<Marker>();
    b->addComponent<Marker>();
    b->addComponent<Other>();
    b->setActive(false);
    EXPECT_EQ(GameObject::findWithTag("Player"), a);
    // Only M1 counts, as M2 is inactive; passing true includes inactive objects and gives two.
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
    // The search upwards starts at the object itself, and it finds the component even though that
    // object is inactive.
    EXPECT_EQ(b->getComponentInParent<Marker>(), b->getComponent<Marker>());
    EXPECT_EQ(root->getComponentInChildren<Other>(), nullptr);
    EXPECT_NE(root->getComponentInChildren<Other>(true), nullptr);
    EXPECT_EQ(findObjectOfType<Other>(), nullptr);
}

TEST_F(ObjectsTest, ComponentsOfATypeFollowAdditionsAndRemovalsInCreationOrder) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    GameObject* first = createObject("First");
    Base* a = first->addComponent<Base>();
    first->addComponent<Other>();
    GameObject* second = createObject("Second");
    Derived* b = second->addComponent<Derived>();
    // The world's list may still hold destroyed components until it is compacted, so the helper
    // filters them out. The raw size is checked separately after the frame has ended.
    auto listed = [&] {
        std::vector<Component*> out;
        for (Component* c : world().componentsOf<Base>())
            if (!c->isDestroyed()) out.push_back(c);
        return out;
    };
    // This first call makes the list for Base; the later calls must reflect both an addition and a
    // removal.
    EXPECT_EQ(listed(), (std::vector<Component*>{a, b})) << "a derived type counts";
    // The list is kept between calls and must see a component added after it was made.
    Base* c = first->addComponent<Base>();
    EXPECT_EQ(listed(), (std::vector<Component*>{a, b, c})) << "creation order, not object order";
    world().destroy(second);
    h.step();
    EXPECT_EQ(listed(), (std::vector<Component*>{a, c}));
    EXPECT_EQ(world().componentsOf<Base>().size(), 2u) << "compaction removed the destroyed one";
    EXPECT_EQ(world().componentsOf<Other>().size(), 1u);
}

TEST_F(ObjectsTest, TransformHierarchyComposesPoses) {
    GameObject* car = createObject("Car");
    car->transform().setPosition({10, 0, 0});
    car->transform().setRotation(Quaternion::euler(0, 90, 0));
    GameObject* seat = createObject("InterieurCam", &car->transform());
    seat->transform().setLocalPosition({0, 1, 2});  // 2 ahead of the car
    // The local offset (0, 1, 2) is turned by the car's yaw of 90 degrees, so the 2 ahead becomes
    // +X: 10 + 2 = 12, with the height of 1 unchanged.
    Vector3 p = seat->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);  // yaw 90: forward is +X
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    Vector3 back = car->transform().inverseTransformPoint(p);
    EXPECT_NEAR(back.z, 2, 1e-4);

    // Re-parenting keeps the world pose by default.
    seat->transform().setParent(nullptr);
    EXPECT_NEAR(seat->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(seat->transform().forward().x, 1, 1e-4);
    // Cycles are refused.
    car->transform().setParent(&seat->transform());
    // The car now hangs under the seat, so this call would close a loop. It is ignored and the
    // seat stays a root.
    seat->transform().setParent(&car->transform());
    EXPECT_EQ(seat->transform().parent(), nullptr);
}

TEST_F(ObjectsTest, ObjectsKeptAcrossLoadsSurviveAndScenesCompareCaseInsensitively) {
    int menuBuilds = 0;
    engine().scenes().registerScene("Menu", [&] {
        ++menuBuilds;
        createObject("MenuThing");
    });
    engine().scenes().registerScene("FreeFlight", [] { createObject("World"); });
    // The name matches in any case, but the active scene reports the spelling it was registered
    // with.
    ASSERT_TRUE(engine().loadSceneNow("menu"));
    EXPECT_EQ(activeSceneName(), "Menu");
    GameObject* keep = createObject("ClicButton");
    dontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);

    const uint64_t loads = engine().scenes().loads();
    // loadScene only queues the load, so the old scene and the load counter stay as they are until
    // the step. An unknown name returns false at once.
    EXPECT_TRUE(loadScene("FREEFLIGHT"));
    EXPECT_NE(GameObject::find("MenuThing"), nullptr) << "the load waits for the end of the frame";
    EXPECT_EQ(engine().scenes().loads(), loads);
    h.step();
    EXPECT_EQ(GameObject::find("MenuThing"), nullptr);
    EXPECT_NE(GameObject::find("World"), nullptr);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loadScene("NoSuchScene"));
    EXPECT_EQ(menuBuilds, 1);
    // Each load counts, a reload of the scene shown too (what comes after a load watches it).
    EXPECT_EQ(engine().scenes().loads(), loads + 1);
    EXPECT_TRUE(loadScene("FreeFlight"));
    h.step();
    EXPECT_EQ(engine().scenes().loads(), loads + 2);
}

TEST_F(ObjectsTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine().scenes().registerScene("Menu", [] { createObject("MenuThing"); });
    engine().scenes().registerScene("FreeFlight", [] { createObject("World"); });
    engine().loadSceneNow("Menu");
    auto op = loadSceneAsync("FreeFlight");
    ASSERT_TRUE(op);
    // Has to be cleared before the first step, so that the load cannot activate while the progress
    // is being watched.
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        h.step();
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    // Twenty frames are run so that the progress settles: it may never fall on the way, and it
    // stops at 0.9 with the old scene still in place.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::find("MenuThing"), nullptr);
    op->allowSceneActivation = true;
    // One frame after permission is given, the switch is complete: progress is 1, the new scene is
    // built and the old one is gone.
    h.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_NE(GameObject::find("World"), nullptr);
    EXPECT_EQ(GameObject::find("MenuThing"), nullptr);
}

TEST_F(ObjectsTest, LayersClampAndPropagate) {
    GameObject* car = createObject("Car");
    GameObject* body = createObject("Body", &car->transform());
    car->setLayerRecursively(8);
    EXPECT_EQ(body->layer(), 8);
    // Layers end at 31, so 40 is clamped to it and not refused.
    body->setLayer(40);
    EXPECT_EQ(body->layer(), 31);
}

}  // namespace
}  // namespace hv::test
