#include "content/missions/FirstMissions.h"

#include <cmath>
#include <vector>

#include "content/missions/CourseKit.h"
#include "content/missions/MissionTemplates.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/DemolitionCount.h"
#include "game/missions/RescueMain.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector3;

namespace {

// --- Emergency runs ---

/// Where an emergency run's accident scene stands (its ring column).
struct RescueSpec {
    int id;
    Vector3 scene;  ///< x, z on the ground (y ignored)
};

// Mission 1: the car accident on the outside of the north-east link, its wrecks off the road.
// Mission 20: the crashed plane in the field south of the airfield; the column stands between
// the wreck and the south road, where an ambulance can pull up.
const RescueSpec kRescues[] = {
    {1, {1108, 0, 689}},
    {20, {972, 0, -640}},
};

GameObject* rescue(const RescueSpec& spec) {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(spec.id);
    hv::Transform& root = *mission->transform().parent();
    GameObject* scene = kit.beacon(root, kit.ground(spec.scene.x, spec.scene.z));
    mission->addComponent<game::RescueMain>()->Beacon = scene;
    return &root.gameObject();
}

// --- Checkpoint patrols ---

/// One checkpoint: near (x, z) on a road, `offset` right of the centre line, `width` wide (0:
/// the whole road).
struct Gate {
    float x, z;
    float offset = 0;
    float width = 0;
};

/// A cone `offset` right of the centre line near (x, z).
struct ConeSpot {
    float x, z;
    float offset = 0;
};

/// Grass volumes along the road from (x0, z0) to (x1, z1), both on one road edge.
struct Verge {
    float x0, z0, x1, z1;
};

/// A slalom's gates: beside the cone, between it and the road's edge.
constexpr float kSlalomOffset = 2.3f;
constexpr float kSlalomGate = 3.0f;

struct CourseSpec {
    int id;
    std::vector<Gate> gates;
    Gate goal;
    std::vector<ConeSpot> cones;
    std::vector<Verge> verges;
    float vergeMargin = 1;
};

GameObject* course(const CourseSpec& spec) {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(spec.id);
    hv::Transform& root = *mission->transform().parent();
    auto* main = mission->addComponent<game::CheckMain>();
    std::vector<game::CheckWarn*> checks;
    for (const Gate& g : spec.gates)
        checks.push_back(kit.checkpoint(mission->transform(), g.x, g.z, g.offset, g.width));
    CourseKit::chain(checks);
    if (!checks.empty()) main->firstCheck = checks.front();
    for (const ConeSpot& c : spec.cones)
        kit.cone(mission->transform(), c.x, c.z, c.offset);
    for (const Verge& v : spec.verges)
        kit.grassAlong(mission->transform(), {v.x0, 0, v.z0}, {v.x1, 0, v.z1}, spec.vergeMargin);
    kit.goal(root, spec.goal.x, spec.goal.z, false);
    return &root.gameObject();
}

/// A slalom along a straight street: a cone on the centre line every `step` units from
/// (x0, z0) toward (x1, z1), and beside each cone a narrow gate on alternate sides.
void slalom(CourseSpec& s, float x0, float z0, float x1, float z1, int cones, float firstSide) {
    const float dx = (x1 - x0) / static_cast<float>(cones - 1);
    const float dz = (z1 - z0) / static_cast<float>(cones - 1);
    for (int i = 0; i < cones; ++i) {
        const float x = x0 + dx * static_cast<float>(i), z = z0 + dz * static_cast<float>(i);
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * firstSide;
        s.cones.push_back({x, z, 0});
        s.gates.push_back({x, z, side * kSlalomOffset, kSlalomGate});
    }
}

/// A point of the temple loop (radius 90 around the temple) at compass angle `deg`.
Gate onTempleLoop(float deg, float offset = 0, float width = 0) {
    const float r = deg * hv::mathf::DEG2RAD;
    return {-1080 + 90 * std::sin(r), 690 + 90 * std::cos(r), offset, width};
}

/// A slalom on the temple loop: cones on the centre line every `stepDeg` from `fromDeg` (or
/// only the gates, through the cones of an earlier lap).
void templeSlalom(CourseSpec& s, float fromDeg, float stepDeg, int cones, float firstSide,
                  bool placeCones = true) {
    for (int i = 0; i < cones; ++i) {
        const float deg = fromDeg + stepDeg * static_cast<float>(i);
        const Gate c = onTempleLoop(deg);
        if (placeCones) s.cones.push_back({c.x, c.z, 0});
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * firstSide;
        s.gates.push_back(onTempleLoop(deg, side * kSlalomOffset, kSlalomGate));
    }
}

// Mission 4: round the church and the block beside it, clockwise: north on the street
// x 110, east on z 450 (a slalom), south on x 290 (a slalom), west on z 360 (a slalom after
// the avenue) and north again to the goal.
const CourseSpec& churchPatrol() {
    static const CourseSpec spec = [] {
        CourseSpec s;
        s.id = 4;
        s.gates.push_back({110, 425});
        slalom(s, 128, 450, 182, 450, 4, 1);
        s.gates.push_back({245, 450});
        slalom(s, 290, 432, 290, 378, 4, 1);
        s.gates.push_back({245, 360});
        slalom(s, 182, 360, 128, 360, 4, 1);
        s.gates.push_back({110, 380});
        s.goal = {110, 420};
        return s;
    }();
    return spec;
}

// Mission 16: up the west bank road to the temple and round its loop, the eastern way, with
// four slaloms, then through the first slalom once more to the goal on the loop's east side.
const CourseSpec& templeSlalom() {
    static const CourseSpec spec = [] {
        CourseSpec s;
        s.id = 16;
        templeSlalom(s, 152, -12, 4, 1);
        s.gates.push_back(onTempleLoop(90));
        templeSlalom(s, 56, -12, 4, -1);
        s.gates.push_back(onTempleLoop(0));
        templeSlalom(s, 340, -12, 4, 1);
        s.gates.push_back(onTempleLoop(282));
        templeSlalom(s, 260, -12, 4, -1);
        s.gates.push_back(onTempleLoop(196));
        templeSlalom(s, 152, -12, 4, 1, false);
        s.goal = onTempleLoop(84);
        return s;
    }();
    return spec;
}

// Mission 10: east along the whole long straight at full speed, then down the north-east link
// with its bends; grass along every verge.
const CourseSpec& highSpeedEast() {
    static const CourseSpec spec = [] {
        CourseSpec s;
        s.id = 10;
        s.gates = {{-200, 1202}, {200, 1202}, {600, 1202}, {1000, 1202},
                   {1210, 1080}, {1210, 900}, {1060, 657}};
        s.goal = {900, 600};
        s.verges = {{-459, 1202, -101, 1202}, {-99, 1202, 1109, 1202}, {1112, 1202, 752, 600}};
        return s;
    }();
    return spec;
}

// Mission 22: west along the long straight from its eastern end, then south down the
// north-west link.
const CourseSpec& highSpeedWest() {
    static const CourseSpec spec = [] {
        CourseSpec s;
        s.id = 22;
        s.gates = {{800, 1202}, {400, 1202}, {0, 1202}, {-350, 1202}, {-560, 1100}, {-560, 950}};
        s.goal = {-560, 850};
        s.verges = {{1109, 1202, -99, 1202}, {-101, 1202, -459, 1202}, {-462, 1202, -452, 600}};
        return s;
    }();
    return spec;
}

// --- Clearing the road ---

GameObject* clearing() {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(25);
    hv::Transform& root = *mission->transform().parent();
    mission->addComponent<game::DemolitionCount>();
    for (int i = 0; i < 9; ++i) {
        const float z = 30 - 28.0f * static_cast<float>(i);
        const RoadPlace p = kit.place(-1080, z);
        kit.clearingObject(mission->transform(), kit.onRoad(-1080, z, i % 2 == 0 ? 1.6f : -1.6f),
                           p.yaw);
    }
    kit.goal(root, -1080, -230, true);
    kit.beacon(root, kit.onRoad(-1080, -238));
    return &root.gameObject();
}

}  // namespace

void registerFirstMissions(hv::Engine& engine) {
    registerCourseArt(engine);
    hv::Resources& res = engine.resources();
    for (const RescueSpec& r : kRescues)
        res.registerTemplate(missionTemplatePath(r.id), [&r] { return rescue(r); });
    res.registerTemplate(missionTemplatePath(4), [] { return course(churchPatrol()); });
    res.registerTemplate(missionTemplatePath(16), [] { return course(templeSlalom()); });
    res.registerTemplate(missionTemplatePath(10), [] { return course(highSpeedEast()); });
    res.registerTemplate(missionTemplatePath(22), [] { return course(highSpeedWest()); });
    res.registerTemplate(missionTemplatePath(25), [] { return clearing(); });
}

}  // namespace content::missions
