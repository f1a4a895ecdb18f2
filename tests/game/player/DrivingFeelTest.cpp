// How every car of the garage feels under the keyboard: the arrow keys held and released through
// the input's smoothing, the keyboard component and PlayerMove, on the flat test ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/cars/CarList.h"
#include "content/cars/CarSounds.h"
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
    float t100 = -1;     ///< seconds from rest to 100 km/h at full throttle
    float top = 0;       ///< highest km/h
    float coast60 = -1;  ///< seconds from 100 to 60 km/h with the keys released
    float crawl = -1;    ///< seconds from lifting off at 100 to a crawl (10 km/h)
    float tap = 0;       ///< heading change (degrees) after a 0.5 s tap of the right key
};

/// Four seconds of full right lock with the throttle held, from a given speed.
struct Lock {
    float turn = 0;        ///< heading change (degrees)
    float lowestUp = 1;    ///< lowest up.y of the body
    float slip = 0;        ///< largest angle (degrees) between heading and motion
    int wheelsAtEnd = 0;   ///< wheels on the ground when the lock ends
    bool offRoad = false;  ///< the car's sounds heard open ground under it at the end
    float skid = 0;        ///< mean tyre skid (0 rolling .. 1 sliding) over the wheels and time
    float sideways = 0;    ///< mean sideways acceleration (speed × turn rate), units/s²
};

