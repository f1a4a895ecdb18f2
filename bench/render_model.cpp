// Per-frame cost of the render model: culling a world's renderers for one camera, simulating
// particle emitters, and sampling animations.
#include <benchmark/benchmark.h>

#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace hv;

// Calls the render system's cull() and advance() directly rather than stepping the engine, so only
// that work is timed. Each benchmark installs the system in a new harness, fills the world with
// one kind of object, loops, and clears the world at the end. The item counts are renderers
// tested, particles and animated objects, so the rates of the three cannot be compared with each
// other.
void BM_CullRenderers(benchmark::State& state) {
    test::Harness h;
    RenderSystem& rs = RenderSystem::install(h.engine());
    auto mesh = MeshBuilder::box({4, 6, 4});
    // The fixed seed gives the same layout in every run, so for a given count the static and
    // non-static cases cull the same houses.
    Random rnd(1);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* g = createObject("House");
        g->transform().setPosition({rnd.range(-1500.f, 1500.f), 0, rnd.range(-1500.f, 1500.f)});
        g->addComponent<MeshFilter>()->mesh = mesh;
        g->addComponent<MeshRenderer>()->isStatic = state.range(1) != 0;
    }
    Camera* cam = createObject("Cam")->addComponent<Camera>();
    // The corners of the square are about 2,121 units from its centre, so seen from there the far
    // plane at 2500 cuts off no house.
    cam->farClipPlane = 2500;
    std::vector<MeshRenderer*> visible;
    for (auto _ : state) {
        rs.cull(*cam, visible);
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["visible"] = static_cast<double>(visible.size());
    // Counts every house tested, not just the visible ones.
    state.SetItemsProcessed(state.iterations() * n);
    h.engine().world().clear();
}
// Second argument 1: the houses are marked isStatic and culled from their copied boxes.
BENCHMARK(BM_CullRenderers)->ArgsProduct({{1000, 10000}, {0, 1}});

void BM_SimulateParticles(benchmark::State& state) {
    test::Harness h;
    RenderSystem& rs = RenderSystem::install(h.engine());
    for (int i = 0; i < 20; ++i) {
        auto* e = createObject("Fx")->addComponent<ParticleEmitter>();
        e->emissionRate = 100;
        e->lifetime = 2;
        e->randomVelocity = {1, 1, 1};
        e->gravity = 2;
    }
    // 180 frames are 3 seconds, longer than the 2 second lifetime, so by then particles expire as
    // fast as they are emitted: 100 per second times 2 seconds is 200.
    for (int i = 0; i < 180; ++i)
        rs.advance(1.f / 60.f);  // reach the steady state of 200 particles each
    for (auto _ : state)
        rs.advance(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 20 * 200);
    h.engine().world().clear();
}
BENCHMARK(BM_SimulateParticles);

void BM_SampleAnimations(benchmark::State& state) {
    test::Harness h;
    RenderSystem& rs = RenderSystem::install(h.engine());
    auto clip = std::make_shared<AnimationClip>("walk");
    clip->wrapMode = WrapMode::Loop;
    const char* parts[] = {"Leg1", "Leg2", "Leg3", "Leg4", "Head"};
    for (const char* p : parts) {
        // Nine keys from 0 to 1 second, turning from 0 to 80 degrees, so the pose jumps back when
        // the loop wraps.
        for (int k = 0; k <= 8; ++k) {
            clip->addRotationKey(p, k * 0.125f, Quaternion::euler(k * 10.f, 0, 0));
            clip->addPositionKey(p, k * 0.125f, {0, k * 0.01f, 0});
        }
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* g = createObject("Animal");
        // The children take their names from the same array as the clip's keys, which keeps the
        // two in step.
        for (const char* p : parts)
            createObject(p, &g->transform());
        auto* a = g->addComponent<Animation>();
        a->clip = clip;
        a->play();
    }
    for (auto _ : state)
        rs.advance(1.f / 60.f);
    // One item is a whole animal: five parts, each with rotation and position keys.
    state.SetItemsProcessed(state.iterations() * 50);
    h.engine().world().clear();
}
BENCHMARK(BM_SampleAnimations);

}  // namespace
BENCHMARK_MAIN();
