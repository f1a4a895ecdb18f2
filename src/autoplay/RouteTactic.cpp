/*
 * Turns the state of the mission object into an ordered list of waypoints and hands it to
 * driveThrough, which joins them by road and points the driver along the result. The first mission
 * component found decides which helper fills the list, and a shown "EndMission" object is appended
 * last, except for a rescue, which ends at its scene. No state is kept between calls, so each plan
 * starts afresh from the car's present position.
 */
#include "autoplay/RouteTactic.h"

#include <algorithm>

#include "autoplay/TacticKit.h"
#include "content/world/RoadNetwork.h"
#include "engine/physics/BoxCollider.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/DemolitionCount.h"
#include "game/missions/DemolitionOne.h"
#include "game/missions/RescueMain.h"

namespace autoplay {

using hv::Vector3;

namespace {

/// Speed through an object to be cleared: enough to knock it away, slow enough to keep going.
constexpr float kClearingSpeed = 16;
/// Gates narrower than this are a slalom's: driven through straight, at kSlalomSpeed.
constexpr float kNarrowGate = 5;
// Extra points sit this far before and behind a narrow gate, so the path is already lined up when
// it reaches the opening.
constexpr float kGateLeadIn = 3;
constexpr float kSlalomSpeed = 9;

void courseTargets(const game::CheckMain& course, const Vector3& car,
                   std::vector<Waypoint>& targets) {
    // With no current check the course is taken from its first one.
    const game::CheckWarn* c = course.currentCheck.get();
    if (!c) c = course.firstCheck.get();
    // The guard ends the walk after 200 checks, so a chain that links back on itself cannot hang
    // the planning.
    for (int guard = 0; c && guard < 200; ++guard, c = c->nextCheck.get()) {
        const hv::BoxCollider* box = c->gameObject().getComponent<hv::BoxCollider>();
        // A check without a box counts as 100 wide and so as an ordinary gate.
        const float width = box ? box->size().x : 100;
        const Vector3 gate = c->transform().position();
        if (width >= kNarrowGate) {
            targets.push_back({gate});
            continue;
        }
        // Straight through, the way the course runs on from here.
        Vector3 along = c->transform().forward();
        const game::CheckWarn* next = c->nextCheck.get();
        const game::CheckWarn* prev = c->previousCheck.get();
        const Vector3 way = next   ? next->transform().position() - gate
                            : prev ? gate - prev->transform().position()
                                   : gate - car;
        // The gate's forward may point against the course. With forward (0, 0, 1) and the next
        // gate 20 units towards -Z the dot product is -20, so the direction flips and the lead-in
        // point lies at +3 in Z, on the side the car comes from.
        if (Vector3::dot(along, way) < 0) along = -along;
        targets.push_back({gate - along * kGateLeadIn, kSlalomSpeed});
        targets.push_back({gate, kSlalomSpeed});
        targets.push_back({gate + along * kGateLeadIn, kSlalomSpeed});
    }
}

/// Where to stop for the accident scene: on the road when the scene is close to it, else on
/// the way over.
Vector3 rescueStop(const Vector3& at) {
    const content::world::RoadGraph* roads = content::world::RoadNetwork::find();
    const content::world::RoadHit hit = roads ? roads->nearest(at, 60) : content::world::RoadHit{};
    if (hit.edge < 0) return at;
    const float d = planar(hit.point, at);
    // A scene 10 units from the road is served from the road itself; for one 30 units off, the
    // stop lies 14 units from the scene, towards the road.
    return d < 20 ? hit.point : at + flatDirection(at, hit.point) * 14;
}

void clearingTargets(hv::GameObject& mission, Vector3 at, std::vector<Waypoint>& targets) {
    std::vector<Vector3> left;
    // The search starts at the mission's root, so objects outside the mission's own branch are
    // found too.
    for (game::DemolitionOne* one :
         mission.transform().root().gameObject().getComponentsInChildren<game::DemolitionOne>())
        if (!one->isDead) left.push_back(one->transform().position());
    // Nearest first, from the car on.
    while (!left.empty()) {
        auto next = std::min_element(
            left.begin(), left.end(),
            [&](const Vector3& a, const Vector3& b) { return planar(at, a) < planar(at, b); });
        targets.push_back({*next, kClearingSpeed});
        // Copied before the erase, which invalidates the iterator; the next search then measures
        // from this object.
        at = *next;
        left.erase(next);
    }
}

}  // namespace

void RouteTactic::plan(TacticFrame& frame) {
    std::vector<Waypoint> targets;
    ThroughOptions options;
    hv::GameObject* goal = hv::GameObject::find("EndMission");
    const Vector3 car = frame.car.transform().position();
    if (const auto* course = frame.mission.getComponent<game::CheckMain>()) {
        courseTargets(*course, car, targets);
    } else if (const auto* rescue = frame.mission.getComponent<game::RescueMain>()) {
        // Without a beacon the list stays empty, and driveThrough returns false leaving the
        // driver's path as it was.
        if (const hv::GameObject* scene = rescue->Beacon.get()) {
            targets.push_back({rescueStop(scene->transform().position())});
            options.stop = true;
        }
        goal = nullptr;
    } else if (frame.mission.getComponent<game::DemolitionCount>()) {
        clearingTargets(frame.mission, car, targets);
    }
    if (goal && goal->activeInHierarchy()) targets.push_back({goal->transform().position()});
    driveThrough(frame, targets, options);
}

}  // namespace autoplay
