#include "autoplay/TrafficSense.h"

#include <algorithm>
#include <cmath>

#include "content/world/RoadNetwork.h"
#include "engine/physics/Rigidbody.h"
#include "platform/traffic/TrafficSystem.h"

namespace autoplay {

using hv::Vector3;

namespace {

constexpr float kOwnHalfLength = 2.3f;
constexpr float kOwnHalfWidth = 0.95f;
/// Sideways room kept to a car beside the path.
constexpr float kSideMargin = 0.6f;
constexpr float kLookAhead = 90;
constexpr float kPlannedDecel = 7;
constexpr float kGapAtRest = 5;
constexpr float kHeadway = 0.6f;
/// Closer than this behind a car the car stops; nearer than wanted it falls back this much
/// slower than the car ahead per unit short, up to a most.
constexpr float kBumperGap = 1.5f;
constexpr float kFallBack = 0.3f, kMostFallBack = 3;
/// One lane over, and how fast the car moves across.
constexpr float kLaneStep = 3.7f;
constexpr float kShiftRate = 3.0f;
/// A pass needs the next lane free of oncoming cars this far ahead, of cars going the same way
/// over this stretch, and the planned way ahead fast (straight) over this distance.
constexpr float kOncomingClear = 260;
constexpr float kSameWayBehind = 15, kSameWayAhead = 35;
constexpr float kStraightAhead = 120;
constexpr float kStraightSpeed = 24;
constexpr float kPassedBy = 10;
/// Moving back in beside a car: room kept to it lengthwise, the time the move across takes,
/// how soon a pass must be done to be finished rather than given up, and how much slower than
/// the passed car the car falls back.
constexpr float kMergeRoom = 2.5f;
constexpr float kMergeTime = kLaneStep / kShiftRate;
constexpr float kFinishWithin = 2.5f;
constexpr float kDropBack = 4;
/// Off its aim across the path by more than this, the car is moving across.
constexpr float kAcrossMin = 0.6f;

/// The speed allowed behind a car going `vLead` at `gap` (bumper to bumper), `room` short of
/// or beyond the distance wanted. Too close behind a moving car the car falls back gently, a
/// little slower than it, rather than stopping dead in front of whoever is behind: that is how
/// a car slots back in after a pass. Only a car standing still or right under the bumper means
/// a stop.
float allowedBehind(float vLead, float gap, float room) {
    if (room > 0) return std::sqrt(vLead * vLead + 2 * kPlannedDecel * room);
    if (gap < kBumperGap) return 0.0f;
    return std::max(0.0f, vLead - std::min(kMostFallBack, -kFallBack * room));
}

float speedOf(const traffic::TrafficDriver& d) {
    return d.crashed ? 0.0f : d.speed();
}

}  // namespace

float TrafficSense::laneOffset() {
    const traffic::TrafficSystem* s = traffic::TrafficSystem::find();
    return s && s->density() > 0 ? 1.75f : 0.0f;
}

void TrafficSense::reset() {
    shift_ = targetShift_ = 0;
}

TrafficSense::Advice TrafficSense::advise(const hv::GameObject& car, const DrivePath& path,
                                          size_t index, float speed, float wanted, float dt) {
    Advice out;
    const traffic::TrafficSystem* system = traffic::TrafficSystem::find();
    if (!system || path.empty()) {
        reset();
        return out;
    }
    const Vector3 c = car.transform().position();
    const Vector3 ahead = path.ahead(index, 4);
    Vector3 f{ahead.x - path.point(index).x, 0, ahead.z - path.point(index).z};
    f = f.magnitude() > 1e-3f ? f.normalized() : Vector3{0, 0, 1};
    const Vector3 r{f.z, 0, -f.x};

    // Where each car is across the path: its sideways place relative to the path's line.
    struct Seen {
        float along, side, speed, halfLength, halfWidth;
        bool sameWay;
    };
    // Each car's place along the path and across it, measured from the path point nearest it,
    // so that a turn's corridor bends with the path.
    const size_t window = static_cast<size_t>(kOncomingClear) + 20;
    auto look = [&](int i, Seen& s) {
        const traffic::TrafficDriver* d = system->car(i);
        if (!d || !d->gameObject().activeSelf()) return false;
        const Vector3 p = d->transform().position();
        if (std::fabs(p.x - c.x) > kOncomingClear || std::fabs(p.z - c.z) > kOncomingClear)
            return false;
        const size_t from = index > 40 ? index - 40 : 0;
        const size_t j = path.nearest(p, from, window);
        const Vector3 q = path.point(j);
        const Vector3 next = path.ahead(j, 2);
        Vector3 t{next.x - q.x, 0, next.z - q.z};
        t = t.magnitude() > 1e-3f ? t.normalized() : f;
        s.along = path.alongAt(j) - path.alongAt(index);
        if (j == from || s.along < -40) return false;
        s.side = (p.x - q.x) * t.z - (p.z - q.z) * t.x;
        const Vector3 of = d->transform().forward();
        const float same = of.x * t.x + of.z * t.z;
        s.sameWay = same > 0;
        s.speed = speedOf(*d) * same;
        s.halfLength = d->halfLength;
        s.halfWidth = d->halfWidth;
        return true;
    };
    auto inCorridor = [](const Seen& s, float at) {
        return std::fabs(s.side - at) < kOwnHalfWidth + s.halfWidth + kSideMargin;
    };

    // The slowest constraint of the cars in the corridor the car is in now.
    float cap = out.speedCap;
    bool blocked = false, oncomingInMyWay = false, stillBeside = false;
    // While passing: the nearest same-way car of the own lane that the car must clear before it
    // moves back in, either behind it (dropping back) or ahead of it (completing the pass).
    bool besideSeen = false;
    Seen beside{};
    for (int i = 0; i < system->poolCount(); ++i) {
        Seen s;
        if (!look(i, s)) continue;
        if (targetShift_ != 0 && s.sameWay && inCorridor(s, 0) && s.along > -kPassedBy &&
            s.along < kSameWayAhead) {
            stillBeside = true;
            if (!besideSeen || std::fabs(s.along) < std::fabs(beside.along)) beside = s;
            besideSeen = true;
        }
        // While moving across, both lanes count.
        const bool mine = inCorridor(s, shift_) || inCorridor(s, targetShift_);
        if (!mine || s.along <= 0 || s.along > kLookAhead) continue;
        if (!s.sameWay && targetShift_ != 0 && inCorridor(s, targetShift_))
            oncomingInMyWay = oncomingInMyWay || s.along < 120;
        const float gap = s.along - kOwnHalfLength - s.halfLength;
        const float room = gap - kGapAtRest - kHeadway * speed;
        const float vLead = s.sameWay ? std::max(0.0f, s.speed) : 0.0f;
        const float allowed = allowedBehind(vLead, gap, room);
        if (allowed < cap) cap = allowed;
        if (s.sameWay && vLead < wanted - 3) blocked = true;
    }

    // Start a pass, or end one.
    if (targetShift_ == 0 && blocked && path.speedAhead(index, kStraightAhead) >= kStraightSpeed) {
        const content::world::RoadGraph* roads = content::world::RoadNetwork::find();
        for (float side : {-kLaneStep, kLaneStep}) {
            bool free = true;
            if (roads)
                for (float d : {20.0f, 60.0f, 110.0f}) {
                    const Vector3 p = path.ahead(index, d) + r * side;
                    free = free && roads->onRoad(p);
                    // Never across a junction, where cars wait and turn.
                    for (const content::world::RoadNode& n : roads->nodes())
                        if (n.edges.size() >= 3 &&
                            std::hypot(n.position.x - p.x, n.position.z - p.z) < 45)
                            free = false;
                }
            for (int i = 0; i < system->poolCount() && free; ++i) {
                Seen s;
                if (!look(i, s) || !inCorridor(s, side)) continue;
                if (!s.sameWay && s.along > -5) free = false;
                if (s.sameWay && s.along > -kSameWayBehind && s.along < kSameWayAhead) free = false;
            }
            if (free) {
                targetShift_ = side;
                break;
            }
        }
    } else if (targetShift_ != 0 && !stillBeside) {
        targetShift_ = 0;
    } else if (targetShift_ != 0 && oncomingInMyWay) {
        // Someone is coming: back into the own lane, but never onto the side of the car being
        // passed. Level with it or nearly by, the pass is finished; else the car drops back.
        const float lengths = kOwnHalfLength + beside.halfLength;
        const float closing = std::max(0.0f, speed - beside.speed);
        const bool finish =
            closing > 2 && (beside.along + lengths + kMergeRoom) / closing < kFinishWithin;
        if (finish) {
            if (beside.along < -(lengths + kMergeRoom)) targetShift_ = 0;
        } else if (beside.along > lengths + kMergeRoom + closing * kMergeTime) {
            targetShift_ = 0;
        } else {
            cap = std::min(cap, std::max(0.0f, beside.speed - kDropBack));
        }
    }
    const float step = kShiftRate * dt;
    shift_ = std::clamp(targetShift_, shift_ - step, shift_ + step);

    // Moving across (back into the lane after a corner or a pass): never onto a car beside.
    // The car keeps to where it is across the path until that one is clear lengthwise, and
    // lets one that is level or ahead pull away.
    const Vector3 here = path.point(index);
    const float own = (c.x - here.x) * r.x + (c.z - here.z) * r.z;
    if (std::fabs(shift_ - own) > kAcrossMin) {
        for (int i = 0; i < system->poolCount(); ++i) {
            Seen s;
            if (!look(i, s) || (s.side - own) * (shift_ - own) <= 0) continue;
            const bool level = std::fabs(s.along) < kOwnHalfLength + s.halfLength + kMergeRoom;
            const float reach = kOwnHalfWidth + s.halfWidth + kSideMargin;
            if (!level || std::fabs(s.side - own) > std::fabs(shift_ - own) + reach) continue;
            shift_ = own;
            if (s.along > -kOwnHalfLength) cap = std::min(cap, std::max(0.0f, s.speed - 2));
        }
    }
    out.shift = shift_;
    out.speedCap = cap;
    return out;
}

}  // namespace autoplay
