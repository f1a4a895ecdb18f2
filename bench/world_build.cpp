// The world scene "FreeFlight": building its data and art once, building the scene's objects
// again (a reload), and one headless frame of the world with a car driving round the ring.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/world/PathGeometry.h"
#include "content/world/RoadNetwork.h"
#include "content/world/TerrainMesher.h"
#include "content/world/WorldArt.h"
#include "content/world/WorldModel.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/core/Config.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineFixture.h"

namespace {

using namespace content::world;
using hv::Vector3;

// Splits the cost of the world into stages: the model and its art, the terrain meshes, a scene
// reload, and a running frame. The first two need no engine and build plain data. The last two
// start from gameEngine() and load the scene once before timing, so the shared model and art are
// already made. The final benchmark swaps the player's car for its own and steers it along the
// path that ringLane() collects.
void BM_WorldModelAndArt(benchmark::State& state) {
    for (auto _ : state) {
        const WorldModel model;
        // The art is built from the model, so the order matters. Both are destroyed at the end of
        // each pass, inside the timing.
        const WorldArt art(model);
        benchmark::DoNotOptimize(art.scenery.size());
    }
}
BENCHMARK(BM_WorldModelAndArt)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The ground's meshes at every level of detail, from the world's height grid.
void BM_TerrainLevels(benchmark::State& state) {
    const WorldModel model;
    const std::vector<hv::Color32> colors(
        static_cast<size_t>(TerrainData::samples()) * static_cast<size_t>(TerrainData::samples()),
        hv::Color32{90, 140, 60, 255});
    size_t patches = 0;
    for (auto _ : state) {
        const TerrainLevels levels = buildTerrainLevels(model.terrain(), colors);
        // Reset on each pass so that the counter reports one build, not the sum of all passes.
        patches = 0;
        for (const auto& level : levels.levels)
            patches += level.size();
    }
    state.counters["patches"] = static_cast<double>(patches);
}
BENCHMARK(BM_TerrainLevels)->Unit(benchmark::kMillisecond)->Iterations(5);

std::unique_ptr<hv::test::Harness> gameEngine() {
    // The configuration is static and outlives a harness, so it is reset before each new engine.
    game::Config::resetForTests();
    auto h = std::make_unique<hv::test::Harness>(1.0f / 60.0f);
    content::installSystems(h->engine());
    content::registerAll(h->engine());
    hv::HeadlessRenderer::install(h->engine());
    return h;
}

void BM_SceneBuildWithSharedArt(benchmark::State& state) {
    auto h = gameEngine();
    h->engine().loadSceneNow("FreeFlight");  // the model and art are made here, once
    for (auto _ : state) {
        h->engine().loadSceneNow("FreeFlight");
        h->step();  // first frame: starts, physics takes in every collider
    }
    state.counters["objects"] = static_cast<double>(h->engine().world().liveObjectCount());
    h->engine().world().clear();
}
BENCHMARK(BM_SceneBuildWithSharedArt)->Unit(benchmark::kMillisecond);

/// The ring road's forward lanes, joined into one closed path.
std::vector<Vector3> ringLane(const RoadGraph& g) {
    std::vector<Vector3> out;
    int node = g.findNode("RingN-100");
    // Bounds the walk to 20 edges in case the ring never leads back to its first node.
    for (int guard = 0; guard < 20; ++guard) {
        int next = -1;
        for (size_t i = 0; i < g.edges().size(); ++i)
            if (g.edges()[i].kind == RoadKind::Ring && g.edges()[i].from == node)
                next = static_cast<int>(i);
        // A node with no outgoing ring edge ends the walk, and the path so far is returned.
        if (next < 0) break;
        const RoadEdge& e = g.edges()[static_cast<size_t>(next)];
        const auto lane = g.lanePath(next, e.lanes().front());
        out.insert(out.end(), lane.begin(), lane.end());
        node = e.to;
        // Tested after the edge's points are added, so the edge that closes the ring is included.
        if (node == g.findNode("RingN-100")) break;
    }
    return out;
}

void BM_FrameWithACarDrivingTheRing(benchmark::State& state) {
    auto h = gameEngine();
    h->engine().loadSceneNow("FreeFlight");
    h->step(2);
    if (hv::GameObject* player = hv::GameObject::find("Player")) hv::destroy(player);
    // Lets the removal of the player's car go through before the new car is placed on the lane.
    h->step();
    const RoadGraph& roads = *RoadNetwork::find();
    const std::vector<Vector3> lane = ringLane(roads);
    hv::GameObject* c = hv::createObject("BenchCar");
    c->setLayer(8);
    // The path must hold at least four points, since front() and lane[3] are read without a check.
    c->transform().setPosition(lane.front() + Vector3{0, 0.6f, 0});
    c->transform().setRotation(hv::Quaternion::lookRotation(lane[3] - lane[0]));
    c->addComponent<hv::Rigidbody>();
    c->addComponent<hv::BoxCollider>(Vector3{1.8f, 0.7f, 4.2f}, Vector3{0, 0.8f, 0});
    auto* car = c->addComponent<hv::VehicleController>();
    // One second at 60 frames per second, untimed, for the car to drop from its 0.6 starting
    // height and settle.
    h->step(60);
    size_t cursor = 0;
    for (auto _ : state) {
        const Vector3 p = car->transform().position();
        // Follow the lane a few samples ahead of the nearest one near the cursor.
        float best = 1e9f;
        for (size_t k = 0; k < 12; ++k) {
            const size_t i = (cursor + k) % lane.size();
            const float d = (flat(lane[i]) - flat(p)).sqrMagnitude();
            if (d < best) {
                best = d;
                cursor = i;
            }
        }
        // The index wraps, so near the end of the path the target is taken from its start.
        const Vector3 target = lane[(cursor + 4) % lane.size()];
        const Vector3 f = car->transform().forward();
        // Heights are zeroed on both vectors, so a slope does not count as a steering error.
        const float err =
            Vector3::signedAngle({f.x, 0, f.z}, {target.x - p.x, 0, target.z - p.z}, Vector3::up());
        // Steering is proportional up to an error of 20 and full beyond it; an error of 5 gives
        // 0.25.
        car->steerInput = hv::mathf::clamp(err / 20.0f, -1.0f, 1.0f);
        // A two-level throttle: strong below a speed of 22, slight from there on.
        car->motorInput = car->speed() < 22 ? 0.8f : 0.1f;
        h->step();
    }
    state.counters["speed"] = car->speed();
    h->engine().world().clear();
}
// The fixed count of 1500 frames is 25 seconds of driving, so each run covers a like stretch of
// road.
BENCHMARK(BM_FrameWithACarDrivingTheRing)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
