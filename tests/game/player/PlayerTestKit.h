#pragma once

#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/core/PlayerLinks.h"
#include "game/core/RunState.h"
#include "game/player/PlayerMove.h"
#include "support/GameFixture.h"

namespace hv::test {

// Stand-ins for the car's partners on other scene objects; each records what the car asked.

class FakeMissions : public game::RunLossHandler {
public:
    int crashes = 0, losses = 0;
    void ZhuangChe() override {
        ++crashes;
        game::RunState::setForTests(game::Step::FinFailed);
    }
    void LostMission() override {
        ++losses;
        game::RunState::setForTests(game::Step::FinFailed);
    }
};

class FakeGui : public game::BeaconButtonView {
public:
    std::vector<bool> pictures;  ///< every RefreshBreakTexture argument, in order
    void RefreshBreakTexture(bool onoff) override { pictures.push_back(onoff); }
};

class FakeMap : public game::WholeMapView {
public:
    std::vector<std::string> calls;
    void wholemapShow() override { calls.push_back("show"); }
    void wholemapHide() override { calls.push_back("hide"); }
};

/// Sends one throttle and one steering command to the car's PlayerMove every frame update,
/// as the keyboard input does. Added after the car's own components, it speaks last in the
/// frame, so its commands are the ones the physics step sees.
class ScriptedDriver : public Component {
public:
    float throttle = 0, steer = 0;
    bool driving = false;
    void update() override {
        auto* pm = gameObject().getComponent<game::PlayerMove>();
        if (!driving || !pm) return;
        pm->Forward(throttle);
        pm->Turn(steer);
    }
};

/// The test ground loaded with its patrol car ("Player") where it spawned.
class TestGroundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(engine().loadSceneNow("TestGround"));
        car = GameObject::find("Player");
        ASSERT_NE(car, nullptr);
    }
    /// Puts a driver at the wheel, lets the car settle on its wheels and opens the run: the
    /// next throttle starts it.
    void startDriving() {
        driver = car->addComponent<ScriptedDriver>();
        h.runFor(1.5f);
        car->getComponent<game::PlayerMove>()->StartMe();
        game::RunState::setForTests(game::Step::InGameButNotReady);
        driver->driving = true;
    }
    /// One frame of keyboard-like input.
    void drive(float throttle, float steer = 0) {
        driver->throttle = throttle;
        driver->steer = steer;
        h.step();
    }

    GameObject* car = nullptr;
    ScriptedDriver* driver = nullptr;
};

/// A static box on `layer`, centred at `centre`.
inline GameObject* staticBox(const char* name, Vector3 centre, Vector3 size, int layer) {
    GameObject* g = createObject(name);
    g->transform().setPosition(centre);
    g->addComponent<BoxCollider>(size);
    g->setLayer(layer);
    return g;
}

/// A flat ground slab (layer 9) whose top is at y = `top`, 400 units square around (x, z).
inline GameObject* flatGround(float top, float x = 0, float z = 0) {
    return staticBox("Ground", {x, top - 1, z}, {400, 2, 400}, 9);
}

}  // namespace hv::test
