/*
 * Stores one car's driving state and relays commands, speed queries and range changes to the
 * handlers the car registered.
 */
#include "platform/traffic/TrafficDriver.h"

namespace traffic {

void TrafficDriver::resetFor(int lane, float along) {
    lane_ = lane;
    along_ = along;
    route_ = {-1, -1, -1};
    holding_ = -1;
    speed_ = 0;
    steering_ = brake_ = 0;
    stoppedFor_ = crashedFor_ = 0;
    hold_ = Hold::None;
    leader_ = -1;
    crashed = false;
}

void TrafficDriver::command(float steering, float brake, float throttle, bool upSideDown,
                            float dt) {
    steering_ = steering;
    brake_ = brake;
    for (const AIUpdateHandler& h : aiUpdate_)
        h(steering, brake, throttle, upSideDown, dt);
}

float TrafficDriver::askSpeed() const {
    float v = 0;
    // Each listener is asked, but the last one's answer is kept.
    for (const CarSpeedHandler& h : carSpeed_)
        v = h();
    return v;
}

void TrafficDriver::setNear(bool n) {
    // Repeated calls with the same state stop here, so a handler runs once per crossing.
    if (n == near_) return;
    near_ = n;
    const RangeHandler& h = n ? closer_ : far_;
    if (h) h();
}

}  // namespace traffic
