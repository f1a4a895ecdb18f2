// How every car of the garage feels under the keyboard: the arrow keys held and released through
// the input's smoothing, the keyboard component and PlayerMove, on the flat test ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/cars/CarList.h"
#include "content/cars/TestGround.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RunState.h"
#include "game/player/CarPhysics.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerTestKit.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;
using namespace content::testground;

constexpr float kKmh = 3.1f;  // displayed km/h per unit per second

/// One car's figures, as the note and the table below read them.
struct Feel {
    float t100 = -1;      ///< seconds from rest to 100 km/h at full throttle
    float top = 0;        ///< highest km/h
    float coast60 = -1;   ///< seconds from 100 to 60 km/h with the keys released
    float crawl = -1;     ///< seconds from lifting off at 100 to a crawl (10 km/h)
    float tap = 0;        ///< heading change (degrees) after a 0.5 s tap of the right key
    float lockTurn = 0;   ///< heading change (degrees) in 4 s at full lock from 100 km/h
    float lowestUp = 1;   ///< lowest up.y of the body during that full lock
    float slip = 0;       ///< largest angle (degrees) between heading and motion during it
    int wheelsAtEnd = 0;  ///< wheels on the ground when the lock ends
};

/// Per car: the acceleration and top speed the cars had before their coasting and steering
/// were tuned; both must hold within 5 %.
struct Row {
    int number;
    float t100, top;
};
constexpr Row kCars[] = {
    {1, 3.98f, 159.4f}, {2, 4.40f, 139.7f}, {3, 2.47f, 189.3f},
    {4, 4.47f, 149.5f}, {5, 2.72f, 174.4f}, {6, 1.95f, 219.3f},
    {7, 5.32f, 129.7f}, {8, 2.35f, 169.5f}, {9, 2.22f, 204.3f},
};

/// The start of the long straight: the south edge of the ground, facing north.
constexpr Vector3 kRunway{kCentre.x, kGroundY, kCentre.z - kHalfSize + 40};

class DrivingFeel : public GameTest {
protected:
    void load(int number, Vector3 at) {
        Config::CAR = number;
        ASSERT_TRUE(engine().loadSceneNow("TestGround"));
        car = GameObject::find("Player");
        ASSERT_NE(car, nullptr);
        physics = car->getComponent<game::CarPhysics>();
        vehicle = car->getComponent<VehicleController>();
        body = car->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        body->setPosition(at + Vector3{0, 0.3f, 0});
        body->setRotation(Quaternion::identity());
        h.runFor(1.5f);  // settled on its wheels
        car->getComponent<game::PlayerMove>()->StartMe();
        RunState::setForTests(Step::InGameButNotReady);
    }
    void keys(bool throttle, bool right) {
        auto& raw = engine().input().raw();
        raw.keys[static_cast<size_t>(Key::Up)] = throttle;
        raw.keys[static_cast<size_t>(Key::Right)] = right;
    }
    float kmh() const { return physics->Speed * kKmh; }
    float heading() const { return car->transform().eulerAngles().y; }
    // One frame; a car near the far edge is carried back to the start of the straight, speed
    // and all, so long runs fit on the flat ground.
    void frame() {
        h.step();
        const Vector3 p = body->position();
        if (p.z > kCentre.z + kHalfSize - 80 || std::fabs(p.x - kCentre.x) > kHalfSize - 80)
            body->setPosition({kCentre.x, p.y, kRunway.z});
    }
    // Full throttle until `kmh` (at most `seconds`); returns the time taken or -1.
    float accelerateTo(float target, float seconds) {
        keys(true, false);
        for (float t = 0; t < seconds; t += h.frameSeconds()) {
            frame();
            if (kmh() >= target) return t + h.frameSeconds();
        }
        return -1;
    }

