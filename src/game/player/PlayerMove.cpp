/*
 * Turns input commands into motor, steering and brake values on the vehicle controller, and passes
 * view, map and beacon commands on to their partners. The run state gates them: steering needs the
 * driving state, view and beacon commands need play, and the first nonzero throttle while waiting
 * starts the drive. Partners that were not found are skipped. isBreaking marks the holding brake
 * that StartMe and Reset apply.
 */
#include "game/player/PlayerMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/player/ControlSettings.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

namespace {
// +1 for 0 and above, as the helper library defines it.
float signOf(float x) {
    return x >= 0 ? 1.0f : -1.0f;
}
}  // namespace

void PlayerMove::awake() {
    // The mission manager may reset the car before the game loop starts it; the partners on the
    // car itself are there from the start, so that reset already brakes.
    resolveOwn();
}

void PlayerMove::resolveOwn() {
    controller = gameObject().getComponent<hv::VehicleController>();
    myCar = gameObject().getComponent<CarPhysics>();
    myGyrophare = gameObject().getComponent<GyroManage>();
}

void PlayerMove::StartMe() {
    hv::GameObject* cam = hv::GameObject::find("Main Camera");
    myCameraMove = cam ? cam->getComponent<CameraMove>() : nullptr;
    hv::GameObject* gui = hv::GameObject::find("GuiControl");
    myGui = gui ? gui->getComponent<BeaconButtonView>() : nullptr;
    hv::GameObject* map = hv::GameObject::find("MapButton");
    myMap = map ? map->getComponent<WholeMapView>() : nullptr;
    resolveOwn();
    // Without settings on the camera the curves keep the values they already have.
    if (const ControlSettings* settings = cam ? cam->getComponent<ControlSettings>() : nullptr) {
        TURN_CURVE_STICK = settings->TURN_CURVE_STICK;
        TURN_CURVE_WHEEL = settings->TURN_CURVE_WHEEL;
        TURN_CURVE_TILT = settings->TURN_CURVE_TILT;
        FORWARD_CURVE = settings->FORWARD_CURVE;
    }
    isBreaking = true;
    setBrake(breakForce);
}

void PlayerMove::Forward(float force) {
    if (RunState::isDriving()) {
        // The curve sees only the magnitude and the sign is put back afterwards, so forward and
        // reverse share one shape: -0.5 is read at 0.5 and the result negated.
        const float a = FORWARD_CURVE.evaluate(std::abs(force)) * signOf(force);
        const float speed = myCar ? myCar->Speed : 0;
        // Brakes only when throttle and motion clearly disagree. At speed 20 a value of -0.5
        // brakes; at speed 0.8 it does not, so the car can start to reverse.
        const bool opposing =
            std::abs(a) > 0.01f && std::abs(speed) > 1 && signOf(speed) != signOf(a);
        // If the holding brake is still marked, a call that does not oppose the motion only clears
        // the mark; the next such call sets the brake to 0.
        if (opposing)
            setBrake(breakForce);
        else if (isBreaking)
            isBreaking = false;
        else
            setBrake(0);
        setMotor(a);
    } else if (RunState::isWaitingForThrottle() && force != 0) {
        // This call only changes the state and keeps the brake on; the motor value is left alone
        // until a later call finds the car driving.
        RunState::startDriving();
        isBreaking = false;
        setBrake(breakForce);
    }
}

void PlayerMove::Turn(float force) {
    if (!RunState::isDriving()) return;
    const ResponseCurve& curve = Config::PadMode == 1   ? TURN_CURVE_STICK
                                 : Config::PadMode == 2 ? TURN_CURVE_WHEEL
                                                        : TURN_CURVE_TILT;
    // A curve result of 1 reaches the controller as 0.7, or as -0.7 for a negative input.
    setSteer(curve.evaluate(std::abs(force)) * signOf(force) * 0.7f);
}

void PlayerMove::ResetView(bool b) {
    if (!RunState::isInPlay()) return;
    if (CameraMove* cam = myCameraMove.get()) cam->setResetView(b);
}

void PlayerMove::ShowMap(bool b) {
    WholeMapView* map = myMap.get();
    if (!map) return;
    // Hiding works in any run state, and a request to show the map outside play hides it too.
    if (b && RunState::isInPlay())
        map->wholemapShow();
    else
        map->wholemapHide();
}

void PlayerMove::RotateView(float x, float y) {
    if (!RunState::isInPlay()) return;
    if (CameraMove* cam = myCameraMove.get()) cam->setRotate({x, y, 0});
}

void PlayerMove::Action() {}

void PlayerMove::Breaks() {
    if (!RunState::isInPlay()) return;
    GyroManage* gyro = myGyrophare.get();
    if (!gyro) return;
    const bool on = gyro->SetGyro();
    // SetGyro leaves the button alone, so its picture is refreshed here.
    if (BeaconButtonView* gui = myGui.get()) gui->RefreshBreakTexture(!on);
}

void PlayerMove::Reset(bool turn) {
    // Motor and steering are written directly, because Forward and Turn would ignore these values
    // outside the driving state.
    setMotor(0);
    setSteer(turn ? 0.6f * static_cast<float>(Utils::nbRandomSens()) : 0);
    isBreaking = true;
    setBrake(breakForce);
    if (GyroManage* gyro = myGyrophare.get()) gyro->SetForceGyro(false);
    // Repeated here so that the button shows "off" even when the car has no GyroManage.
    if (BeaconButtonView* gui = myGui.get()) gui->RefreshBreakTexture(true);
}

float PlayerMove::motorInput() const {
    const hv::VehicleController* v = controller.get();
    return v ? v->motorInput : 0;
}

float PlayerMove::steerInput() const {
    const hv::VehicleController* v = controller.get();
    return v ? v->steerInput : 0;
}

float PlayerMove::brakeInput() const {
    const hv::VehicleController* v = controller.get();
    return v ? v->brakeInput : 0;
}

void PlayerMove::setMotor(float v) {
    if (hv::VehicleController* c = controller.get()) c->motorInput = v;
}

void PlayerMove::setSteer(float v) {
    if (hv::VehicleController* c = controller.get()) c->steerInput = v;
}

void PlayerMove::setBrake(float v) {
    if (hv::VehicleController* c = controller.get()) c->brakeInput = v;
}

}  // namespace game
