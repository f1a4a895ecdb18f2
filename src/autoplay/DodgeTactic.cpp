#include "autoplay/DodgeTactic.h"

#include <cmath>
#include <vector>

#include "autoplay/TacticKit.h"
#include "content/world/RoadNetwork.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"

namespace autoplay {

using hv::Vector3;

namespace {
/// The goal, or the car itself when there is none.
Vector3 goalOf(const TacticFrame& frame) {
    const hv::GameObject* goal = hv::GameObject::find("EndMission");
    return goal ? goal->transform().position() : frame.car.transform().position();
}

/// The way to the goal along the road under the car (lanes are the road's, not the line of
/// sight's, which tilts with every metre the car is off the centre).
Vector3 wayToGoal(const Vector3& car, const Vector3& goal) {
    Vector3 way = flatDirection(car, goal);
    if (const content::world::RoadGraph* roads = content::world::RoadNetwork::find()) {
        const content::world::RoadHit hit = roads->nearest(car, 20);
        if (hit.edge >= 0) way = Vector3::dot(hit.tangent, way) >= 0 ? hit.tangent : -hit.tangent;
    }
    way.y = 0;
    return way.normalized();
}
}  // namespace

void DodgeTactic::plan(TacticFrame& frame) {
    drive(frame, lane_);
}

void DodgeTactic::drive(TacticFrame& frame, float lane) {
    lane_ = lane;
    const Vector3 car = frame.car.transform().position();
    const Vector3 goal = goalOf(frame);
    const Vector3 way = wayToGoal(car, goal);
    const Vector3 right = content::world::rightOf(way);
    // The road is straight here: a lane line from beside the car to past the goal.
    const Vector3 from = car + way * 6 + right * (lane - Vector3::dot(car - goal, right));
    const Vector3 to = goal + way * 40 + right * lane;
    std::vector<Waypoint> targets{{from, kPace}, {to, kPace}};
    ThroughOptions options;
    options.stop = true;
    options.directLeg = 1e6f;
    options.topSpeed = kPace;
    driveThrough(frame, targets, options);
}

bool DodgeTactic::steer(TacticFrame& frame) {
    const Vector3 car = frame.car.transform().position();
    const Vector3 goal = goalOf(frame);
    const Vector3 way = wayToGoal(car, goal);
    const Vector3 right = content::world::rightOf(way);
    // The nearest oncoming car ahead in each lane.
    float nearest[2] = {kLookAhead, kLookAhead};
    for (game::AIMain* ai :
         frame.mission.transform().root().gameObject().getComponentsInChildren<game::AIMain>()) {
        const Vector3 d = ai->transform().position() - car;
        const float ahead = Vector3::dot(d, way);
        if (ahead < -2 || ahead > kLookAhead) continue;
        // Lanes by the road's centre line (the goal's), not by where the car happens to be.
        const int lane = Vector3::dot(ai->transform().position() - goal, right) > 0 ? 0 : 1;
        nearest[lane] = std::min(nearest[lane], ahead);
    }
    const float wanted = nearest[0] >= nearest[1] ? kLane : -kLane;
    if (wanted != lane_ && std::fabs(nearest[0] - nearest[1]) > 8) drive(frame, wanted);
    return false;
}

void DodgeTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("touches").value(static_cast<int>(game::Config::currentScore));
}

}  // namespace autoplay
