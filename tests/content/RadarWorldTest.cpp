/*
 * Checks the radars on the world's roads and the missions built around them. The first group puts
 * the player's car in the lane before a radar, drives it past at speed and follows the flash from
 * its start to its end. The second instantiates a mission's template, lets it run a frame and
 * inspects what it set up: the speeder, its chain of goal points, the stars and the links back to
 * the mission. Both act on the scene's own objects, so each fixture's TearDown has to undo what
 * its tests leave behind, be it a held throttle or a launched mission.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/missions/EscapeRoute.h"
#include "content/missions/MissionTemplates.h"
#include "content/world/RoadNetwork.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/ai/trafficLights.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/RadarCollide.h"
#include "game/missions/RadarFlash.h"
#include "game/missions/RadarMain.h"
#include "game/missions/RadarStar.h"
#include "game/missions/StartMission.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using game::Config;
using hv::Vector3;

class RadarWorld : public worldtest::SceneSuite {
protected:
    // Replaces the full throttle that driveToward holds, which would otherwise stay on the axis
    // after the test is over.
    void TearDown() override {
        engine().input().holdAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
    }
    // Null both when no object has this name and when the object has no RadarFlash, so callers
    // check the result once before using it.
    static game::RadarFlash* radar(const std::string& name) {
        hv::GameObject* r = hv::GameObject::find(name);
        return r ? r->getComponent<game::RadarFlash>() : nullptr;
    }
    /// The player's car `before` units short of the radar in the lane beside it, facing the way
    /// the radar looks, at `speed` with the throttle held.
    static void driveToward(const game::RadarFlash& r, float before, float speed) {
        const content::world::RoadGraph& roads = *content::world::RoadNetwork::find();
        const Vector3 fwd = r.transform().forward();
        const Vector3 start = r.transform().position() - fwd * before;
        // The point straight behind the radar lies beside the road, as the radar does, so it is
        // moved to the nearest road within 40 units and from there into the lane that runs the
        // radar's way.
        const content::world::RoadHit hit = roads.nearest(start, 40);
        const auto lane = roads.lanePose(hit.edge, hit.along, fwd);
        hv::GameObject* car = hv::GameObject::find("Player");
        car->transform().setRotation(hv::Quaternion::euler(0, lane.yaw, 0));
        car->transform().setPosition(lane.position + Vector3{0, 0.6f, 0});
        // The rotation has to be set first, since the velocity is taken along the car's new
        // forward direction. Clearing the spin keeps an earlier movement from turning the car out
        // of its lane.
        car->getComponent<hv::Rigidbody>()->setVelocity(car->transform().forward() * speed);
        car->getComponent<hv::Rigidbody>()->setAngularVelocity({});
        engine().input().holdAxis("Vertical", 1);
    }
};

// Runs the flash test once for each radar name given below.
class RadarWorldFlash : public RadarWorld, public testing::WithParamInterface<const char*> {};

TEST_P(RadarWorldFlash, TheRadarFlashesAtThePlayerSpeedingPastWithItsShutter) {
    game::RadarFlash* r = radar(GetParam());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->white.get(), nullptr);
    const float before = r->lastTimeFlash;
    // At 45 units a second the 140 units take about 3.1 s, or some 156 frames of 0.02 s, which
    // leaves room within the 200 frames allowed below.
    driveToward(*r, 140, 45);
    float brightest = 0;
    bool shutter = false;
    for (int i = 0; i < 200 && r->lastTimeFlash == before; ++i)
        h().step();
    ASSERT_NE(r->lastTimeFlash, before) << "no flash";
    // Read in the very frame of the flash, before the steps below, in which a short sound could
    // already come to its end.
    shutter = r->gameObject().getComponent<hv::AudioSource>()->isPlaying();
    // Twenty frames of 0.02 s are 0.4 s. Brightness is followed through all of them because it
    // rises and falls within that time: the peak has to reach maxBright, and the value left at the
    // end has to be 0.
    for (int i = 0; i < 20; ++i) {
        h().step();
        brightest = std::max(brightest, r->white.get()->brightness);
    }
    EXPECT_TRUE(shutter);
    EXPECT_EQ(brightest, r->maxBright);
    EXPECT_EQ(r->white.get()->brightness, 0) << "the flash is over after 0.4 s";
    // It fired on the way in, within the Manhattan range, at the speed of a speeder.
    const hv::GameObject* car = hv::GameObject::find("Player");
    EXPECT_GT(Config::MaxSpeed, game::RadarFlash::kFlashSpeed);
    // Measured after the twenty extra frames, so the car has gone up to about 18 units further at
    // 45 a second than where it was caught.
    EXPECT_LT(hv::Vector3::distance(car->transform().position(), r->transform().position()), 120);
}

INSTANTIATE_TEST_SUITE_P(EachRadar, RadarWorldFlash, testing::Values("Radar1", "Radar2", "Radar3"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // The parameter becomes part of the test's name, so it has to be
                             // unique and made of letters and digits.
                             return std::string(i.param);
                         });

// --- The radar missions' templates on the world's roads ---

class RadarTemplates : public RadarWorld {
protected:
    // Takes the place of RadarWorld's version, so the throttle isn't touched here; the tests of
    // this suite never hold it. The whole tree above Mission goes, not just that object. With no
    // mission present it only steps, so a test may also call it by hand between two launches.
    void TearDown() override {
        if (hv::GameObject* m = hv::GameObject::find("Mission"))
            hv::destroy(&m->transform().root().gameObject());
        h().step();
    }
    static hv::GameObject* launch(int id) {
        // Chosen before the template is instantiated, so that its components find the right
        // mission from their first moment. An id whose position lies outside the list makes at()
        // throw instead of launching something else.
        Config::currentMISSION =
            Config::AllMissions.at(static_cast<size_t>(game::Utils::MissionGetPosFromId(id)));
        hv::GameObject* root = hv::instantiate(content::missionTemplatePath(id));
        h().step();
        return root;
    }
    /// The speeding car's goal points in order.
    static std::vector<Vector3> route(const game::AIMain& car) {
        std::vector<Vector3> out;
        // Follows the nextId links until one is null. The limit of 1000 ends the walk if the chain
        // ever loops back on itself; a car without a first goal gives an empty route.
        for (const game::AIChecks* g = car.firstCheck.get(); g && out.size() < 1000;
             g = g->nextId.get())
            out.push_back(g->transform().position());
        return out;
    }
    // Ground distance to the nearest point of the list, not to the line between points, so limits
    // have to allow for the spacing: a spot midway between two points 20 apart is 10 from both. An
    // empty list gives 1e9, which fails any such limit.
    static float nearestOn(const std::vector<Vector3>& line, const Vector3& p) {
        float best = 1e9f;
        for (const Vector3& q : line)
            best = std::min(best, std::hypot(q.x - p.x, q.z - p.z));
        return best;
    }
    // The start marker with this mission id, or null when the list holds none.
    static const game::StartMission* marker(int id) {
        auto* m = hv::GameObject::find("Missions")->getComponent<game::ManageMission>();
        for (const auto& ref : m->allMission)
            if (ref->ID == id) return ref.get();
        return nullptr;
    }
};

struct RadarRun {
    int id;
    const char* radar;  ///< the radar it passes, or null
    float from;         ///< the speeder starts within this of the patrol car's start point
};

// Has to stay in the same namespace as RadarRun, where googletest finds it by argument type;
// otherwise a failing case would be printed as raw bytes.
void PrintTo(const RadarRun& r, std::ostream* os) {
    *os << "mission " << r.id;
}

class RadarTemplateLayout : public RadarTemplates, public testing::WithParamInterface<RadarRun> {};

TEST_P(RadarTemplateLayout, TheSpeederFleesAlongTheRoadsPastItsRadarWithTwoStarsOnItsWay) {
    const RadarRun& run = GetParam();
    launch(run.id);
    hv::GameObject* mission = hv::GameObject::find("Mission");
    ASSERT_NE(mission, nullptr);
    game::RadarMain* main = mission->getComponent<game::RadarMain>();
    ASSERT_NE(main, nullptr);
    game::AIMain* car = main->myAICar.get();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->WaitPlayerStart) << "it is speeding while the opening holds the player";
    ASSERT_NE(car->gameObject().getComponent<game::RadarCollide>(), nullptr);
    // The link has to run both ways: the mission knows its car, and the car's RadarCollide reports
    // to this same mission.
    EXPECT_EQ(car->gameObject().getComponent<game::RadarCollide>()->myMission.get(), main);
    // As a child of the car, the beacon moves along with it.
    EXPECT_EQ(hv::GameObject::find("Beacon")->transform().parent(), &car->transform());
    // Of the missions tested here, only 21 is about running a red light.
    EXPECT_EQ(main->isTraficLight, run.id == 21);

    const std::vector<Vector3> points = route(*car);
    ASSERT_GT(points.size(), 30u);
    const auto& roads = *content::world::RoadNetwork::find();
    float length = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(roads.distanceToRoad(points[i]), 0) << "goal " << i << " is off the road";
        // Adds up the gaps between neighbouring goals on the ground; the first goal has none
        // before it.
        if (i > 0)
            length += std::hypot(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z);
    }
    EXPECT_GT(length, 1200) << "a chase long enough to catch it";
    const Vector3 start = marker(run.id)->SpawnStart->transform().position();
    // The speeder has to start near the place where the patrol car is put, or the player would
    // have nothing in sight to chase.
    EXPECT_LT(hv::Vector3::distance(car->transform().position(), start), run.from);
    EXPECT_EQ(roads.distanceToRoad(car->transform().position()), 0);
    if (run.radar) {
        const Vector3 radar = hv::GameObject::find(run.radar)->transform().position();
        EXPECT_LT(nearestOn(points, radar), 20) << "passes " << run.radar;
        EXPECT_EQ(main->myRadar.get(),
                  hv::GameObject::find(run.radar)->getComponent<game::RadarFlash>());
    }

    const auto stars = mission->getComponentsInChildren<game::RadarStar>();
    ASSERT_EQ(stars.size(), 2u);
    for (const game::RadarStar* s : stars) {
        EXPECT_EQ(s->myMission.get(), main);
        EXPECT_LT(nearestOn(points, s->transform().position()), 15) << "on the escape route";
        EXPECT_EQ(roads.distanceToRoad(s->transform().position()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, RadarTemplateLayout,
                         testing::Values(RadarRun{2, "Radar1", 40}, RadarRun{9, "Radar2", 60},
                                         RadarRun{15, "Radar3", 60}, RadarRun{21, "Radar3", 40}),
                         [](const testing::TestParamInfo<RadarRun>& i) {
                             return "Mission" + std::to_string(i.param.id);
                         });

TEST_F(RadarTemplates, AnEscapeRouteRunsInTheOuterLaneWithEvenSpacing) {
    const auto& roads = *content::world::RoadNetwork::find();
    const auto route = content::missions::escapeRoute(
        roads, {"StraightN-100", "StraightE", "RingE600"}, {200, 0, 1202}, {1100, 0, 1202}, 25);
    // From x 200 to 1100 is 900 units, so steps of 25 give about 37 points.
    ASSERT_GT(route.size(), 30u);
    for (size_t i = 0; i < route.size(); ++i) {
        // Eastbound, the lanes lie south of the centre line: the outer one 5.6 units off it.
        EXPECT_NEAR(route[i].z, 1202 - 5.625f, 0.05f) << i;
        // The first point has no predecessor, and the last gap is left out because it may come out
        // shorter when the length is no multiple of the spacing.
        if (i > 0 && i + 1 < route.size()) {
            EXPECT_NEAR(route[i].x - route[i - 1].x, 25, 0.05f) << i;
        }
    }
    // Start and goal were given on the centre line, at z 1202; they keep their x and only move
    // sideways into the lane.
    EXPECT_NEAR(route.front().x, 200, 0.5f);
    EXPECT_NEAR(route.back().x, 1100, 0.5f);
    // Westbound on a country road: one lane, 1.75 right of the centre line (north of it).
    const auto back = content::missions::escapeRoute(roads, {"Village290_270", "Village200_270"},
                                                     {285, 0, 270}, {205, 0, 270}, 10);
    // 80 units in steps of 10 make about nine points.
    ASSERT_GE(back.size(), 8u);
    for (const Vector3& p : back)
        EXPECT_NEAR(p.z, 270 + 1.75f, 0.05f);
    // An empty route is the answer to every request that can't be met, starting with a name the
    // road graph doesn't have.
    EXPECT_TRUE(content::missions::escapeRoute(roads, {"Nowhere", "StraightE"}, {}, {}).empty());
    EXPECT_TRUE(
        content::missions::escapeRoute(roads, {"StraightE", "FarmJunction"}, {}, {}).empty())
        << "no road joins them";
    // The named junctions lead east while the x values run from 900 back to 300, so the goal would
    // have to be reached against the direction of travel.
    EXPECT_TRUE(content::missions::escapeRoute(roads, {"StraightN-100", "StraightE"},
                                               {900, 0, 1202}, {300, 0, 1202})
                    .empty())
        << "the getaway point lies behind the start";
}

TEST_F(RadarTemplates, EachSpeederIsItsOwnFastModel) {
    std::vector<size_t> vertices;
    std::vector<float> speeds;
    for (int id : {2, 9, 15}) {
        launch(id);
        const game::AIMain* car =
            hv::GameObject::find("Mission")->getComponent<game::RadarMain>()->myAICar.get();
        const hv::Transform* trim = car->transform().find("Trim");
        ASSERT_NE(trim, nullptr);
        // Numbers are copied out, not pointers kept, because the car is destroyed before the next
        // mission is launched. Different vertex counts are proof enough that the trims are
        // different meshes.
        vertices.push_back(trim->gameObject().getComponent<hv::MeshFilter>()->mesh->vertexCount());
        speeds.push_back(car->gameObject().getComponent<hv::VehicleController>()->maxSpeed);
        // Clears this mission away first, so that the next search for Mission can only find the
        // new one.
        TearDown();
    }
    EXPECT_NE(vertices[0], vertices[1]);
    EXPECT_NE(vertices[1], vertices[2]);
    EXPECT_NE(vertices[0], vertices[2]);
    // The speed has to lie in a window: high enough to set off a radar, low enough for the player
    // to close in.
    for (float v : speeds) {
        EXPECT_GT(v, game::RadarFlash::kFlashSpeed) << "a speeder";
        EXPECT_LT(v, 40) << "the patrol car (51.6) can catch it";
    }
}

// Looks at the lights one frame after the launch, so it is the template's start that has to bring
// them into the right phase.
TEST_F(RadarTemplates, TheRedLightRunnerFindsTheAvenueRedAtTheCrossing) {
    launch(21);
    auto* lights = hv::GameObject::find("TrafficLights")->getComponent<game::trafficLights>();
    const game::AIMain* car =
        hv::GameObject::find("Mission")->getComponent<game::RadarMain>()->myAICar.get();
    // Signal 1 (the avenue) is red for the first half of the cycle; the car is a few seconds
    // from the crossing.
    EXPECT_GT(lights->changeInterval, 0.55f * lights->cycleLength());
    // The red lamp counts as lit when its material carries lightsTexture. The check above keeps
    // clear of the change at half the cycle: with a cycle of 20 s, changeInterval must exceed 11,
    // not just 10.
    EXPECT_EQ(
        lights->traffic1RED->getComponent<hv::MeshRenderer>()->sharedMaterial()->mainTexture(),
        lights->lightsTexture);
    const Vector3 crossing = hv::GameObject::find("TrafficLights")->transform().position();
    // The route has to lead through the crossing, and the car has to start close enough to get
    // there while the light is still red.
    EXPECT_LT(nearestOn(route(*car), crossing), 10);
    EXPECT_LT(hv::Vector3::distance(car->transform().position(), crossing), 80);
}

}  // namespace
