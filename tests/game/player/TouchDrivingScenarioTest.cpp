#include <gtest/gtest.h>

#include "content/ui/GuiControlBuilder.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/player/CameraMove.h"
#include "game/player/CarPhysics.h"
#include "game/player/PlayerMove.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/PauseGui.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// The real police car with its input and game loop on flat ground, the real control layout and
// pause dialog, on a touch platform: fingers on the on-screen controls drive the car.
class TouchDrivingScenarioTest : public hv::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine().screen().touchPlatform = true;
        Config::PadMode = 1;
        hv::GameObject* ground = hv::createObject("Ground");
        ground->addComponent<hv::BoxCollider>(hv::Vector3{400, 2, 400});
        ground->transform().setPosition({0, -1, 0});
        ground->setLayer(9);
        hv::createObject("Main Camera")->addComponent<CameraMove>();
        hv::createObject("PauseBox")->addComponent<PauseGui>();
        gui = content::buildGuiControl()->getComponent<ManageGUI>();
        car = hv::instantiate("car/Car1", {0, 0.5f, 0}, hv::Quaternion::identity());
        ASSERT_NE(car, nullptr);
        car->name = "Player";
        vehicle = car->getComponent<hv::VehicleController>();
        physics = car->getComponent<CarPhysics>();
    }
    hv::Vector2 centre(const hv::GuiTexture* t, float fy = 0.5f) {
        const hv::Rect& r = t->pixelInset;
        return {r.x + r.width / 2, r.y + r.height * fy};
    }
    void fingers(std::vector<hv::RawInput::Finger> f) { hv::input().raw().fingers = std::move(f); }

    ManageGUI* gui = nullptr;
    hv::GameObject* car = nullptr;
    hv::VehicleController* vehicle = nullptr;
    CarPhysics* physics = nullptr;
};

TEST_F(TouchDrivingScenarioTest, FingersDriveSteerAndPause) {
    h.runFor(1.2f);
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    ASSERT_TRUE(hv::GameObject::find("AllControls"));
    EXPECT_EQ(hv::GameObject::find("SteerPad"), nullptr);  // button mode: wheel hidden

    // Throttle near the top of the pad: driving starts and the car gathers speed.
    const hv::Vector2 throttle = centre(gui->guiLeftPad.get(), 0.95f);
    fingers({{0, throttle, false}});
    h.runFor(2);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_GT(vehicle->motorInput, 0.8f);
    EXPECT_GT(physics->Speed, 3);

    // A second finger steers right on the pad while the first keeps the throttle.
    const hv::Rect steer = gui->guiRightPad->pixelInset;
    fingers({{0, throttle, false}, {1, {steer.x + steer.width * 0.9f, steer.y + 10}, false}});
    h.runFor(0.3f);
    EXPECT_GT(vehicle->steerInput, 0.4f);
    EXPECT_GT(vehicle->motorInput, 0.8f);

    // Lifting both: the motor is released at once, the steering glides back.
    fingers({});
    h.step();
    EXPECT_FLOAT_EQ(vehicle->motorInput, 0);
    h.runFor(0.3f);
    EXPECT_FLOAT_EQ(vehicle->steerInput, 0);

    // The back key pauses; the controls are hidden until the game resumes.
    hv::input().raw().keys[static_cast<size_t>(hv::Key::Escape)] = true;
    h.step();
    hv::input().raw().keys[static_cast<size_t>(hv::Key::Escape)] = false;
    h.step();
    EXPECT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(hv::GameObject::find("AllControls"), nullptr);
}

}  // namespace
}  // namespace game
