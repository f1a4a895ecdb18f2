#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "platform/traffic/TrafficDriver.h"

namespace traffictest {

/// The least a traffic car does: it takes its driver's commands and moves flat along its
/// heading, turning 150 degrees per second at full steering, gaining 12.5 and losing 10 units
/// per second per second toward its top speed (a fifth of it at full steering, 0 braking).
class TestCar : public hv::Component {
public:
    float maxSpeed = 12;
    float speed = 6;
    float steering = 0, brake = 0;
    int commands = 0;

    void start() override {
        auto* d = gameObject().getComponent<traffic::TrafficDriver>();
        const hv::Ref<TestCar> self(this);
        d->addAIUpdateListener([self](float s, float b, float, bool, float) {
            if (TestCar* c = self.get()) {
                c->steering = s;
                c->brake = b;
                ++c->commands;
            }
        });
        d->addCarSpeedListener([self] {
            const TestCar* c = self.get();
            return c ? c->speed / traffic::kDriverUnit : 0.0f;
        });
    }
    void onEnable() override { speed = 0.5f * maxSpeed; }
    void fixedUpdate() override {
        const float dt = hv::Time::deltaTime();
        hv::Transform& t = transform();
        t.setRotation(t.rotation() * hv::Quaternion::euler(0, 150 * steering * dt, 0));
        const float target =
            brake > 0 ? 0.0f : maxSpeed * std::clamp(1 - std::fabs(2 * steering), 0.2f, 1.0f);
        speed = speed < target ? std::min(target, speed + 12.5f * dt)
                               : std::max(target, speed - 10 * dt);
        hv::Vector3 f = t.forward();
        f.y = 0;
        t.setPosition(t.position() + f.normalized() * (speed * dt));
    }
};

/// Registers the template "test/car": a driver and a TestCar.
inline void registerTestCar(hv::Engine& engine) {
    engine.resources().registerTemplate("test/car", [] {
        hv::GameObject* g = hv::createObject("TestTrafficCar");
        g->tag = "TrafficCar";
        g->addComponent<traffic::TrafficDriver>();
        g->addComponent<TestCar>();
        return g;
    });
}

}  // namespace traffictest
