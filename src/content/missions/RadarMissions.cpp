#include "content/missions/RadarMissions.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/art/SpeederModels.h"
#include "content/cars/AiCars.h"
#include "content/missions/CourseKit.h"
#include "content/missions/EscapeRoute.h"
#include "content/missions/MissionTemplates.h"
#include "content/world/WorldArt.h"
#include "engine/core/Api.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/ai/trafficLights.h"
#include "game/missions/RadarCollide.h"
#include "game/missions/RadarMain.h"
#include "game/missions/RadarStar.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector3;

namespace {

constexpr float kStarLift = 1.3f;
constexpr float kStarRadius = 2.5f;
/// A goal point counts as reached this near: less than the route's spacing, so that the car
/// keeps to the lane through the bends.
constexpr float kGoalReached = 14;

/// One radar mission's speeding car and the way it flees.
struct SpeederRun {
    int id;
    art::SpeederKind kind;
    float topSpeed;
    /// The junctions its roads join, in order, and where on them it starts and gets away.
    std::vector<const char*> junctions;
    Vector3 from, to;
    /// Where along the route (as shares of its length) the two bonus stars float.
    std::array<float, 2> stars{0.3f, 0.6f};
    bool trafficLight = false;
};

// Mission 2: a sports saloon in the fast lane of the long straight, beside the patrol car as
// the mission begins, past Radar1 and down the north-east link toward the ring.
// Mission 9: a pickup ahead of the patrol car on the ring's south side, past Radar2 and round
// the ring's south-west corner, north up its west side.
// Mission 15: a hot hatchback ahead of the patrol car on the avenue, past Radar3, north through
// the village and its signalled crossing, then east round the ring's north-east corner.
// Mission 21: a sports saloon coming down the avenue that runs the red light at the village
// crossing, then south past Radar3 and the ring to the farm.
const SpeederRun kRuns[] = {
    {2,
     art::SpeederKind::SportsSaloon,
     35,
     {"StraightN-100", "StraightE", "RingE600", "RingE270"},
     {615, 0, 1202},
     {750, 0, 330},
     // The first on the long straight, the second after the link's first bends.
     {0.13f, 0.45f}},
    {9,
     art::SpeederKind::Pickup,
     33,
     {"RingE-400", "RingS200", "RingW-400", "RingW270"},
     {375, 0, -650},
     {-450, 0, 180}},
    {15,
     art::SpeederKind::Hatchback,
     33,
     {"RingS200", "Village200_180", "Village200_270", "Village200_360", "Village200_450",
      "RingN200", "RingE600"},
     {200, 0, -35},
     {750, 0, 660}},
    {21,
     art::SpeederKind::SportsSaloon,
     33,
     {"Village200_360", "Village200_270", "Village200_180", "RingS200", "FarmJunction"},
     {200, 0, 318},
     {200, 0, -1000},
     {0.3f, 0.6f},
     true},
};

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

/// The point `share` of the way along `line`.
Vector3 along(const std::vector<Vector3>& line, float share) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i)
        total += planar(line[i - 1], line[i]);
    float left = total * share;
    for (size_t i = 1; i < line.size(); ++i) {
        const float d = planar(line[i - 1], line[i]);
        if (left <= d && d > 0) return line[i - 1] + (line[i] - line[i - 1]) * (left / d);
        left -= d;
    }
    return line.back();
}

/// One goal group per route point, linked in order; the first group, or null for no route.
game::AIChecks* goalGroups(hv::Transform& parent, const std::vector<Vector3>& route) {
    GameObject* holder = hv::createObject("EscapeRoute", &parent);
    game::AIChecks* first = nullptr;
    game::AIChecks* last = nullptr;
    // The first point is where the car starts: it drives to the next one.
    for (size_t i = 1; i < route.size(); ++i) {
        GameObject* g = hv::createObject("Goal" + std::to_string(i), &holder->transform());
        g->transform().setPosition(route[i]);
        auto* group = g->addComponent<game::AIChecks>();
        group->minDistanceOK = kGoalReached;
        if (last) last->nextId = group;
        if (!first) first = group;
        last = group;
    }
    return first;
}

void star(hv::Transform& mission, const Vector3& at, int n, const world::WorldArt& art) {
    GameObject* s = hv::createObject("RadarStar" + std::to_string(n), &mission);
    s->transform().setPosition(at + Vector3{0, kStarLift, 0});
    s->addComponent<hv::SphereCollider>(kStarRadius)->setIsTrigger(true);
    s->addComponent<game::RadarStar>();
    GameObject* shape = hv::createObject("Shape", &s->transform());
    shape->transform().setLocalScale({1.2f, 1.2f, 1.2f});
    shape->addComponent<hv::MeshFilter>()->mesh = art.models->shared(art::Model::Star);
    shape->addComponent<hv::MeshRenderer>()->setSharedMaterial(art.materials.star);
}

/// Puts the village crossing at the start of its cycle: the avenue shows red for the first half
/// of it, while the red-light runner comes down to the crossing.
void avenueRed() {
    if (GameObject* crossing = hv::GameObject::find("TrafficLights"))
        if (auto* lights = crossing->getComponent<game::trafficLights>())
            if (lights->cycleLength() > 0) lights->changeInterval = lights->cycleLength();
}

GameObject* radarMission(const SpeederRun& run) {
    hv::Engine& engine = hv::Engine::get();
    CourseKit kit(engine);
    GameObject* mission = kit.missionRoot(run.id);
    hv::Transform& root = *mission->transform().parent();
    auto* main = mission->addComponent<game::RadarMain>();
    main->isTraficLight = run.trafficLight;

    const std::vector<Vector3> route = escapeRoute(kit.roads(), run.junctions, run.from, run.to);
    const Vector3 start = route.empty() ? kit.ground(run.from.x, run.from.z) : route.front();
    const float yaw = route.size() > 1 ? world::yawOf(route[1] - route[0]) : 0;
    AiCarSpec spec;
    spec.look = art::speederLook(run.kind);
    spec.topSpeed = run.topSpeed;
    // It is already speeding while the opening holds the patrol car.
    spec.WaitPlayerStart = false;
    game::AIMain* car = buildAiCar(spec, root, start, yaw, goalGroups(root, route), "Speeder");
    car->gameObject().addComponent<game::RadarCollide>()->myMission = main;
    // The HUD's guidance arrow points at the object named "Beacon": here, the car itself.
    hv::createObject("Beacon", &car->transform());
    main->myAICar = car;

    const auto art = world::WorldArt::get(engine);
    int n = 0;
    if (!route.empty())
        for (float share : run.stars)
            star(mission->transform(), along(route, share), ++n, *art);
    if (run.trafficLight) avenueRed();
    return &root.gameObject();
}

}  // namespace

void registerRadarMissions(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    for (const SpeederRun& run : kRuns)
        res.registerTemplate(missionTemplatePath(run.id), [&run] { return radarMission(run); });
}

}  // namespace content::missions
