// The world's traffic: one headless frame of the world scene with the player's car driving the
// ring road among 0, 12, 24 or 40 traffic cars. The difference to the frame without traffic is
// what the traffic system and its cars cost.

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
    player->transform().setPosition(loop.front() + Vector3{0, 0.6f, 0});
    player->transform().setRotation(hv::Quaternion::lookRotation(loop[3] - loop[0]));
    autoplay::SpeedLimits limits;
    limits.topSpeed = 22;
    autoplay::CarDriver driver;
    driver.follow(player, autoplay::DrivePath(loop, limits));
    for (int i = 0; i < 600; ++i) {  // ten seconds: the traffic fills the roads round the car
        driver.drive(h->engine().input());
        h->step();
    }
    for (auto _ : state) {
        driver.drive(h->engine().input());
        h->step();
    }
    state.counters["cars"] = traffic->stats().active;
    state.counters["speed"] = driver.speed();
    h->engine().world().clear();
    game::Config::resetForTests();
}
BENCHMARK(BM_WorldFrameWithTraffic)
    ->Arg(0)
    ->Arg(12)
    ->Arg(24)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
