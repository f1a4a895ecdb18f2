#include "content/missions/AiCarMissions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/AiCars.h"
#include "content/missions/CourseKit.h"
#include "content/missions/MissionSetup.h"
#include "content/missions/MissionTemplates.h"
#include "content/missions/RoadRoute.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/ai/ControlAI.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/DodgeMain.h"
#include "game/missions/FallBridge.h"
#include "game/missions/FollowCar.h"
#include "game/missions/NoescapeMain.h"
#include "game/missions/RaceCheckpoint.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector2;
using hv::Vector3;

namespace {

/// A lane's offset from the centre line of a two-lane road, to the right of travel.
constexpr float kLane = 1.8f;

/// Goal groups for AI cars along `line`, one every `spacing` from `from` on and one at its end,
/// each at the line with child points `offsets` to the right of it.
game::AIChecks* aiPath(hv::Transform& parent, const std::vector<Vector3>& line, float spacing,
                       const std::vector<float>& offsets, float from = 0,
                       float minDistanceOK = 20) {
    GameObject* path = hv::createObject("AiPath", &parent);
    const float length = lineLength(line);
    std::vector<game::AIChecks*> groups;
    for (float d = std::min(from, length);; d += spacing) {
        const float at = std::min(d, length);
        const LinePoint p = pointAlong(line, at);
        GameObject* g = hv::createObject("Goal", &path->transform());
        g->transform().setPosition(p.at);
        const Vector3 right = world::rightOf(p.direction);
        for (float o : offsets) {
            GameObject* point = hv::createObject("Point", &g->transform());
            point->transform().setPosition(p.at + right * o);
        }
        auto* group = g->addComponent<game::AIChecks>();
        group->minDistanceOK = minDistanceOK;
        groups.push_back(group);
        if (at >= length) break;
    }
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        groups[i]->nextId = groups[i + 1];
    return groups.front();
}

/// The start of `line`, `ahead` along it and `side` to the right, with the yaw of travel.
struct Pose {
    Vector3 at;
    float yaw;
};
Pose onLine(const CourseKit& kit, const std::vector<Vector3>& line, float ahead, float side) {
    const LinePoint p = pointAlong(line, ahead);
    const Vector3 q = p.at + world::rightOf(p.direction) * side;
    return {kit.ground(q.x, q.z), world::yawOf(p.direction)};
}

float catalogueOption1(int id) {
    const auto& all = game::Config::AllMissions;
    const int pos = game::Utils::MissionGetPosFromId(id);
    return pos < static_cast<int>(all.size()) ? all[static_cast<size_t>(pos)].opt1 : 1;
}

// --- The race ---

// A lap of the ring road from its south side, westward: round the south-west corner, up the
// west side, along the north, down the east side and back along the south to the finish.
const std::vector<Vector2> kRingLap = {
    {-110, -650}, {-450, -100}, {-450, 450}, {-250, 850}, {50, 850},    {500, 850},
    {750, 450},   {750, 0},     {500, -650}, {100, -650}, {-110, -650},
};
constexpr Vector2 kRaceGrid{-25, -650};
/// The rivals keep wide of the centre line, where the player's car can come through.
constexpr float kRaceLane = 2.3f;
constexpr float kRaceCheckpoints = 12;
/// How far the rivals drive on past the finish of their last lap before they stop.
constexpr float kRunOut = 160;

GameObject* race() {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(6);
    hv::Transform& root = *mission->transform().parent();
    auto* main = mission->addComponent<game::RaceCheckpoint>();

    const std::vector<Vector3> lap = roadRoute(kit.roads(), kRingLap);
    const float lapLength = lineLength(lap);
    std::vector<game::CheckWarn*> checks;
    for (int i = 1; i <= kRaceCheckpoints; ++i) {
        const float d = lapLength * static_cast<float>(i) / kRaceCheckpoints;
        const LinePoint p = pointAlong(lap, i == kRaceCheckpoints ? lapLength : d);
        game::CheckWarn* c = kit.checkpoint(mission->transform(), p.at.x, p.at.z);
        // Unlit checkpoints stay in the scene to count the rivals passing.
        c->StayActive = true;
        checks.push_back(c);
    }
    CourseKit::chain(checks);
    main->firstCheck = checks.front();
    kit.banner(root, kRingLap.front().x, kRingLap.front().y);

    // The rivals start behind the finish and cross it to begin their first lap.
    std::vector<Vector2> vias{kRaceGrid};
    const int laps = std::max(1, static_cast<int>(catalogueOption1(6)));
    for (int l = 0; l < laps; ++l)
        vias.insert(vias.end(), kRingLap.begin() + (l == 0 ? 0 : 1), kRingLap.end());
    vias.push_back({kRingLap.front().x - kRunOut, kRingLap.front().y});
    const std::vector<Vector3> line = roadRoute(kit.roads(), vias);
    game::AIChecks* first = aiPath(root, line, 30, {-kRaceLane, kRaceLane}, 70);
    // Ahead of the player's car on the grid, staggered in both lanes, short of the finish.
    struct Grid {
        float ahead, side, topSpeed;
    };
    const Grid grid[] = {{37, -kRaceLane, 36}, {44, kRaceLane, 35}, {52, -kRaceLane, 37}};
    for (int i = 0; i < 3; ++i) {
        AiCarSpec spec;
        spec.look = art::racerLook(i);
        spec.topSpeed = grid[i].topSpeed;
        const Pose p = onLine(kit, line, grid[i].ahead, grid[i].side);
        main->AIcars.emplace_back(
            buildAiCar(spec, root, p.at, p.yaw, first, "Rival" + std::to_string(i + 1)));
    }
    return &root.gameObject();
}

// --- The escorts ---

struct EscortSpec {
    int id;
    std::vector<Vector2> route;  ///< from the limousine's start to where it stops
    float topSpeed;
    float DistanceFailed;  ///< display metres
};

// Mission 5: out of the village along the main road, over the crossing and on to the airfield.
// Mission 17: south down the ring's east side and round its south-west corner.
const EscortSpec kEscorts[] = {
    {5, {{-118, 270}, {60, 270}, {150, 270}, {250, 270}, {500, 270}, {880, 270}}, 15, 60},
    {17, {{750, -232}, {600, -650}, {0, -650}, {-450, -440}}, 17, 60},
};

GameObject* escort(const EscortSpec& spec) {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(spec.id);
    hv::Transform& root = *mission->transform().parent();
    auto* follow = mission->addComponent<game::FollowCar>();
    follow->DistanceFailed = spec.DistanceFailed;
    // Distances count once the limousine is under way.
    follow->waitBegin = 2;

    const std::vector<Vector3> line = roadRoute(kit.roads(), spec.route);
    game::AIChecks* first = aiPath(root, line, 25, {kLane}, 25, 12);
    AiCarSpec limo;
    limo.look = art::limousineLook();
    limo.topSpeed = spec.topSpeed;
    limo.DontHit = true;
    const Pose p = onLine(kit, line, 0, kLane);
    game::AIMain* car = buildAiCar(limo, root, p.at, p.yaw, first, "Limousine");
    follow->aiCar = &car->gameObject();
    return &root.gameObject();
}

// --- The wrong-way bridge ---

constexpr const char* kBridgeRoad = "West road";

GameObject* bridge() {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(11);
    hv::Transform& root = *mission->transform().parent();
    auto* dodge = mission->addComponent<game::DodgeMain>();
    dodge->balloonExplode = kBalloonExplode;

    const world::RoadGraph& roads = kit.roads();
    const int edge = roads.findEdge(kBridgeRoad);
    const world::RoadEdge& e = roads.edges()[static_cast<size_t>(edge)];
    const world::BridgeSpan span =
        e.bridges.empty() ? world::BridgeSpan{200, 460} : e.bridges.front();
    // The road runs west from the ring: the goal stands just past the bridge's west end.
    const Vector3 goalAt = roads.pointAt(edge, span.end + 18);
    kit.goal(root, goalAt.x, goalAt.z, true);

    // Under the deck, clear of both banks: whoever drops from the bridge falls into these.
    const float margin = 25;
    for (float a = span.start + margin; a < span.end - margin; a += 40) {
        const float len = std::min(40.0f, span.end - margin - a);
        const Vector3 c = roads.pointAt(edge, a + len / 2);
        GameObject* fall = hv::createObject("FallBridge", &root);
        fall->transform().setPosition({c.x, c.y - 9, c.z});
        fall->transform().setRotation(
            hv::Quaternion::euler(0, world::yawOf(roads.tangentAt(edge, a)), 0));
        fall->addComponent<hv::BoxCollider>(Vector3{60, 10, len})->setIsTrigger(true);
        fall->addComponent<game::FallBridge>();
    }

    // Oncoming cars from the west bank, eastward, in both lanes; woken as the player nears.
    auto* control = mission->addComponent<game::ControlAI>();
    struct Oncoming {
        float x;
        float side;  ///< right of their travel: + their own lane, - the player's
    };
    const Oncoming cars[] = {{-790, -kLane}, {-870, kLane},   {-985, -kLane},
                             {-1015, kLane}, {-1045, -kLane}, {-1070, kLane}};
    int n = 0;
    for (const Oncoming& o : cars) {
        // Each drives its own lane from where it waits to the ring.
        const std::vector<Vector3> line = roadRoute(roads, {{o.x, 270}, {-470, 270}});
        game::AIChecks* first = aiPath(root, line, 25, {-kLane, kLane}, 20, 15);
        AiCarSpec spec;
        spec.look = art::civilianLook(n);
        spec.topSpeed = 11;
        spec.waitBeginDist = 360;
        const Vector3 c = kit.onRoad(o.x, 270, -o.side);
        game::AIMain* ai = buildAiCar(spec, root, c, 90, first, "Oncoming" + std::to_string(++n));
        control->allAI.emplace_back(ai);
    }
    return &root.gameObject();
}

// --- The gangster chases ---

struct ChaseSpec {
    int id;
    std::vector<std::vector<Vector2>> routes;  ///< one per gangster, from its start
    /// Stretches (from, to) lined with concrete barriers on both sides.
    std::vector<std::pair<Vector2, Vector2>> barriers;
};

// Mission 12: north from the ring's west side and round its north-west corner together; one gang
// car then takes the connector to the long straight, one the avenue down to the village, one the
// ring on to its east side.
// Mission 13: south from it; one down the lake road, one round the ring and past the farm east,
// one round the ring's south side to its east.
const ChaseSpec kChases[] = {
    {12,
     {{{-450, 530}, {-250, 850}, {50, 850}, {200, 700}, {200, 470}},
      {{-450, 545}, {-250, 850}, {50, 850}, {500, 850}, {750, 620}},
      {{-450, 560}, {-250, 850}, {-100, 1000}, {200, 1202}, {600, 1202}}},
     {{{-270, 850}, {-110, 850}}, {{-80, 850}, {180, 850}}, {{-100, 960}, {-100, 1150}}}},
    {13,
     {{{-450, -230}, {-480, -430}, {-560, -700}, {-300, -1060}, {100, -1060}},
      {{-450, -245}, {-300, -650}, {150, -650}, {200, -900}, {500, -1060}},
      {{-450, -260}, {-300, -650}, {500, -650}, {750, -380}}},
     {{{-450, -260}, {-450, -390}}, {{-250, -650}, {150, -650}}}},
};

GameObject* chase(const ChaseSpec& spec) {
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(spec.id);
    hv::Transform& root = *mission->transform().parent();
    mission->addComponent<game::NoescapeMain>();
    for (const auto& [from, to] : spec.barriers)
        kit.barriersAlong(root, {from.x, 0, from.y}, {to.x, 0, to.y});
    int n = 0;
    for (const std::vector<Vector2>& route : spec.routes) {
        const std::vector<Vector3> line = roadRoute(kit.roads(), route);
        AiCarSpec gang;
        gang.look = art::gangsterLook(n);
        gang.topSpeed = 22;
        gang.canExplose = true;
        gang.balloonExplode = kBalloonExplode;
        const Pose p = onLine(kit, line, 0, kLane);
        game::AIChecks* first = aiPath(root, line, 25, {kLane}, 25, 15);
        buildAiCar(gang, root, p.at, p.yaw, first, "Gangster" + std::to_string(++n));
    }
    return &root.gameObject();
}

}  // namespace

void registerAiCarMissions(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerTemplate(missionTemplatePath(6), [] { return race(); });
    for (const EscortSpec& s : kEscorts)
        res.registerTemplate(missionTemplatePath(s.id), [&s] { return escort(s); });
    res.registerTemplate(missionTemplatePath(11), [] { return bridge(); });
    for (const ChaseSpec& s : kChases)
        res.registerTemplate(missionTemplatePath(s.id), [&s] { return chase(s); });
}

}  // namespace content::missions
