/*
 * Steps small scenes through the engine and checks which component callbacks arrive, in what order
 * and in which frame. Recorders append "tag:callback" strings to one list held by the fixture, so
 * a test clears that list, makes one change or runs some frames, and compares what was added. The
 * last test uses its own logging components instead, to tie each type's overrides to the per-frame
 * lists the world keeps. Comparing whole lists also proves that nothing extra was called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Api.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace hv::test {
namespace {

using Events = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    Events events;
    // Keeps the events that begin with the prefix, in their order. rfind with position 0 can match
    // only at the start, so "c:start" never picks up the same text further along a string.
    Events only(const std::string& prefix) const {
        Events out;
        for (auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(LifecycleTest, CallbacksOfOneComponentFollowTheDocumentedOrder) {
    GameObject* obj = createObject("A");
    obj->addComponent<Recorder>(events, "a");
    EXPECT_EQ(events, (Events{"a:awake", "a:onEnable"}))
        << "awake and onEnable run inside addComponent";

    events.clear();
    h.step();  // 1/60 s: no fixed step yet (0.02 s)
    EXPECT_EQ(events, (Events{"a:start", "a:update", "a:lateUpdate", "a:onGUI"}));

    events.clear();
    // Fixed steps fall due at multiples of 0.02 s. The clock goes from 0.0167 to 0.033 s, passing
    // 0.02, and then to 0.05 s, passing 0.04, so each frame runs one, ahead of its update.
    h.step(2);  // 0.033 s and 0.05 s of game time: one fixed step in each frame
    EXPECT_EQ(events, (Events{"a:fixedUpdate", "a:update", "a:lateUpdate", "a:onGUI",
                              "a:fixedUpdate", "a:update", "a:lateUpdate", "a:onGUI"}));

    events.clear();
    destroy(obj);
    EXPECT_TRUE(events.empty()) << "destruction waits for the end of the frame";
    h.step();
    // The size is unsigned, so size() - 2 would wrap on a shorter list; the assert stops the test
    // first. Only the last two entries are compared, which leaves open what else the object
    // receives in its final frame.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "a:onDisable");
    EXPECT_EQ(events.back(), "a:onDestroy");
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndGetNoUpdates) {
    GameObject* parent = createObject("P");
    GameObject* child = createObject("C", &parent->transform());
    // The parent must be inactive before the component is added, because on an active object awake
    // would already run inside addComponent.
    parent->setActive(false);
    child->addComponent<Recorder>(events, "c");
    h.step(3);
    EXPECT_TRUE(events.empty());
    // The child's own flag was never touched; it is inactive only through its parent, and that is
    // enough to hold back awake.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->setActive(true);
    // The delayed awake runs inside setActive(true), before any frame; start still waits for the
    // next step.
    EXPECT_EQ(events, (Events{"c:awake", "c:onEnable"}));
    events.clear();
    h.step();
    EXPECT_EQ(only("c:").front(), "c:start");

    events.clear();
    parent->setActive(false);
    EXPECT_EQ(events, (Events{"c:onDisable"}));
    events.clear();
    parent->setActive(true);
    EXPECT_EQ(events, (Events{"c:onEnable"})) << "awake and start run once only";
    h.step();
    EXPECT_EQ(only("c:start").size(), 0u);
    EXPECT_EQ(only("c:update").size(), 1u);
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    GameObject* obj = createObject("A");
    auto* r = obj->addComponent<Recorder>(events, "a");
    // Disabling comes after addComponent, so awake and onEnable have already run. Only start is
    // still owed, and the two frames that follow must not deliver it.
    r->setEnabled(false);
    h.step(2);
    EXPECT_EQ(events, (Events{"a:awake", "a:onEnable", "a:onDisable"}));
    events.clear();
    r->setEnabled(true);
    h.step();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "a:onEnable");
    EXPECT_EQ(events[1], "a:start");
    EXPECT_EQ(only("a:update").size(), 1u);
}

// The template adds Seeker before Recorder. Had awake run inside addComponent, as it does for
// ordinary objects, Seeker would have found no sibling, so the flag proves that awake is held back
// until the factory has built the whole object.
TEST_F(LifecycleTest, TemplateComponentsAllExistBeforeAnyAwakes) {
    struct Seeker : Component {
        bool sawSibling = false;
        void awake() override { sawSibling = gameObject().getComponent<Recorder>() != nullptr; }
    };
    engine().resources().registerTemplate("car/Test", [this] {
        GameObject* root = createObject("Car");
        root->addComponent<Seeker>();
        root->addComponent<Recorder>(events, "car");
        return root;
    });
    GameObject* car = instantiate("car/Test", {1, 2, 3}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->getComponent<Seeker>()->sawSibling);
    EXPECT_EQ(events, (Events{"car:awake", "car:onEnable"}))
        << "awake ran before instantiate returned";
    EXPECT_EQ(car->transform().position(), (Vector3{1, 2, 3}));
    // A path with no registered template gives a null pointer, so callers have to check the
    // result.
    EXPECT_EQ(instantiate("car/Missing"), nullptr);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    // Creates its object from inside update, while the engine is going through the components. The
    // done flag limits it to one spawn, so the second frame shows only what the spawned component
    // receives.
    struct Spawner : Component {
        Events* ev = nullptr;
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            createObject("Spawned")->addComponent<Recorder>(*ev, "s");
        }
    };
    createObject("Root")->addComponent<Spawner>()->ev = &events;
    h.step();
    // The exact list also rules out lateUpdate and onGUI for the rest of the spawning frame,
    // although those phases come after update.
    EXPECT_EQ(events, (Events{"s:awake", "s:onEnable"})) << "no update before its start";
    events.clear();
    h.step();
    EXPECT_EQ(events.front(), "s:start");
}

TEST_F(LifecycleTest, DestroyWithDelayUsesGameTime) {
    GameObject* obj = createObject("A");
    Ref<GameObject> ref(obj);
    destroy(obj, 0.5f);
    // 0.45 s is short of the 0.5 s delay. The 2 s run at scale zero adds nothing to game time, and
    // the last 0.1 s brings it to about 0.55 s, past the due time.
    h.runFor(0.45f);
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    h.runFor(2.f);
    EXPECT_TRUE(ref) << "a frozen clock holds the delayed destruction";
    Time::setTimeScale(1);
    h.runFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndTheirHandlesGoEmpty) {
    GameObject* parent = createObject("P");
    GameObject* child = createObject("C", &parent->transform());
    auto* rec = child->addComponent<Recorder>(events, "c");
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(rec);
    // Counted after both objects exist, so the drop of two further down is exactly the parent and
    // its child.
    size_t before = world().liveObjectCount();
    destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    h.step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    EXPECT_EQ(world().liveObjectCount(), before - 2);
    EXPECT_NE(std::find(events.begin(), events.end(), "c:onDestroy"), events.end());

    // A reused slot does not revive an old handle.
    GameObject* fresh = createObject("N");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* obj = createObject("A");
    auto* rec = obj->addComponent<Recorder>(events, "a");
    // Passing a component instead of its object removes that component alone, again at the end of
    // the frame.
    destroy(rec);
    h.step();
    EXPECT_EQ(obj->getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(obj));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    createObject("A")->addComponent<Recorder>(events, "a");
    GameObject* off = createObject("B");
    off->addComponent<Recorder>(events, "b");
    off->setActive(false);
    // Clears awake, onEnable and B's onDisable, so the comparison holds only the pause callbacks;
    // B must add none.
    events.clear();
    engine().applicationPause(true);
    engine().applicationPause(false);
    EXPECT_EQ(events, (Events{"a:pause", "a:resume"}));
}

// Components that override a few of the per-frame hooks each and log the calls.
struct Logged : Component {
    // Null until the test sets it, and log() dereferences it without a check, so it has to be set
    // before the first frame that calls a logging hook.
    Events* ev = nullptr;
    std::string tag;
    void log(const char* hook) { ev->push_back(tag + ":" + hook); }
};
struct Still : Logged {
    void awake() override {}  // a lifecycle hook alone: nothing per frame
};
struct Ticker : Logged {
    void update() override { log("update"); }
};
struct TickerKind : Ticker {};  // inherits its base's update
struct LateAndGui : Logged {
    void lateUpdate() override { log("lateUpdate"); }
    void onGUI() override { log("onGUI"); }
};
struct Stepper : Logged {
    void fixedUpdate() override { log("fixedUpdate"); }
};
// Three overrides here and the update inherited from Ticker make up all four per-frame hooks.
struct Everything : Ticker {
    void fixedUpdate() override { log("fixedUpdate"); }
    void lateUpdate() override { log("lateUpdate"); }
    void onGUI() override { log("onGUI"); }
};

TEST_F(LifecycleTest, EachPhaseVisitsOnlyTheComponentsWhoseTypeHasItsHook) {
    struct Case {
        const char* tag;
        // addComponent needs the concrete type at compile time, so each case carries a lambda
        // naming its type. The lambdas capture nothing and so convert to a plain function pointer.
        Logged* (*add)(GameObject&);
        uint8_t hooks;
    };
    const Case cases[] = {
        {"still", [](GameObject& g) -> Logged* { return g.addComponent<Still>(); }, 0},
        {"ticker", [](GameObject& g) -> Logged* { return g.addComponent<Ticker>(); }, kHookUpdate},
        {"kind", [](GameObject& g) -> Logged* { return g.addComponent<TickerKind>(); },
         kHookUpdate},
        {"late", [](GameObject& g) -> Logged* { return g.addComponent<LateAndGui>(); },
         kHookLateUpdate | kHookOnGUI},
        {"step", [](GameObject& g) -> Logged* { return g.addComponent<Stepper>(); },
         kHookFixedUpdate},
        {"all", [](GameObject& g) -> Logged* { return g.addComponent<Everything>(); }, kAllHooks},
    };
    // Filled in the order of the cases, so made[i] belongs to cases[i]; the index-based checks
    // below depend on that.
    std::vector<Component*> made;
    for (const Case& c : cases) {
        Logged* l = c.add(*createObject(c.tag));
        l->ev = &events;
        l->tag = c.tag;
        made.push_back(l);
    }
    const World& world = engine().world();
    for (ComponentHook hook : {kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookOnGUI}) {
        SCOPED_TRACE(static_cast<int>(hook));
        std::vector<Component*> want;
        for (size_t i = 0; i < std::size(cases); ++i)
            if (cases[i].hooks & hook) want.push_back(made[i]);
        EXPECT_EQ(world.componentsWithHook(hook), want) << "in creation order";
    }

    h.step(3);  // 0.05 s: the frames of 0.033 and 0.05 s hold a fixed step each
    // Phases run one after the other over all components: every update comes before the first
    // lateUpdate. The first frame, at 0.0167 s, has no fixed step, so the list opens with updates.
    EXPECT_EQ(events,
              (Events{"ticker:update",    "kind:update",     "all:update",     "late:lateUpdate",
                      "all:lateUpdate",   "late:onGUI",      "all:onGUI",      "step:fixedUpdate",
                      "all:fixedUpdate",  "ticker:update",   "kind:update",    "all:update",
                      "late:lateUpdate",  "all:lateUpdate",  "late:onGUI",     "all:onGUI",
                      "step:fixedUpdate", "all:fixedUpdate", "ticker:update",  "kind:update",
                      "all:update",       "late:lateUpdate", "all:lateUpdate", "late:onGUI",
                      "all:onGUI"}));

    // Index 5 is "all" and index 2 is "kind". The step that follows lets the end-of-frame
    // destruction happen, and its events are cleared so that only settled frames are compared.
    destroy(&made[5]->gameObject());
    made[2]->setEnabled(false);
    h.step();
    events.clear();
    h.step(2);
    EXPECT_EQ(events,
              (Events{"step:fixedUpdate", "ticker:update", "late:lateUpdate", "late:onGUI",
                      "step:fixedUpdate", "ticker:update", "late:lateUpdate", "late:onGUI"}))
        << "disabled and destroyed components get nothing";
    // Disabling does not take a component off the hook list, so being listed does not mean being
    // called: "kind" is still here although it logged nothing above.
    EXPECT_EQ(world.componentsWithHook(kHookUpdate), (std::vector<Component*>{made[1], made[2]}))
        << "the destroyed one left every list, the disabled one stays";
    EXPECT_EQ(world.componentsWithHook(kHookFixedUpdate), (std::vector<Component*>{made[4]}));
}

}  // namespace
}  // namespace hv::test
