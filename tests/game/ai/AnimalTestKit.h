#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "game/ai/AnimalHerd.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/player/SafetyNet.h"
#include "support/GameFixture.h"

namespace hv::test {

/// The controller the animals report to, recording what they say, on "Mission".
class RecordingHerd : public Component, public game::AnimalHerd {
public:
    int touches = 0;
    int leaves = 0;
    void TouchObject() override { ++touches; }
    void OneMore() override { ++leaves; }
};

/// "Player" (layer 8) far away, "Mission" with the recording controller, the driving step
/// and a current mission whose first option says wolf (1) or sheep (anything else).
class AnimalTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        car_ = createObject("Player");
        car_->setLayer(8);
        carAt({0, 0, 5000});
        mission_ = createObject("Mission");
        herd_ = mission_->addComponent<RecordingHerd>();
        option1(1);
        game::RunState::setForTests(game::Step::InGame);
    }
    static void option1(float v) {
        game::OneMission m;
        m.Type = game::Config::typeBirds;
        m.opt1 = v;
        game::Config::currentMISSION = m;
    }
    void carAt(const Vector3& p) { car_->transform().setPosition(p); }
    /// An animal's object under "Mission" at `at` facing `yaw`, with an Animation holding one
    /// still clip per name (so the clip playing can be read).
    GameObject* animal(const char* name, const Vector3& at, float yaw,
                       const std::vector<std::string>& clips) {
        GameObject* g = createObject(name, &mission_->transform());
        g->transform().setPosition(at);
        g->transform().setRotation(Quaternion::euler(0, yaw, 0));
        GameObject* model = createObject("Model", &g->transform());
        auto* anim = model->addComponent<Animation>();
        anim->playAutomatically = false;
        for (const std::string& c : clips) {
            auto clip = std::make_shared<AnimationClip>(c);
            clip->addPositionKey("", 0, {});
            clip->setLength(1);
            clip->wrapMode = WrapMode::Loop;
            anim->addClip(clip);
        }
        return g;
    }
    static Animation& animOf(GameObject& g) { return *g.getComponentInChildren<Animation>(true); }
    /// The scene's safety net, made before the animal: its floor a little below the ground,
    /// above the depth an animal's own check would notice, its square wide enough for the car.
    game::SafetyNet& net() {
        auto* n = createObject("SafetyNet")->addComponent<game::SafetyNet>();
        n->floorY = -5;
        n->halfSize = 6000;
        return *n;
    }
    /// Where an animal is pushed to: through the ground (above its own check's depth) or nowhere.
    static Vector3 lostAt(const Vector3& seen, bool broken) {
        return broken ? Vector3{std::numeric_limits<float>::quiet_NaN(), seen.y, seen.z}
                      : Vector3{seen.x, -10, seen.z};
    }
    /// The clip fading in or playing at full weight.
    static std::string playing(GameObject& g) {
        Animation& a = animOf(g);
        std::string best;
        float w = -1;
        for (const char* n : {"idle1", "idle2", "idle3", "walk", "run", "death", "standBite",
                              "idleLookAround", "goToFly", "fly", "landing"}) {
            const AnimationState* s = a.state(n);
            if (!s || !s->enabled) continue;
            const float target = s->fadeRate > 0 ? s->fadeTarget : s->weight;
            if (target > w) {
                w = target;
                best = n;
            }
        }
        return best;
    }
    /// A touch by the player's car.
    Collision carContact() const {
        Collision c;
        c.gameObject = car_;
        return c;
    }
    GameObject* car_ = nullptr;
    GameObject* mission_ = nullptr;
    RecordingHerd* herd_ = nullptr;
};

}  // namespace hv::test
