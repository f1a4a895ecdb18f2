#include "autoplay/AnimalCrossingTactic.h"

#include <vector>

#include "autoplay/AnimalWatch.h"
#include "autoplay/RoutePlanner.h"
#include "autoplay/TacticKit.h"
#include "content/world/RoadNetwork.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/SanglierOne.h"
#include "game/missions/SanglierMain.h"

namespace autoplay {

using hv::Vector3;

namespace {
/// A careful speed on the open road, and past a group of boars that is still to cross.
constexpr float kCruise = 22;
constexpr float kPastBoars = 11;
constexpr float kPastRadius = 18;
constexpr float kRunOut = 40;

float forwardSpeed(const hv::GameObject& car) {
    const hv::Rigidbody* body = car.getComponent<hv::Rigidbody>();
    return body ? Vector3::dot(body->velocity(), car.transform().forward()) : 0.0f;
}
}  // namespace

std::unique_ptr<MissionTactic> AnimalCrossingTactic::make(hv::GameObject& mission) {
    if (!mission.getComponent<game::SanglierMain>()) return nullptr;
    return std::make_unique<AnimalCrossingTactic>();
}

void AnimalCrossingTactic::plan(TacticFrame& frame) {
    const content::world::RoadGraph* roads = content::world::RoadNetwork::find();
    hv::GameObject* goal = hv::GameObject::find("EndMission");
    if (!roads || !goal) return;
    const Vector3 carAt = frame.car.transform().position();
    const Vector3 goalAt = goal->transform().position();
    std::vector<Vector3> points = planRoute(*roads, carAt, frame.car.transform().forward(), goalAt);
    // On past the goal, so the car does not slow for it.
    if (points.size() >= 2)
        points.push_back(goalAt + flatDirection(points[points.size() - 2], goalAt) * kRunOut);
    // Slower past every boar still asleep: it may step out at any moment.
    std::vector<SpeedCap> caps;
    for (const game::SanglierOne* b : frame.mission.getComponentsInChildren<game::SanglierOne>())
        if (!b->isOnceActivate && !b->isDead)
            caps.push_back({b->transform().position(), kPastBoars, kPastRadius});
    SpeedLimits limits;
    limits.topSpeed = kCruise;
    limits.endSpeed = kCruise;
    frame.driver.follow(&frame.car, DrivePath(points, limits, caps));
}

bool AnimalCrossingTactic::steer(TacticFrame& frame) {
    const float speed = forwardSpeed(frame.car);
    const bool wait = mustGiveWay(frame.car, speed, animalsOf(frame.mission));
    if (wait && !waiting_) ++stops_;
    waiting_ = wait;
    if (!wait) return false;
    brakeToStand(frame);
    return true;
}

void AnimalCrossingTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("gaveWay").value(stops_);
}

}  // namespace autoplay
