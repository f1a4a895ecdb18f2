// The world's traffic: one headless frame of the world scene with the player's car driving the
// ring road among 0, 12, 24 or 40 traffic cars, or parked beside it while they drive by. Behind
// traffic the driving car goes slower than on empty roads, so the parked pair (0 and 40) is
// the clean measure of what the traffic system and its cars cost: the rest of the frame is
// the same in both.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "autoplay/CarDriver.h"
#include "autoplay/DrivePath.h"
#include "autoplay/RoutePlanner.h"
#include "content/ContentRegistry.h"
#include "content/world/RoadNetwork.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/EngineFixture.h"

namespace {

using hv::Vector3;

void BM_WorldFrameWithTraffic(benchmark::State& state) {
    game::Config::resetForTests();
    auto h = std::make_unique<hv::test::Harness>(1.0f / 60.0f);
    content::installSystems(h->engine());
    content::registerAll(h->engine());
    h->engine().loadSceneNow("FreeFlight");
    h->step(2);
    traffic::TrafficSystem* traffic = traffic::TrafficSystem::find();
    traffic->setDensity(static_cast<int>(state.range(0)));
    hv::GameObject* player = hv::GameObject::find("Player");
    const std::vector<Vector3> loop = autoplay::ringLaps(*content::world::RoadNetwork::find(), 3);
    const bool driving = state.range(1) != 0;
    const Vector3 along = (loop[3] - loop[0]).normalized();
    const Vector3 aside = driving ? Vector3{} : Vector3{along.z, 0, -along.x} * 14.0f;
    player->transform().setPosition(loop.front() + aside + Vector3{0, 0.6f, 0});
    player->transform().setRotation(hv::Quaternion::lookRotation(along));
    autoplay::SpeedLimits limits;
    limits.topSpeed = 22;
    autoplay::CarDriver driver;
    if (driving) driver.follow(player, autoplay::DrivePath(loop, limits));
    auto frame = [&] {
        if (driving) driver.drive(h->engine().input());
        h->step();
    };
    for (int i = 0; i < 600; ++i)  // ten seconds: the traffic fills the roads round the car
        frame();
    for (auto _ : state)
        frame();
    state.counters["cars"] = traffic->stats().active;
    state.counters["speed"] = driver.speed();
    h->engine().world().clear();
    game::Config::resetForTests();
}
BENCHMARK(BM_WorldFrameWithTraffic)
    ->ArgNames({"cars", "driving"})
    ->Args({0, 1})
    ->Args({12, 1})
    ->Args({24, 1})
    ->Args({40, 1})
    ->Args({0, 0})
    ->Args({40, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
