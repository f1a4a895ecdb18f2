#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerLinks.h"
#include "game/player/CameraMove.h"
#include "game/player/CarPhysics.h"
#include "game/player/GyroManage.h"
#include "game/player/ResponseCurve.h"

namespace hv {
class VehicleController;
}

namespace game {

/// The one command interface between input and the player's car, beside the vehicle controller
/// on "Player". It shapes raw input with the response curves of ControlSettings, turns throttle
/// against the direction of travel into braking, and gates every command on Config::Step.
class PlayerMove : public hv::Component {
public:
    hv::Ref<CameraMove> myCameraMove;
    hv::Ref<BeaconButtonView> myGui;
    hv::Ref<WholeMapView> myMap;
    hv::Ref<hv::VehicleController> controller;
    hv::Ref<CarPhysics> myCar;
    bool isBreaking = false;  ///< a brake applied by a reset or a start is still held
    ResponseCurve TURN_CURVE_STICK = ResponseCurve::linear();
    ResponseCurve TURN_CURVE_WHEEL = ResponseCurve::linear();
    ResponseCurve TURN_CURVE_TILT = ResponseCurve::linear();
    ResponseCurve FORWARD_CURVE = ResponseCurve::linear();
    float breakForce = 1;  ///< brake input applied when braking
    hv::Ref<GyroManage> myGyrophare;

    /// Resolves the partners, copies the curves and holds the brake. Called by the game loop.
    void StartMe();
    /// Throttle in [-1, 1] (positive forward): drives in step 1; in step 5 a non-zero force
    /// starts driving (step 1) and holds the brake for this frame.
    void Forward(float force);
    /// Steering in [-1, 1] (positive right), step 1 only; at most 0.7 of the steering range.
    void Turn(float force);
    /// Steps 1 and 5: true lets the view swing back behind the car.
    void ResetView(bool b);
    /// Steps 1 and 5: shows (true) or hides the whole map; any other step hides it.
    void ShowMap(bool b);
    /// Steps 1 and 5: adds (x, y, 0) degrees to the camera's view rotation.
    void RotateView(float x, float y);
    /// No effect.
    void Action();
    /// Steps 1 and 5: toggles beacons and siren and shows the new state on the beacon button.
    void Breaks();
    /// Any step: stops and brakes the car, beacons and siren off; `turn` leaves the wheels
    /// turned 0.6 to a random side.
    void Reset(bool turn);

    /// The vehicle controller's three inputs as last written (0 without a controller).
    float motorInput() const;
    float steerInput() const;
    float brakeInput() const;

    void awake() override;

private:
    void resolveOwn();
    void setMotor(float v);
    void setSteer(float v);
    void setBrake(float v);
};

}  // namespace game
