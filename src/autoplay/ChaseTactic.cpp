#include "autoplay/ChaseTactic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "autoplay/TacticKit.h"
#include "content/world/RoadGraph.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"

namespace autoplay {

using hv::Vector3;

game::AIMain* ChaseTactic::target(TacticFrame& frame) const {
    const Vector3 car = frame.car.transform().position();
    game::AIMain* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (game::AIMain* ai :
         frame.mission.transform().root().gameObject().getComponentsInChildren<game::AIMain>()) {
        if (ai->isFinnish) continue;
        const float d = planar(car, ai->transform().position());
        if (d < bestD) {
            bestD = d;
            best = ai;
        }
    }
    return best;
}

void ChaseTactic::plan(TacticFrame& frame) {
    game::AIMain* ai = target(frame);
    if (!ai) return;
    const Vector3 car = frame.car.transform().position();
    const Vector3 at = ai->transform().position();
    const hv::Rigidbody* body = ai->gameObject().getComponent<hv::Rigidbody>();
    const Vector3 v = body ? body->velocity() : Vector3{};
    const float d = planar(car, at);
    nextAim_ = frame.now + (d > kClose ? kReaim : kReaim * 0.4f);
    ThroughOptions options;
    options.runOut = 30;
    if (d > kClose) {
        // Where it will be by the time the car is there, along the roads.
        options.directLeg = 0;
        driveThrough(frame, {{at + v * std::min(3.0f, d / 40.0f)}}, options);
        return;
    }
    // A push from straight behind only rides its bumper (it keeps its own top speed): come up
    // beside its tail, then turn into it there so that it spins round.
    Vector3 fwd = ai->transform().forward();
    fwd.y = 0;
    fwd = fwd.normalized();
    const Vector3 right = content::world::rightOf(fwd);
    const Vector3 rel = car - at;
    const float lon = Vector3::dot(rel, fwd), lat = Vector3::dot(rel, right);
    if (std::fabs(lat) > 0.5f) side_ = lat > 0 ? 1.0f : -1.0f;
    const float pace = v.magnitude();
    Vector3 aim;
    float cap = std::numeric_limits<float>::infinity();
    if (lon < -kBeside) {
        aim = at - fwd * 1.0f + right * (side_ * kAlongside) + v * 0.6f;
        cap = pace + kCatchUp;
    } else if (lon <= kBeside * 0.4f) {
        aim = at + fwd * 0.5f - right * (side_ * kAlongside) + v * 0.25f;
    } else {
        aim = at - fwd * 2.0f + right * (side_ * kAlongside) + v * 0.6f;
        cap = std::max(0.0f, pace - kCatchUp);
    }
    options.directLeg = 1e6f;
    driveThrough(frame, {{aim}}, options);
    frame.driver.capSpeed(cap);
}

bool ChaseTactic::steer(TacticFrame& frame) {
    // Wedged against a wreck or the scenery: back out straight, then go on.
    if (std::fabs(frame.driver.speed()) < 0.5f && game::Config::Step == game::Config::stepInGame) {
        if (stuckSince_ < 0) stuckSince_ = frame.now;
    } else {
        stuckSince_ = -1;
    }
    if (stuckSince_ >= 0 && frame.now - stuckSince_ > kStuckSeconds) {
        const Vector3 at = frame.car.transform().position();
        SpeedLimits limits;
        limits.topSpeed = 6;
        frame.driver.follow(
            &frame.car, DrivePath({at, at - frame.car.transform().forward() * 8}, limits), true);
        stuckSince_ = -1;
        nextAim_ = frame.now + kBackOut;
        return false;
    }
    if (frame.now >= nextAim_) plan(frame);
    return false;
}

void ChaseTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("wrecked").value(static_cast<int>(game::Config::currentScore));
    j.key("decided").value(static_cast<int>(game::Config::currentScore2));
}

}  // namespace autoplay
