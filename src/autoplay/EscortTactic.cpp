/*
 * Drives the car along the route of the car it escorts, regulating only speed on the way. Planning
 * lays a path through the escorted car's position and its remaining check goals; steering then
 * caps the speed from the gap between the two. Both look that car up afresh through the mission's
 * FollowCar and leave the driver alone while it is missing.
 */
#include "autoplay/EscortTactic.h"

#include <algorithm>
#include <vector>

#include "autoplay/TacticKit.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/missions/FollowCar.h"

namespace autoplay {

using hv::Vector3;

namespace {
// Null when the FollowCar, its car or that car's AIMain is missing.
const game::AIMain* escorted(hv::GameObject& mission) {
    const auto* follow = mission.getComponent<game::FollowCar>();
    const hv::GameObject* car = follow ? follow->aiCar.get() : nullptr;
    return car ? car->getComponent<game::AIMain>() : nullptr;
}
}  // namespace

void EscortTactic::plan(TacticFrame& frame) {
    const game::AIMain* limo = escorted(frame.mission);
    if (!limo) return;
    // The limousine's own goals from where it is now: the tactic keeps to its line.
    std::vector<Waypoint> targets{{limo->transform().position()}};
    for (const game::AIChecks* g = limo->currentCheck.get(); g; g = g->nextId.get())
        targets.push_back({g->getGoal(1, g->transform().position())});
    ThroughOptions options;
    options.stop = true;
    options.directLeg = 40;
    driveThrough(frame, targets, options);
}

bool EscortTactic::steer(TacticFrame& frame) {
    const auto* follow = frame.mission.getComponent<game::FollowCar>();
    const game::AIMain* limo = escorted(frame.mission);
    if (!limo || !follow) return false;
    const Vector3 a = frame.car.transform().position(), b = limo->transform().position();
    const float gap = planar(a, b);
    const hv::Rigidbody* body = limo->gameObject().getComponent<hv::Rigidbody>();
    const float limoSpeed = body ? body->velocity().magnitude() : 0;
    // Close in when the gap opens, fall back when it shrinks; stand when it is too short.
    const float cap = gap < kTooClose ? 0.0f : std::max(0.0f, limoSpeed + 0.6f * (gap - kGap));
    // With the limousine at speed 10, a gap of 20 gives 12.4, a gap of 12 gives 7.6, and one under
    // 8 gives 0.
    frame.driver.capSpeed(cap);
    last_ = follow->distance;
    // A distance of 999 or more leaves the maximum untouched; otherwise it can only grow.
    if (follow->distance < 999) largest_ = std::max(largest_, follow->maxDistance);
    return false;
}

void EscortTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("largestDistance").value(largest_);
    j.key("distance").value(last_);
}

}  // namespace autoplay
