// The race of mission 6 on the world's ring road, headless, as the autopilot plays it: one frame
// with the player's car and 0 to 3 rival AI cars on the road (the rest taken out before timing),
// so that the difference between the cases is the frame cost of one AI car.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/runner/SimRunner.h"
#include "autoplay/MissionAutoplay.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

/// A run of mission 6 a few seconds into the race, with `rivals` of its three rivals left.
std::unique_ptr<hv::sim::SimRunner> raceUnderWay(int rivals) {
    game::Config::resetForTests();
    hv::sim::SimOptions o;
    o.scene = "FreeFlight";
    o.dt = kDt;
    o.frames = 1 << 20;
    o.extra = {{"autoplay", "mission:6"}};
    auto runner = std::make_unique<hv::sim::SimRunner>(o);
    std::string error;
    if (!runner->setUp(error)) return nullptr;
    for (int i = 0; i < 60 * 60; ++i) {
        runner->runFrames(1);
        const auto* run = autoplay::MissionAutoplay::find();
        if (run && std::string(run->phase()) == "driving" &&
            game::Config::Step == game::Config::stepInGame)
            break;
    }
    for (int i = rivals + 1; i <= 3; ++i)
        if (hv::GameObject* car = hv::GameObject::find("Rival" + std::to_string(i)))
            hv::destroy(car);
    runner->runFrames(3 * 60);  // the field spreads out on the first straight
    return runner;
}

void BM_RaceFrame(benchmark::State& state) {
    auto runner = raceUnderWay(static_cast<int>(state.range(0)));
    if (!runner) {
        state.SkipWithError("the world did not start");
        return;
    }
    for (auto _ : state)
        runner->runFrames(1);
    state.counters["rivals"] = static_cast<double>(state.range(0));
}
// Ten seconds of race per case: the same stretch of the ring each time.
BENCHMARK(BM_RaceFrame)->DenseRange(0, 3)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
