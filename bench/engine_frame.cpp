// One engine frame with 2,000 objects, each with one updating component, alone or beside
// components without per-frame hooks.

#include <benchmark/benchmark.h>

#include "engine/core/Api.h"
#include "support/EngineFixture.h"

namespace {

class Drifter : public hv::Component {
public:
    void update() override {
        hv::Vector3 p = transform().localPosition();
        p.x += hv::Time::deltaTime();
        transform().setLocalPosition(p);
    }
};

void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
    hv::test::Harness h;
    for (int i = 0; i < 2000; ++i)
        hv::createObject("Obj")->addComponent<Drifter>();
    h.step();  // starts
    for (auto _ : state)
        h.step();
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameWith2000UpdatingObjects);

// A world's static pieces: data for other systems, no per-frame hook of their own.
class Piece : public hv::Component {
public:
    float weight = 1;
};

// The open world's proportions: most components are pieces beside the few that update.
void BM_FrameWith2000UpdatingAmong10000Components(benchmark::State& state) {
    hv::test::Harness h;
    for (int i = 0; i < 2000; ++i) {
        hv::GameObject* o = hv::createObject("Obj");
        o->addComponent<Drifter>();
        for (int k = 0; k < 4; ++k)
            o->addComponent<Piece>();
    }
    h.step();  // starts
    for (auto _ : state)
        h.step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith2000UpdatingAmong10000Components);

void BM_FindAmong2000Objects(benchmark::State& state) {
    hv::test::Harness h;
    for (int i = 0; i < 2000; ++i)
        hv::createObject("Obj" + std::to_string(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(hv::GameObject::find("Obj1999"));
}
BENCHMARK(BM_FindAmong2000Objects);

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    hv::test::Harness h;
    h.engine().resources().registerTemplate("t/Box", [] {
        hv::GameObject* root = hv::createObject("Box");
        for (int i = 0; i < 4; ++i)
            hv::createObject("Part", &root->transform())->addComponent<Drifter>();
        return root;
    });
    for (auto _ : state) {
        hv::destroy(hv::instantiate("t/Box"));
        h.step();
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate);

}  // namespace

BENCHMARK_MAIN();
