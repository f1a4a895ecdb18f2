#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// Headless world at one physics step (0.02 s) per frame with ground on layer 9 and a car.
class VehicleTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;
    static constexpr float kTopSpeed = 51.6f;

    Harness h{kDt};
    PhysicsWorld& phys = PhysicsWorld::install(h.engine());

    void TearDown() override { h.engine().world().clear(); }

    GameObject* flatGround() {
        GameObject* g = createObject("Ground");
        g->setLayer(9);
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>(Vector3{6000, 1, 6000});
        return g;
    }
    /// Heightfield of `size` centred on the origin; `bump` sets the height of its waves.
    GameObject* bumpyGround(float size, float bump, float wavelength) {
        auto field = std::make_shared<Heightfield>();
        const int n = int(size / 1.f) + 1;
        field->samplesX = field->samplesZ = n;
        field->sizeX = field->sizeZ = size;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                field->heights.push_back(bump * std::sin(float(z) * 6.2832f / wavelength) *
                                         std::cos(float(x) * 6.2832f / (wavelength * 1.7f)));
        GameObject* g = createObject("Terrain");
        g->setLayer(9);
        g->transform().setPosition({-size / 2, 0, -size / 2});
        g->addComponent<TerrainCollider>(field);
        return g;
    }
    /// Flat open ground (a terrain grid of 10-unit cells) of `size` centred on the origin.
    GameObject* openGround(float size) {
        auto field = std::make_shared<Heightfield>();
        field->samplesX = field->samplesZ = int(size / 10.f) + 1;
        field->sizeX = field->sizeZ = size;
        field->heights.assign(size_t(field->samplesX * field->samplesZ), 0.f);
        GameObject* g = createObject("Meadow");
        g->setLayer(9);
        g->transform().setPosition({-size / 2, 0, -size / 2});
        g->addComponent<TerrainCollider>(field);
        return g;
    }
    VehicleController* car(const Vector3& at = {0, 0.5f, 0}, float yaw = 0) {
        GameObject* c = createObject("Car");
        c->setLayer(8);
        c->transform().setPosition(at);
        c->transform().setRotation(Quaternion::euler(0, yaw, 0));
        c->addComponent<Rigidbody>();
        c->addComponent<BoxCollider>(Vector3{1.8f, 0.7f, 4.2f}, Vector3{0, 0.8f, 0});
        auto* v = c->addComponent<VehicleController>();
        v->maxSpeed = kTopSpeed;
        return v;
    }
    /// Runs until `done` or `seconds` pass; returns the time taken (or -1).
    template <class Fn>
    float runUntil(float seconds, Fn&& done) {
        const int steps = int(seconds / kDt);
        for (int i = 0; i < steps; ++i) {
            h.step();
            if (done()) return float(i + 1) * kDt;
        }
        return -1;
    }
    static bool upright(const VehicleController& v) { return v.transform().up().y > 0.7f; }
};

}  // namespace hv::test
