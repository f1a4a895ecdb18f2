#include "autoplay/HerdingTactic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/AnimalWatch.h"
#include "autoplay/TacticKit.h"
#include "content/missions/AnimalMissions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/WolfOne.h"
#include "game/missions/BirdExt.h"

namespace autoplay {

using hv::Vector3;

namespace {
/// Where the car lines up behind an animal, and where it stops: close enough to send it off.
constexpr float kLineUp = 13;
constexpr float kSendOff = 6.5f;
constexpr float kApproachSpeed = 9;
constexpr float kSendOffSpeed = 4;
/// A target straight behind the car counts as this many times farther (the turn, radians).
constexpr float kTurnWeight = 1.5f;

float forwardSpeed(const hv::GameObject& car) {
    const hv::Rigidbody* body = car.getComponent<hv::Rigidbody>();
    return body ? Vector3::dot(body->velocity(), car.transform().forward()) : 0.0f;
}

bool standing(const game::WolfOne& w) {
    return !w.isOut && !w.isAlmostOut;
}

/// Everything the car can run into: not the ground, the water, the car itself or the animals.
constexpr uint32_t kObstacles =
    ~((1u << 4) | (1u << 8) | (1u << 9) | (1u << content::missions::kAnimalLayer));
constexpr float kCarHalfWidth = 1.6f;
constexpr float kBumperHeight = 0.9f;

/// No wall, fence or trunk between the two points for the car's width.
bool clearWay(const Vector3& from, const Vector3& to) {
    hv::PhysicsWorld* world = hv::physics();
    if (!world) return true;
    const Vector3 lift{0, kBumperHeight, 0};
    const Vector3 d{to.x - from.x, 0, to.z - from.z};
    const float len = d.magnitude();
    if (len < 0.5f) return true;
    hv::RaycastHit hit;
    return !world->sphereCast(from + lift, kCarHalfWidth, d / len, len, kObstacles, hit,
                              hv::QueryTriggers::Ignore);
}

/// Where the car lines up behind an animal and where it stops to send it off.
struct Approach {
    Vector3 lineUp, sendOff;
};

Approach approachOf(const game::WolfOne& w) {
    const Vector3 at = w.transform().position();
    Vector3 away = w.transform().forward();
    away.y = 0;
    away = away.normalized();
    return {at - away * kLineUp, at - away * kSendOff};
}
}  // namespace

std::unique_ptr<MissionTactic> HerdingTactic::make(hv::GameObject& mission) {
    if (!mission.getComponent<game::BirdExt>()) return nullptr;
    return std::make_unique<HerdingTactic>();
}

void HerdingTactic::plan(TacticFrame& frame) {
    const Vector3 carAt = frame.car.transform().position();
    // The nearest animal the car can reach straight, else the nearest; one behind the car
    // counts as farther, for the turn it needs.
    Vector3 heading = frame.car.transform().forward();
    heading.y = 0;
    heading = heading.normalized();
    std::vector<std::pair<float, game::WolfOne*>> left;
    for (game::WolfOne* w : frame.mission.getComponentsInChildren<game::WolfOne>()) {
        if (!standing(*w)) continue;
        const Vector3 lineUp = approachOf(*w).lineUp;
        const float turn =
            std::acos(std::clamp(Vector3::dot(heading, flatDirection(carAt, lineUp)), -1.0f, 1.0f));
        left.push_back({planar(carAt, lineUp) * (1 + turn / kTurnWeight), w});
    }
    std::sort(left.begin(), left.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    game::WolfOne* next = left.empty() ? nullptr : left.front().second;
    for (const auto& [d, w] : left) {
        const Approach a = approachOf(*w);
        if (clearWay(carAt, a.lineUp) && clearWay(a.lineUp, a.sendOff)) {
            next = w;
            break;
        }
    }
    target_ = next;
    if (!next) {
        // All gone: stand and wait for the end.
        frame.driver.follow(&frame.car, DrivePath());
        return;
    }
    const Approach a = approachOf(*next);
    std::vector<Vector3> points{carAt};
    // Round to its back first unless the car is already close behind it.
    if (planar(carAt, a.sendOff) > kLineUp - kSendOff) points.push_back(a.lineUp);
    points.push_back(a.sendOff);
    SpeedLimits limits;
    limits.topSpeed = kApproachSpeed;
    limits.endSpeed = 0;
    frame.driver.follow(&frame.car, DrivePath(points, limits, {{a.sendOff, kSendOffSpeed, 5}}));
}

bool HerdingTactic::steer(TacticFrame& frame) {
    const game::WolfOne* target = target_.get();
    if (target && !standing(*target)) {
        ++driven_;
        plan(frame);
    } else if (!target && frame.driver.active()) {
        plan(frame);
    }
    // Only the animals on the run can walk into the car's way; the one it drives up to stands.
    const float speed = forwardSpeed(frame.car);
    const bool wait = mustGiveWay(frame.car, speed, animalsOf(frame.mission, true));

    if (wait && !waiting_) ++stops_;
    waiting_ = wait;
    if (!wait) return false;
    brakeToStand(frame);
    return true;
}

void HerdingTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("driven").value(driven_);
    j.key("gaveWay").value(stops_);
}

}  // namespace autoplay
