// One physics step of a busy street: 60 dynamic bodies tumbling over a bumpy heightfield and
// four raycast cars driving circles around them. Reported per step (0.02 s of game time);
// the whole budget of a 60 fps frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineFixture.h"

namespace {

using namespace hv;

// Builds a small driving scene on a physics world and steps that world directly, so the timings
// leave out the rest of the engine frame. The constructor lays the ground, drops the crates,
// starts the cars and runs some untimed steps; each benchmark then picks its counts of crates and
// cars and times steps or raycasts. The run with cars alone is the baseline for the runs that add
// crates or walls.
struct Street {
    test::Harness h{0.02f};
    // Must stay declared after h: members are initialised in declaration order, and this one needs
    // the harness's engine.
    PhysicsWorld& phys = PhysicsWorld::install(h.engine());
    std::vector<Rigidbody*> bodies;
    // Parallel to bodies: entry i is where crate i was first placed, which restack() relies on.
    std::vector<Vector3> starts;
    std::vector<VehicleController*> cars;

    explicit Street(int bodyCount, int carCount) {
        auto field = std::make_shared<Heightfield>();
        // 201 samples span 200 intervals, so over 400 units they lie 2 apart. The object's offset
        // of -200 then centres the field on the origin.
        const int n = 201;
        field->samplesX = field->samplesZ = n;
        field->sizeX = field->sizeZ = 400;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                field->heights.push_back(0.3f * std::sin(float(x) * 0.7f) *
                                             std::cos(float(z) * 0.5f) -
                                         0.02f * float(x));
        GameObject* ground = createObject("Terrain");
        // The raycast benchmark's mask, 1u << 9, selects this layer, so change both together.
        ground->setLayer(9);
        ground->transform().setPosition({-200, 0, -200});
        ground->addComponent<TerrainCollider>(field);
        for (int i = 0; i < bodyCount; ++i) {
            GameObject* o = createObject("Crate");
            // Ten crates to a layer, for example i = 23 lands at x = -2.5, y = 5.4, z = -1.
            const Vector3 at{float(i % 10) * 1.5f - 7, 3 + float(i / 10) * 1.2f, float(i % 7) - 3};
            o->transform().setPosition(at);
            if (i % 2)
                o->addComponent<BoxCollider>(Vector3{0.8f, 0.8f, 0.8f});
            else
                o->addComponent<SphereCollider>(0.4f);
            bodies.push_back(o->addComponent<Rigidbody>());
            starts.push_back(at);
        }
        for (int i = 0; i < carCount; ++i) {
            GameObject* c = createObject("Car");
            c->setLayer(8);
            c->transform().setPosition({-30.f + 20.f * float(i), 2, 25});
            c->addComponent<Rigidbody>();
            c->addComponent<BoxCollider>(Vector3{1.8f, 0.7f, 4.2f}, Vector3{0, 0.8f, 0});
            auto* v = c->addComponent<VehicleController>();
            v->maxSpeed = 20;
            // The inputs are set once and then held, and the constant steering is what keeps the
            // cars circling.
            v->motorInput = 0.6f;
            v->steerInput = 0.4f;
            cars.push_back(v);
        }
        for (int i = 0; i < 25; ++i)
            phys.fixedStep(0.02f);
    }
    // Drops the crates again so they keep moving for the whole measurement.
    void restack() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Only position and velocities are reset, so a crate falls again in whatever rotation
            // it had. Without clearing the velocities it would start with its old speed.
            bodies[i]->setPosition(starts[i]);
            bodies[i]->setVelocity({});
            bodies[i]->setAngularVelocity({});
        }
    }
    // The destructor body runs before the members are destroyed, so the objects go while phys and
    // h still exist.
    ~Street() { h.engine().world().clear(); }
};

void BM_PhysicsStep60BodiesAnd4Cars(benchmark::State& state) {
    Street street(60, 4);
    long steps = 0;
    for (auto _ : state) {
        street.phys.fixedStep(0.02f);
        // 150 steps are 3 seconds of game time. The restack is inside the timed loop, so its cost
        // is spread over those steps.
        if (++steps % 150 == 0) street.restack();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep60BodiesAnd4Cars)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep4CarsOnly(benchmark::State& state) {
    Street street(0, 4);
    for (auto _ : state)
        street.phys.fixedStep(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep4CarsOnly)->Unit(benchmark::kMicrosecond);

// The per-step price of a built-up world: static colliders are checked for moves every step.
void BM_PhysicsStep4CarsAnd2000StaticColliders(benchmark::State& state) {
    Street street(0, 4);
    for (int i = 0; i < 2000; ++i) {
        GameObject* house = createObject("House");
        house->transform().setPosition({float(i % 50) * 8 - 200, 1, float(i / 50) * 8 - 160});
        GameObject* wall = createObject("Wall", &house->transform());
        wall->addComponent<BoxCollider>(Vector3{4, 2, 4});
    }
    // Keeps the first step after adding the 2,000 walls out of the timing.
    street.phys.fixedStep(0.02f);
    for (auto _ : state)
        street.phys.fixedStep(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep4CarsAnd2000StaticColliders)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownOnHeightfield(benchmark::State& state) {
    Street street(60, 0);
    RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        // Sweeps x from -150 to just past 150 so that successive rays meet different ground. Each
        // ray runs from y = 20 to y = -20, while the heights stay between about -4.3 and 0.3.
        x = x > 150 ? -150 : x + 0.37f;
        benchmark::DoNotOptimize(street.phys.raycast({x, 20, 3}, {0, -1, 0}, 40, 1u << 9, hit));
    }
}
BENCHMARK(BM_RaycastDownOnHeightfield);

}  // namespace

BENCHMARK_MAIN();
