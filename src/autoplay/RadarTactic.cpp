#include "autoplay/RadarTactic.h"

#include <algorithm>
#include <cmath>

#include "autoplay/TacticKit.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/missions/RadarMain.h"
#include "game/missions/RadarStar.h"
#include "platform/vehicle/VehicleController.h"

namespace autoplay {

using game::Config;
using hv::Vector3;

namespace {
/// Guard against a goal chain that loops.
constexpr int kMaxGroups = 1000;
}  // namespace

game::RadarMain* RadarTactic::controller(TacticFrame& frame) {
    return frame.mission.getComponent<game::RadarMain>();
}

void RadarTactic::plan(TacticFrame& frame) {
    game::RadarMain* main = controller(frame);
    const game::AIMain* car = main ? main->myAICar.get() : nullptr;
    if (!car) return;
    if (route_.empty()) {
        route_.push_back(car->transform().position());
        const game::AIChecks* g = car->firstCheck.get();
        for (int i = 0; g && i < kMaxGroups; ++i, g = g->nextId.get())
            route_.push_back(g->transform().position());
    }
    // From the route point nearest the car on, at the car's best speed.
    std::vector<Vector3> points{frame.car.transform().position()};
    const size_t from = std::min(along(frame.car.transform().position()) + 1, route_.size());
    points.insert(points.end(), route_.begin() + static_cast<std::ptrdiff_t>(from), route_.end());
    follow(frame, points, 0, kChaseGrip);
}

size_t RadarTactic::along(const Vector3& p) const {
    size_t best = 0;
    for (size_t i = 1; i < route_.size(); ++i)
        if (planar(route_[i], p) < planar(route_[best], p)) best = i;
    return best;
}

bool RadarTactic::starAhead(TacticFrame& frame) const {
    const size_t me = along(frame.car.transform().position());
    for (const game::RadarStar* s : frame.mission.getComponentsInChildren<game::RadarStar>()) {
        const Vector3 at = s->transform().position();
        const size_t i = along(at);
        if (i >= me && planar(route_[i], at) < kOnRoute) return true;
    }
    return false;
}

void RadarTactic::follow(TacticFrame& frame, const std::vector<Vector3>& points, float topSpeed,
                         float grip) {
    if (points.size() < 2) return;
    SpeedLimits limits;
    const auto* vehicle = frame.car.getComponent<hv::VehicleController>();
    limits.topSpeed = vehicle ? vehicle->maxSpeed : limits.topSpeed;
    if (topSpeed > 0) limits.topSpeed = std::min(limits.topSpeed, topSpeed);
    limits.endSpeed = limits.topSpeed;
    // The speeders take the bends hard: so must the patrol car that chases them.
    limits.lateralGrip = grip;
    // The route's points are a goal group apart: its bends are measured over a few of them.
    limits.curvatureWindow = kBendWindow;
    limits.smoothing = kBendSmoothing;
    frame.driver.follow(&frame.car, DrivePath(points, limits));
}

bool RadarTactic::steer(TacticFrame& frame) {
    game::RadarMain* main = controller(frame);
    game::AIMain* car = main ? main->myAICar.get() : nullptr;
    if (!car || car->isFinnish || route_.empty()) return false;
    const Vector3 me = frame.car.transform().position();
    const Vector3 him = car->transform().position();
    const float gap = planar(me, him);
    closestGap_ = std::min(closestGap_, gap);
    if (gap > kClose) {
        // Back on the whole route at full speed when the speeder pulled away again.
        if (near_) plan(frame);
        near_ = false;
        return false;
    }
    near_ = true;
    if (frame.now < nextAim_) return false;
    nextAim_ = frame.now + kReaim;

    // Push once a star is in (the arrest then rates two at least; the next one may still come
    // on the way) or none is left ahead; until then wait in its wake.
    const bool push = Config::currentScore >= 1 || !starAhead(frame);
    const Vector3 fwd = car->transform().forward();
    const float trail = push ? 0.0f : kTrail;
    const float hisSpeed = std::max(car->Speed, 0.0f);
    // Closing fast from afar, then softly, so the touch does not bounce the cars apart.
    const float want =
        push ? hisSpeed +
                   (gap > kSoftGap ? std::clamp(kCloseRate * gap, kPress, kCloseMost) : kPress)
             : hisSpeed + std::clamp(kCloseRate * (gap - trail), -kCloseMost, kCloseMost);
    std::vector<Vector3> points{me};
    if (trail > 0) points.push_back(him - fwd * trail);
    points.push_back(him);
    // On along the route ahead of the speeder, so the path turns where it will.
    const size_t from = std::min(along(him) + 1, route_.size());
    for (size_t i = from; i < route_.size(); ++i)
        points.push_back(route_[i]);
    if (points.size() == 2) points.push_back(him + fwd * 40);
    follow(frame, points, std::max(want, 4.0f), kPressGrip);
    return false;
}

void RadarTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("bonusStars").value(Config::currentScore);
    j.key("arrestPercent").value(Config::currentScore2);
    j.key("closestGap").value(closestGap_);
}

}  // namespace autoplay