    Feel onTheRoad(int number) {
        Feel f;
        load(number, kRunway);
        if (HasFatalFailure()) return f;
        f.t100 = accelerateTo(100, 15);
        // On to the top speed: full throttle until it stops climbing.
        float best = 0, since = 0;
        for (float t = 0; t < 45 && since < 2; t += h.frameSeconds()) {
            frame();
            if (kmh() > best + 0.05f) {
                best = kmh();
                since = 0;
            } else {
                since += h.frameSeconds();
            }
        }
        f.top = best;
        // Lift off: the clock starts as the car rolls through 100 km/h.
        keys(false, false);
        for (int i = 0; i < int(60 / h.frameSeconds()) && kmh() > 100; ++i)
            frame();
        for (float t = 0; t < 40 && f.crawl < 0; t += h.frameSeconds()) {
            frame();
            if (f.coast60 < 0 && kmh() <= 60) f.coast60 = t;
            if (kmh() <= 10) f.crawl = t;
        }

        // A short tap of the right key at 100 km/h, throttle held; the heading settles after.
        load(number, kRunway);
        if (HasFatalFailure()) return f;
        accelerateTo(100, 15);
        keys(true, true);
        float turned = 0, last = heading();
        for (int i = 0; i < int(2.5f / h.frameSeconds()); ++i) {
            if (i == int(0.5f / h.frameSeconds())) keys(true, false);
            frame();
            turned += mathf::deltaAngle(last, heading());
            last = heading();
        }
        f.tap = turned;
        return f;
    }

    void fullLock(int number, Vector3 at, Feel& f) {
        load(number, at);
        if (HasFatalFailure()) return;
        accelerateTo(100, 15);
        keys(true, true);
        float last = heading();
        for (int i = 0; i < int(4 / h.frameSeconds()); ++i) {
            h.step();
            f.lockTurn += mathf::deltaAngle(last, heading());
            last = heading();
            f.lowestUp = std::min(f.lowestUp, car->transform().up().y);
            const Vector3 v = body->velocity();
            const Vector3 fwd = car->transform().forward();
            if (v.magnitude() > 3)
                f.slip = std::max(f.slip, std::fabs(Vector3::signedAngle(
                                              {fwd.x, 0, fwd.z}, {v.x, 0, v.z}, Vector3::up())));
        }
        f.wheelsAtEnd = vehicle->wheelsTouching();
    }

    GameObject* car = nullptr;
    game::CarPhysics* physics = nullptr;
    VehicleController* vehicle = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(DrivingFeel, EveryCarCoastsTurnsAndKeepsItsPace) {
    for (const Row& row : kCars) {
        SCOPED_TRACE("car " + std::to_string(row.number));
        Feel f = onTheRoad(row.number);
        fullLock(row.number, {kCentre.x, kGroundY, kCentre.z - 300}, f);
        const content::CarBlueprint& spec = content::garageCars()[size_t(row.number - 1)];
        // Under power the car is what it was.
        EXPECT_NEAR(f.t100, row.t100, row.t100 * 0.05f);
        EXPECT_NEAR(f.top, row.top, row.top * 0.05f);
        // Off the throttle it slows clearly, then rolls out.
        EXPECT_GE(f.coast60, 5);
        EXPECT_LE(f.coast60, 8);
        EXPECT_GT(f.crawl, f.coast60);
        EXPECT_LE(f.crawl, 22);
        // A tap changes lane; it does not leave the road.
        EXPECT_GE(f.tap, 8);
        EXPECT_LE(f.tap, 20);
        // Held at full lock the car turns on its wheels and does not spin.
        EXPECT_GT(f.lockTurn, 45);
        EXPECT_GT(f.lowestUp, 0.9f);
        EXPECT_EQ(f.wheelsAtEnd, 4);
        EXPECT_LT(f.slip, 25);
        std::printf(
            "[figures] car%d: 0-100 %.2f s, top %.1f km/h, 100-60 coasting %.2f s, to 10 km/h "
            "%.1f s, tap %.1f deg, full lock 4 s %.0f deg slip %.0f deg lowest up %.2f, bars "
            "%g/%g/%g\n",
            row.number, f.t100, f.top, f.coast60, f.crawl, f.tap, f.lockTurn, f.slip, f.lowestUp,
            spec.acc100, spec.speed100, spec.hand100);
    }
}

}  // namespace
}  // namespace hv::test
