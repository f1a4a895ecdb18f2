// The world scene "FreeFlight" through the real desktop renderer at 1280x720, uncapped, from four
// fixed viewpoints: behind the car at the spawn point, a hilltop view over the world from the
// temple hill, the village street and the airfield's apron; the title screen and the garage. Each
// iteration is one whole engine frame through the window, swap included; the counters give the
// frame's draw calls and triangles. Also the time from a fresh engine to the first world frame
// (headless, beside the start-up-only scene "Empty", and on the desktop) and the process's peak
// resident memory. Under Xvfb this measures Mesa's software rasteriser (llvmpipe). Without a
// display the desktop figures are skipped with a message.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "content/ContentRegistry.h"
#include "content/world/WorldBounds.h"
#include "content/world/WorldModel.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"
#include "support/EngineFixture.h"

namespace {

using hv::Vector3;
using namespace content::world;

struct Viewpoint {
    const char* name;
    float x, z, height;  // eye above the ground
    float lookX, lookZ, lookHeight;
};

// The spawn view is the chase camera's opening pose; the others look along the streets, over
// the world and down the runway.
constexpr Viewpoint kViews[] = {
    {"spawn", kDefaultSpawnX, kDefaultSpawnZ - 9, 4, kDefaultSpawnX, kDefaultSpawnZ + 10, 1},
    {"hilltop", -1080, 640, 45, 150, 300, 0},
    {"village", 155, 250, 5, 155, 420, 4},
    {"airfield", 963, 200, 9, 1030, 480, 2},
};

double peakResidentMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// Resident memory now: the peak above also holds the earlier runs of the same process.
double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// Processor time of the calling thread. The game's thread submits the draws and does the
/// rasteriser's per-triangle setup; the pixels are shaded on the rasteriser's own threads. On a
/// busy machine this stays steadier than the wall time.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Steps `app` for each iteration of `state`, then gives the frame rate, the draws and
/// triangles of the last frame and the game thread's processor time per frame.
void measureFrames(benchmark::State& state, hv::DesktopApp& app) {
    const double start = threadCpuSeconds();
    for (auto _ : state)
        app.step(1.f / 60);
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["main_ms"] = (threadCpuSeconds() - start) * 1000 / frames;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = app.backend().drawCalls();
    state.counters["triangles"] = static_cast<double>(app.backend().triangles());
}

void registerGame(hv::Engine& engine) {
    game::Config::resetForTests();
    // HALVORINE_QUALITY=-1, 0 or 1: the figures at the lowest, the middle (the game's default)
    // or the highest quality level.
    if (const char* q = std::getenv("HALVORINE_QUALITY")) game::Config::Quality = std::atoi(q);
    content::installSystems(engine);
    content::registerAll(engine);
}

/// A desktop window of 1280x720 without vsync, the game registered; nullptr (and the benchmark
/// skipped) without a display.
std::unique_ptr<hv::DesktopApp> openWindow(hv::test::Harness& h, benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    hv::DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    auto app = std::make_unique<hv::DesktopApp>(h.engine(), o);
    std::string error;
    if (!app->open(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return nullptr;
    }
    registerGame(h.engine());
    return app;
}

/// Holds the main camera at `v`: the game's own camera scripts are switched off.
void holdCamera(const WorldModel& world, const Viewpoint& v) {
    hv::Camera* cam = hv::Camera::main();
    if (!cam) return;
    for (const auto& c : cam->gameObject().components())
        if (c.get() != cam) c->setEnabled(false);
    const Vector3 eye = world.onSurface(v.x, v.z) + Vector3{0, v.height, 0};
    const Vector3 at = world.onSurface(v.lookX, v.lookZ) + Vector3{0, v.lookHeight, 0};
    cam->transform().setPosition(eye);
    cam->transform().lookAt(at);
}

void BM_FreeFlightView(benchmark::State& state) {
    const Viewpoint& view = kViews[state.range(0)];
    state.SetLabel(view.name);
    hv::test::Harness h;
    auto app = openWindow(h, state);
    if (!app) return;
    h.engine().loadSceneNow("FreeFlight");
    const auto world = WorldModel::get(h.engine());
    // The opening: start-up, the car placed, first uploads; then the camera is held.
    for (int i = 0; i < 40; ++i)
        app->step(1.f / 60);
    holdCamera(*world, view);
    for (int i = 0; i < 10; ++i)
        app->step(1.f / 60);
    measureFrames(state, *app);
    // The picture measured, for a look with one's own eyes.
    if (const char* dir = std::getenv("HALVORINE_SHOTS")) {
        app->backend().requestScreenshot(std::string(dir) + "/" + view.name + ".png");
        app->step(1.f / 60);
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["rss_MB"] = residentMegabytes();
    h.engine().world().clear();
}
BENCHMARK(BM_FreeFlightView)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

/// The title screen and the garage uncapped at 1280x720: their own scenes as the game builds
/// them, the showcase car turning, the menus drawn over it.
void BM_MenuScene(benchmark::State& state) {
    const char* scene = state.range(0) == 0 ? "Menu" : "Garage";
    state.SetLabel(scene);
    hv::test::Harness h;
    auto app = openWindow(h, state);
    if (!app) return;
    h.engine().loadSceneNow(scene);
    for (int i = 0; i < 30; ++i)
        app->step(1.f / 60);
    measureFrames(state, *app);
    h.engine().world().clear();
}
BENCHMARK(BM_MenuScene)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

/// A fresh engine each time: the scene's data and art are built again, as at a game's start.
/// "Empty" holds only the start-up, so the world's own load is the difference of the two.
void loadHeadless(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        hv::test::Harness h(1.0f / 60.0f);
        registerGame(h.engine());
        hv::HeadlessRenderer::install(h.engine());
        const auto t0 = std::chrono::steady_clock::now();
        h.engine().loadSceneNow(scene);
        h.step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count());
        h.engine().world().clear();
    }
}
void BM_EmptyLoadHeadless(benchmark::State& state) {
    loadHeadless(state, "Empty");
}
void BM_FreeFlightLoadHeadless(benchmark::State& state) {
    loadHeadless(state, "FreeFlight");
}
BENCHMARK(BM_EmptyLoadHeadless)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FreeFlightLoadHeadless)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

/// Scene load to the first world frame on the screen, uploads included.
void BM_FreeFlightLoadDesktop(benchmark::State& state) {
    for (auto _ : state) {
        hv::test::Harness h;
        auto app = openWindow(h, state);
        if (!app) return;
        app->step(1.f / 60);  // the window's first frame, before the world
        const auto t0 = std::chrono::steady_clock::now();
        h.engine().loadSceneNow("FreeFlight");
        app->step(1.f / 60);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        state.SetIterationTime(took.count());
        h.engine().world().clear();
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_FreeFlightLoadDesktop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
