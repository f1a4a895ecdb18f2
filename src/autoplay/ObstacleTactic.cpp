#include "autoplay/ObstacleTactic.h"

#include <algorithm>

#include "autoplay/TacticKit.h"
#include "content/missions/ObstacleMissions.h"
#include "game/core/Config.h"
#include "game/missions/StarCourse.h"

namespace autoplay {

using content::missions::CourseLinePoint;
using game::Config;
using hv::Vector3;

namespace {
const std::vector<CourseLinePoint>* lineOfCurrentMission() {
    return Config::currentMISSION ? content::missions::obstacleLine(Config::currentMISSION->Id)
                                  : nullptr;
}
}  // namespace

std::unique_ptr<MissionTactic> ObstacleTactic::recognise(hv::GameObject& mission) {
    if (!mission.getComponent<game::StarCourse>() || !lineOfCurrentMission()) return nullptr;
    return std::make_unique<ObstacleTactic>();
}

void ObstacleTactic::plan(TacticFrame& frame) {
    const std::vector<CourseLinePoint>* line = lineOfCurrentMission();
    if (!line || line->empty()) return;
    const Vector3 car = frame.car.transform().position();
    // Pick the line up again at the nearest point not yet behind us.
    size_t from = resumeFrom_;
    float best = 1e9f;
    for (size_t i = resumeFrom_; i < line->size(); ++i) {
        const float d = planar(car, {(*line)[i].x, car.y, (*line)[i].z});
        if (d < best) {
            best = d;
            from = i;
        }
    }
    // The nearest point may already lie beside or behind the car: aim at the one after it.
    if (from + 1 < line->size()) ++from;
    resumeFrom_ = from;

    std::vector<Waypoint> targets;
    float top = 0;
    for (size_t i = from; i < line->size(); ++i) {
        const CourseLinePoint& p = (*line)[i];
        targets.push_back({{p.x, car.y, p.z}, std::max(p.speed, 3.0f)});
        top = std::max(top, p.speed);
    }
    ThroughOptions options;
    options.stop = true;
    // The course is its own road: every leg straight.
    options.directLeg = 1e6f;
    options.topSpeed = top;
    driveThrough(frame, targets, options);
}

void ObstacleTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("starsPicked").value(static_cast<int>(Config::currentScore));
}

}  // namespace autoplay
