#include "autoplay/HeliChaseTactic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/TacticKit.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/FollowMeCopter.h"
#include "game/missions/ParcoursInit.h"

namespace autoplay {

using hv::Vector3;

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// How strongly the car closes a gap along the track (units per second per unit).
constexpr float kCloseRate = 0.9f;
/// Where the car starts into the parking space and how fast it rolls in.
constexpr float kBayRunUp = 9;
constexpr float kBaySpeed = 6;
/// Waypoints joined in straight lines: the courses lay them along the roads, bends included.
constexpr float kStraight = 1e6f;

game::FollowMeCopter* chaseOf(hv::GameObject* heli) {
    return heli ? heli->getComponent<game::FollowMeCopter>() : nullptr;
}
}  // namespace

std::unique_ptr<MissionTactic> HeliChaseTactic::recognise(hv::GameObject& /*mission*/) {
    if (!chaseOf(hv::GameObject::find("AI"))) return nullptr;
    return std::make_unique<HeliChaseTactic>();
}

bool HeliChaseTactic::onPlan(const game::ParcoursInit* p) const {
    return std::any_of(planned_.begin(), planned_.end(),
                       [p](const hv::Ref<game::ParcoursInit>& r) { return r.get() == p; });
}

void HeliChaseTactic::plan(TacticFrame& frame) {
    game::FollowMeCopter* chase = chaseOf(hv::GameObject::find("AI"));
    chase_ = chase;
    if (!chase) return;
    if (chase->StopScoring)
        planGoal(frame);
    else
        planTrack(frame, *chase);
}

void HeliChaseTactic::planTrack(TacticFrame& frame, const game::FollowMeCopter& chase) {
    planned_.clear();
    std::vector<Waypoint> targets;
    const float y = frame.car.transform().position().y;
    // The course as far as it is known: one successor at a time, up to a choice of ways.
    game::ParcoursInit* p = chase.currentPos.get();
    for (int guard = 0; p && guard < 500; ++guard) {
        planned_.emplace_back(p);
        const Vector3 at = p->transform().position();
        targets.push_back({{at.x, y, at.z}});
        if (p->isLastScoring || p->nextId.size() != 1) break;
        const hv::GameObject* next = p->nextId.front().get();
        p = next ? next->getComponent<game::ParcoursInit>() : nullptr;
    }
    ThroughOptions options;
    options.directLeg = kStraight;
    options.runOut = 40;
    driveThrough(frame, targets, options);
}

void HeliChaseTactic::planGoal(TacticFrame& frame) {
    toGoal_ = true;
    frame.driver.capSpeed(kInfinity);
    const hv::GameObject* goal = hv::GameObject::find("EndMission");
    if (!goal) return;
    const Vector3 bay = goal->transform().position();
    const Vector3 in = goal->transform().forward();
    // By the roads to the one nearest the space, then straight in.
    ThroughOptions options;
    options.stop = true;
    driveThrough(frame, {{bay - in * kBayRunUp, kBaySpeed}, {bay + in * 0.5f, kBaySpeed}}, options);
}

bool HeliChaseTactic::steer(TacticFrame& frame) {
    game::FollowMeCopter* chase = chase_.get();
    if (!chase) return false;
    if (chase->StopScoring) {
        if (!toGoal_) planGoal(frame);
        return false;
    }
    // A way chosen at random among several: the track from there on is new.
    if (!onPlan(chase->currentPos.get())) planTrack(frame, *chase);

    const hv::GameObject* heli = hv::GameObject::find("AI");
    const DrivePath& path = frame.driver.path();
    if (!heli || path.empty()) return false;
    const Vector3 h = heli->transform().position();
    const size_t car = frame.driver.progress();
    const size_t from = car > 30 ? car - 30 : 0;
    const size_t at = path.nearest(h, from, 400);
    const float gap = path.alongAt(at) - path.alongAt(car) - kTrail;
    const hv::Rigidbody* body = heli->getComponent<hv::Rigidbody>();
    const Vector3 v = body ? body->velocity() : Vector3{};
    const float heliSpeed = std::hypot(v.x, v.z);
    frame.driver.capSpeed(std::max(0.0f, heliSpeed + kCloseRate * gap));

    const float d = planar(frame.car.transform().position(), h);
    if (frame.sinceGo > 5) farthest_ = std::max(farthest_, d);
    return false;
}

void HeliChaseTactic::writeMeasured(hv::JsonWriter& j) const {
    const game::FollowMeCopter* chase = chase_.get();
    j.key("largestGapMetres").value(chase ? chase->maxDistance : -1.0f);
    j.key("scoringStopped").value(chase && chase->StopScoring);
    j.key("courseFinished").value(chase && chase->isFinnished);
    j.key("farthestUnits").value(farthest_);
}

}  // namespace autoplay