enum class Ground { Road, Grass };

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
/// Where a full lock starts: on the asphalt south of the middle, or near the meadow's west
/// edge, so that the turn to the right has the meadow's width to run in.
constexpr Vector3 kRoadSpot{kCentre.x, kGroundY, kCentre.z - 300};
constexpr Vector3 kGrassSpot{kMeadowWest + 60, kGroundY, kCentre.z - 300};
/// The south end of a straight run over the meadow.
constexpr Vector3 kGrassRunway{kMeadowWest + 100, kGroundY, kRunway.z};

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
        laneX = at.x;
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
    // One frame; a car near the far edge is carried back to the start of its straight, speed
    // and all, so long runs fit on the flat ground.
    void frame() {
        h.step();
        const Vector3 p = body->position();
        if (p.z > kCentre.z + kHalfSize - 80 || std::fabs(p.x - laneX) > 80)
            body->setPosition({laneX, p.y, kRunway.z});
    }
    // Full throttle until the speed stops climbing (at most 45 s); returns the highest km/h.
    float topSpeed() {
        keys(true, false);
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
        return best;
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
        f.top = topSpeed();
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

    // Up to `speed` km/h on the straight, then carried (speed and all) onto the road or the
    // meadow for four seconds of full right lock, throttle held.
    Lock fullLock(int number, Ground ground, float speed) {
        Lock l;
        load(number, kRunway);
        if (HasFatalFailure()) return l;
        EXPECT_GT(accelerateTo(speed, 20), 0) << "never reached " << speed << " km/h";
        const Vector3 spot = ground == Ground::Grass ? kGrassSpot : kRoadSpot;
        body->setPosition({spot.x, body->position().y, spot.z});
        keys(true, true);
        float last = heading();
        const int steps = int(4 / h.frameSeconds());
        for (int i = 0; i < steps; ++i) {
            h.step();
            const float turned = mathf::deltaAngle(last, heading());
            l.turn += turned;
            last = heading();
            l.sideways += kmh() / kKmh * turned * mathf::DEG2RAD / h.frameSeconds() / float(steps);
            for (int w = 0; w < 4; ++w)
                l.skid += vehicle->wheelPose(w).skid / float(4 * steps);
            l.lowestUp = std::min(l.lowestUp, car->transform().up().y);
            const Vector3 v = body->velocity();
            const Vector3 fwd = car->transform().forward();
            if (v.magnitude() > 3)
                l.slip = std::max(l.slip, std::fabs(Vector3::signedAngle(
                                              {fwd.x, 0, fwd.z}, {v.x, 0, v.z}, Vector3::up())));
        }
        l.wheelsAtEnd = vehicle->wheelsTouching();
        if (auto* sounds = car->getComponent<content::CarSounds>()) l.offRoad = sounds->offRoad();
        return l;
    }

    float laneX = kRunway.x;  ///< the straight the car was put on
    GameObject* car = nullptr;
    game::CarPhysics* physics = nullptr;
    VehicleController* vehicle = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(DrivingFeel, EveryCarCoastsTurnsAndKeepsItsPace) {
    for (const Row& row : kCars) {
        SCOPED_TRACE("car " + std::to_string(row.number));
        const Feel f = onTheRoad(row.number);
        const Lock l = fullLock(row.number, Ground::Road, 100);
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
        EXPECT_GT(l.turn, 45);
        EXPECT_GT(l.lowestUp, 0.9f);
        EXPECT_EQ(l.wheelsAtEnd, 4);
        EXPECT_LT(l.slip, 25);
        std::printf(
            "[figures] car%d: 0-100 %.2f s, top %.1f km/h, 100-60 coasting %.2f s, to 10 km/h "
            "%.1f s, tap %.1f deg, full lock 4 s %.0f deg slip %.0f deg lowest up %.2f, bars "
            "%g/%g/%g\n",
            row.number, f.t100, f.top, f.coast60, f.crawl, f.tap, l.turn, l.slip, l.lowestUp,
            spec.bars().acc, spec.bars().speed, spec.bars().hand);
    }
}

TEST_F(DrivingFeel, OnGrassEveryCarIsSlowerAndSlidesInsteadOfTipping) {
    for (const Row& row : kCars) {
        SCOPED_TRACE("car " + std::to_string(row.number));
        load(row.number, kGrassRunway);
        if (HasFatalFailure()) return;
        const float top = topSpeed();
        EXPECT_LT(top, row.top * 0.9f) << "the meadow holds the car back";
        EXPECT_GT(top, row.top * 0.5f) << "but it still drives";
        const Lock road = fullLock(row.number, Ground::Road, 100);
        const Lock grass = fullLock(row.number, Ground::Grass, 100);
        EXPECT_FALSE(road.offRoad);
        EXPECT_TRUE(grass.offRoad) << "the wheels know the grass from the road";
        EXPECT_EQ(grass.wheelsAtEnd, 4);
        EXPECT_GT(grass.lowestUp, 0.9f);
        // The tyres let go sooner on grass: they slide more and hold the car less sideways,
        // yet it still turns and never spins.
        EXPECT_GT(grass.skid, road.skid + 0.03f);
        EXPECT_LT(grass.sideways, road.sideways * 0.85f);
        EXPECT_GT(grass.turn, 45);
        EXPECT_LT(grass.slip, 25);
        std::printf(
            "[figures] car%d on grass: top %.1f km/h (road %.1f), full lock 4 s from 100 km/h "
            "%.0f deg slip %.1f deg skid %.2f side %.1f lowest up %.3f (road %.0f deg slip %.1f "
            "deg "
            "skid %.2f side %.1f)\n",
            row.number, top, row.top, grass.turn, grass.slip, grass.skid, grass.sideways,
            grass.lowestUp, road.turn, road.slip, road.skid, road.sideways);
    }
}

// Below 120 km/h no car rolls over at full lock, on the road or on grass; one laid on its side
// or its roof on the grass is back on its wheels (by itself or by the flip helper) and drives
// off.
TEST_F(DrivingFeel, FullLockBelow120KeepsEveryCarOnItsWheelsAndATippedOneIsRighted) {
    struct Case {
        Ground ground;
        float kmh;
    };
    constexpr Case kLocks[] = {
        {Ground::Road, 60}, {Ground::Road, 119}, {Ground::Grass, 60}, {Ground::Grass, 119}};
    for (const Row& row : kCars) {
        SCOPED_TRACE("car " + std::to_string(row.number));
        for (const Case& c : kLocks) {
            SCOPED_TRACE(std::string(c.ground == Ground::Grass ? "grass " : "road ") +
                         std::to_string(int(c.kmh)));
            const Lock l = fullLock(row.number, c.ground, c.kmh);
            EXPECT_EQ(l.offRoad, c.ground == Ground::Grass) << "the wheels know where they are";
            EXPECT_EQ(l.wheelsAtEnd, 4);
            EXPECT_GT(l.lowestUp, 0.9f);
            EXPECT_LT(l.slip, 25);
        }
        // On its side it falls back onto its wheels or over onto its roof; on the roof it
        // waits for the flip helper. Either way it is driving again within four seconds.
        for (const float roll : {90.f, 180.f}) {
            SCOPED_TRACE("laid at " + std::to_string(int(roll)) + " deg");
            load(row.number, kGrassSpot);
            if (HasFatalFailure()) return;
            body->setPosition(kGrassSpot + Vector3{0, 1.2f, 0});
            body->setRotation(Quaternion::euler(0, 30, roll));
            RunState::setForTests(Step::InGame);
            h.runFor(4);
            EXPECT_GT(car->transform().up().y, 0.95f);
            EXPECT_EQ(vehicle->wheelsTouching(), 4);
            EXPECT_GT(accelerateTo(30, 6), 0) << "and it drives on";
        }
    }
}

}  // namespace
}  // namespace hv::test
