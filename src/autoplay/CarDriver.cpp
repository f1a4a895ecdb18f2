/*
 * Follows a path by turning the car's position and speed into two held input axes. follow stores
 * the path and resets the progress; drive, called once per frame, then finds the car's place on
 * it, picks an aim point and a wanted speed, and passes them to steering and throttle. These
 * helpers read members such as speed_, so drive refreshes them first. At the path's end or without
 * the car both axes are released, and only another follow starts the driver again.
 */
#include "autoplay/CarDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/player/PlayerMove.h"
#include "platform/vehicle/VehicleController.h"

namespace autoplay {

using hv::Vector3;

namespace {

/// Share of the steering range a full stick reaches (the car's commands cap it).
constexpr float kCommandSteerShare = 0.7f;
/// Within this of the last point the path counts as driven.
constexpr float kArrived = 1.5f;

/// The input in 0..1 that a monotone response curve maps to `value` (1 when out of reach).
float inverse(const game::ResponseCurve& curve, float value) {
    // Bisection, which needs a rising curve. hi always maps to at least the value, and 24 halvings
    // narrow the interval to about 6e-8.
    if (value <= 0) return 0;
    if (curve.evaluate(1) <= value) return 1;
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (curve.evaluate(mid) < value ? lo : hi) = mid;
    }
    return hi;
}

// The mode is read on each call, so a change during the drive takes effect at once. Values other
// than 1 and 2 use the tilt curve.
const game::ResponseCurve& turnCurve(const game::PlayerMove& move) {
    return game::Config::PadMode == 1   ? move.TURN_CURVE_STICK
           : game::Config::PadMode == 2 ? move.TURN_CURVE_WHEEL
                                        : move.TURN_CURVE_TILT;
}

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

void CarDriver::follow(hv::GameObject* car, DrivePath path, bool reverse) {
    car_ = car;
    path_ = std::move(path);
    reverse_ = reverse;
    // A new path lifts the speed cap, so capSpeed has to be called after follow to have an effect.
    cap_ = std::numeric_limits<float>::infinity();
    active_ = !path_.empty();
    index_ = 0;
    traffic_.reset();
}

void CarDriver::release(hv::Input& input) {
    input.holdAxis("Horizontal", 0);
    input.holdAxis("Vertical", 0);
    active_ = false;
}

bool CarDriver::drive(hv::Input& input) {
    hv::GameObject* car = car_.get();
    if (!car || !active_) {
        // When the car is gone the axes are let go once; after that active_ is false and later
        // calls leave them alone.
        if (active_) release(input);
        return false;
    }
    const Vector3 pos = car->transform().position();
    const hv::Rigidbody* body = car->getComponent<hv::Rigidbody>();
    speed_ = body ? Vector3::dot(body->velocity(), car->transform().forward()) : 0;
    index_ = path_.nearest(pos, index_, 60);
    offPath_ = planar(path_.point(index_), pos);
    // Adding to the index avoids an unsigned wrap on an empty path. The distance test does not
    // look at progress, so a path that ends within 1.5 units of the car is finished at once.
    if (index_ + 1 >= path_.size() || planar(path_.point(path_.size() - 1), pos) < kArrived) {
        release(input);
        return false;
    }
    const float v = std::fabs(speed_);
    // The aim point moves out with speed to keep the steering calm: 10.9 units at speed 20, and
    // never under 4 or over 40.
    const float lookahead = std::clamp(2.5f + 0.42f * v, 4.0f, 40.0f);
    Vector3 target = path_.ahead(index_, lookahead);
    float wanted = std::min(cap_, path_.speedAhead(index_, 2.0f + 0.1f * v));
    if (!reverse_) {
        // Traffic: slower behind a car, aimed one lane over while passing it.
        const TrafficSense::Advice a =
            traffic_.advise(*car, path_, index_, v, wanted, hv::Time::deltaTime());
        wanted = std::min(wanted, a.speedCap);
        trafficStop_ = a.speedCap < 0.5f;
        // A second point one unit further on gives the path's direction at the target. Turned a
        // quarter, it points right, so a positive shift aims to the right of the path.
        const Vector3 along = path_.ahead(index_, lookahead + 1) - target;
        const Vector3 right = Vector3{along.z, 0, -along.x}.normalized();
        target += right * a.shift;
    }
    input.holdAxis("Horizontal", steering(*car, target, v));
    input.holdAxis("Vertical", throttle(*car, wanted));
    return true;
}

float CarDriver::steering(hv::GameObject& car, const Vector3& target, float speed) const {
    const hv::VehicleController* vehicle = car.getComponent<hv::VehicleController>();
    const game::PlayerMove* move = car.getComponent<game::PlayerMove>();
    if (!vehicle || !move) return 0;
    Vector3 fwd = car.transform().forward();
    if (reverse_) fwd = -fwd;
    const Vector3 to{target.x - car.transform().position().x, 0,
                     target.z - car.transform().position().z};
    const float dist = to.magnitude();
    if (dist < 0.01f) return 0;
    const float alpha = std::atan2(fwd.x * to.z - fwd.z * to.x, fwd.x * to.x + fwd.z * to.z);
    // Left-handed frame: a target to the right has a negative cross product in this form.
    const float bearing = -alpha;
    const hv::VehicleTuning& t = vehicle->tuning;
    const float wheelbase = std::max(1.0f, t.wheelPositions[0].z - t.wheelPositions[2].z);
    // Curvature of the circle that leaves along the car's heading and passes through the target. A
    // target 45 degrees to the right at distance 10 gives 0.141; with a wheelbase of 2.5 that is a
    // wheel angle of about 19.5 degrees, and with a limit of 30 a command of 0.93.
    const float curvature = 2 * std::sin(bearing) / dist;
    const float angle = std::atan(curvature * wheelbase) * hv::mathf::RAD2DEG;
    const float limit = vehicle->steerLimit(speed);
    const float command = std::clamp(angle / (limit * kCommandSteerShare), -1.0f, 1.0f);
    // The car applies its response curve to the axis, so the curve is undone here. It works on
    // magnitudes, and the sign is put back afterwards.
    float axis = inverse(turnCurve(*move), std::fabs(command)) * (command < 0 ? -1.0f : 1.0f);
    // Backing up, the wheels turn the car's tail the other way.
    if (reverse_) axis = -axis;
    return axis;
}

float CarDriver::throttle(hv::GameObject& car, float wanted) const {
    const game::PlayerMove* move = car.getComponent<game::PlayerMove>();
    // Speed along the direction of travel, so the rules below serve both directions; the return
    // flips the axis back for reverse.
    const float v = reverse_ ? -speed_ : speed_;
    float motor;
    // For a wanted speed of 10, a car at 9 gets 0.5 and one at 7 gets full throttle. Between 9.5
    // and 12 a light 0.3 holds the speed, and above 12 it brakes. The gap keeps it from switching
    // between throttle and brake.
    if (v < wanted - 0.5f)
        motor = std::clamp((wanted - v) * 0.5f, 0.35f, 1.0f);
    else if (v > wanted + 2.0f || (trafficStop_ && v > 0.2f))
        motor = -1;  // against the motion: brakes (behind a standing car, to a full stop)
    else
        motor = wanted < 0.5f ? 0.0f : 0.3f;
    float axis = motor;
    // Only throttle goes through the inverse curve; braking and coasting pass unchanged.
    if (move && motor > 0) axis = inverse(move->FORWARD_CURVE, motor);
    return reverse_ ? -axis : axis;
}

}  // namespace autoplay
