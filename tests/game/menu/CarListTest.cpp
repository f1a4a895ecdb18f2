// The garage's car list: the records, the driving and showcase templates of every car, and the
// bars checked against the cars themselves on the test ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "content/cars/CarContent.h"
#include "content/cars/CarList.h"
#include "content/cars/GarageBars.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/player/CarInfo.h"
#include "game/player/CarPhysics.h"
#include "game/player/PlayerMove.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

namespace game::test {
namespace {

using content::CarBlueprint;
using content::garageCars;

// At this scale 80 km/h is about 25.8 units per second and 60 km/h about 19.4.
constexpr float kKmh = 3.1f;  // displayed km/h per unit per second

// The limit for stored car numbers and the list itself are kept in two places. Adding a car means
// changing both, or this check fails.
TEST(CarList, StoredCarNumbersAreReadToTheLengthOfTheList) {
    EXPECT_EQ(content::garageCars().size(), static_cast<size_t>(game::PrefKeys::carCount));
}

TEST(CarList, NineCarsWithTheirUnlockRules) {
    const std::vector<CarBlueprint>& cars = garageCars();
    // Ends the test on a shorter list, since cars[8] is read further down without another check.
    ASSERT_GE(cars.size(), 9u);
    std::set<std::string> names;
    int starCars = 0, videoCars = 0;
    std::set<int> costs;
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarBlueprint& c = cars[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.id, "car" + std::to_string(i + 1)) << "the id follows the car number";
        EXPECT_TRUE(names.insert(c.name).second) << "names are distinct";
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(c.paint, cars[j].paint) << cars[j].id;
        for (float bar : {c.bars().acc, c.bars().speed, c.bars().hand}) {
            EXPECT_GE(bar, 0);
            EXPECT_LE(bar, 100);
        }
        if (i < 4) {
            EXPECT_EQ(c.starToUnlock, 0) << "cars 1 to 4 are always owned";
            EXPECT_EQ(c.price, 0);
        }
        // Stars are looked at before the price, so a car with both counts as a star car. Cars with
        // neither, such as the first four and car 9, are counted in neither group.
        if (c.starToUnlock != 0) {
            ++starCars;
            costs.insert(c.starToUnlock);
        } else if (c.price != 0) {
            ++videoCars;
        }
    }
    EXPECT_GE(starCars, 2);
    // These two star costs must exist; other costs may be added freely.
    EXPECT_TRUE(costs.count(10) && costs.count(25));
    EXPECT_GE(videoCars, 1);
    const CarBlueprint& reward = cars[8];
    EXPECT_EQ(reward.id, "car9");
    EXPECT_EQ(reward.starToUnlock, 0) << "only the rating reward unlocks it";
    EXPECT_EQ(reward.price, 0);
    EXPECT_EQ(cars[0].shape.length, content::patrolCarBlueprint().shape.length)
        << "car 1 is the patrol car";
}

class CarTemplates : public hv::test::GameTest {
protected:
    // Collects the runtime type of each component on the root object, not on its children. A
    // multiset ignores their order but still notices when a component is there twice or missing
    // once.
    static std::multiset<std::string> componentTypes(const hv::GameObject& root) {
        std::multiset<std::string> out;
        for (const auto& c : root.components())
            out.insert(std::type_index(typeid(*c)).name());
        return out;
    }
};

// Car 1 serves as the pattern for the others. A component added to its template therefore has to
// be added to each car's template, or the comparison fails for the first one without it.
TEST_F(CarTemplates, EveryDrivingCarCarriesAllThePlayerCarsComponents) {
    hv::GameObject* patrol = hv::instantiate("car/Car1");
    ASSERT_NE(patrol, nullptr);
    const auto expected = componentTypes(*patrol);
    const std::vector<CarBlueprint>& cars = garageCars();
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cars[i].id);
        // Paths count from 1 while the list counts from 0, hence the added one.
        hv::GameObject* car = hv::instantiate(content::carPath(static_cast<int>(i) + 1));
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(componentTypes(*car), expected);
        EXPECT_EQ(car->tag, "Player");
        EXPECT_EQ(car->layer(), 8);
        auto* vehicle = car->getComponent<hv::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_FLOAT_EQ(vehicle->maxSpeed, cars[i].topSpeed);
        EXPECT_FLOAT_EQ(vehicle->tuning.mass, cars[i].tuning.mass);
        EXPECT_NE(car->transform().find("TopWater"), nullptr);
        hv::destroy(car);
    }
}

// The showcase model has to repeat the record's values in its CarInfo, and must hold no body,
// vehicle or player component anywhere in its tree, so that it cannot drive.
TEST_F(CarTemplates, ShowcaseModelsCarryTheRecordAndNothingThatDrives) {
    const std::vector<CarBlueprint>& cars = garageCars();
    std::vector<hv::Vector3> sizes;
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarBlueprint& spec = cars[i];
        SCOPED_TRACE(spec.id);
        hv::GameObject* model = hv::instantiate(content::carModelPath(static_cast<int>(i) + 1));
        ASSERT_NE(model, nullptr);
        auto* info = model->getComponent<CarInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ID, spec.id);
        EXPECT_EQ(info->Name, spec.name);
        EXPECT_EQ(info->Acc100, spec.bars().acc);
        EXPECT_EQ(info->Speed100, spec.bars().speed);
        EXPECT_EQ(info->Hand100, spec.bars().hand);
        EXPECT_EQ(info->defaultColor, spec.paint);
        EXPECT_EQ(info->canColor, spec.canColor);
        EXPECT_EQ(info->StarToUnlock, spec.starToUnlock);
        EXPECT_EQ(info->Price, spec.price);

        // The paint material is the one the body draws with, so painting it shows.
        hv::Transform* body = model->transform().find("Body");
        ASSERT_NE(body, nullptr);
        auto* renderer = body->gameObject().getComponent<hv::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(info->MainTexture, nullptr);
        // Compares the material objects themselves. An equal-looking copy would not do, because
        // painting the copy would leave the visible body unchanged.
        EXPECT_EQ(renderer->sharedMaterial(), info->MainTexture);

        EXPECT_TRUE(model->getComponentsInChildren<hv::Rigidbody>(true).empty());
        EXPECT_TRUE(model->getComponentsInChildren<hv::VehicleController>(true).empty());
        EXPECT_TRUE(model->getComponentsInChildren<CarPhysics>(true).empty());
        EXPECT_TRUE(model->getComponentsInChildren<PlayerMove>(true).empty());
        // The size is copied out before the model is destroyed. One entry is added per car, in
        // list order, so the indices below fit both lists.
        sizes.push_back(body->gameObject().getComponent<hv::MeshFilter>()->mesh->bounds().size());
        hv::destroy(model);
    }
    // Every body has its own proportions.
    for (size_t i = 0; i < sizes.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            // Two bodies count as different if at least one dimension differs by more than 0.05.
            // Lengths of 4.50 and 4.53 with equal width and height would fail.
            const hv::Vector3 d = sizes[i] - sizes[j];
            EXPECT_GT(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 0.05f)
                << cars[i].id << " and " << cars[j].id << " look alike";
        }
}

/// How a car does on the flat test ground at full throttle.
struct DragRun {
    // The negative start value means that 80 km/h was never reached; the caller tests for it
    // before using the time.
    float t80 = -1;  ///< seconds from rest to 80 km/h
    float top = 0;   ///< highest forward speed, units per second
    float grip = 0;  ///< sideways acceleration at full lock around 60 km/h, units/s²
};

class CarFigures : public hv::test::GameTest {
protected:
    // Measures one car in three stages: full throttle from rest, braking to about 60 km/h, then a
    // steady circle at full lock. The car number must be set before the scene is loaded, since the
    // scene provides the car. The checks here are EXPECT, as GoogleTest allows ASSERT only in
    // functions returning void; a missing car therefore returns the empty result by hand.
    DragRun drive(int number) {
        Config::CAR = number;
        EXPECT_TRUE(engine().loadSceneNow("TestGround"));
        hv::GameObject* car = hv::GameObject::find("Player");
        EXPECT_NE(car, nullptr);
        if (!car) return {};
        auto* vehicle = car->getComponent<hv::VehicleController>();
        h.runFor(1.5f);  // settled on its wheels
        DragRun run;
        float t = 0;
        while (t < 40) {
            vehicle->motorInput = 1;
            vehicle->brakeInput = 0;
            h.step();
            t += h.frameSeconds();
            const float v = vehicle->speed();
            run.top = std::max(run.top, v);
            // Taken on the first frame at or above 80 km/h and not changed afterwards, so the time
            // is exact to one frame.
            if (run.t80 < 0 && v * kKmh >= 80) run.t80 = t;
            // Stops once the car is within half a percent of its limit and the time to 80 is
            // known: with a limit of 60, at 59.7. A car that misses either goal runs for the full
            // 40 seconds, and the caller's checks then judge the result.
            if (run.top >= vehicle->maxSpeed * 0.995f && run.t80 > 0) break;
        }
        // Down to about 60 km/h, then round at full lock holding that speed: the sideways
        // acceleration the tyres hold is speed × turn rate.
        const float target = 60 / kKmh;
        // The frame limit ends the loop even if the car fails to slow down.
        for (int i = 0; i < 600 && vehicle->speed() > target; ++i) {
            vehicle->motorInput = 0;
            vehicle->brakeInput = 1;
            h.step();
        }
        float turned = 0, speedSum = 0, last = car->transform().eulerAngles().y;
        int samples = 0;
        for (int i = 0; i < 480; ++i) {
            vehicle->brakeInput = 0;
            vehicle->steerInput = 1;
            // Switching the throttle on below the target and off above it keeps the speed close to
            // 60 km/h despite the drag of the turn.
            vehicle->motorInput = vehicle->speed() < target ? 1.f : 0.f;
            h.step();
            const float heading = car->transform().eulerAngles().y;
            if (i >= 240) {  // the last four seconds, once the circle has settled
                // Adds up the signed turn of each frame. The shortest angle is used because the
                // heading wraps round: from 359 to 1 degree counts as 2, not as -358.
                turned += hv::mathf::deltaAngle(last, heading);
                speedSum += vehicle->speed();
                ++samples;
            }
            // Updated in the settling frames as well, so the first sample covers a single frame's
            // turn and not the whole first half.
            last = heading;
        }
        const float seconds = static_cast<float>(samples) * h.frameSeconds();
        // Mean speed times turn rate in radians per second. At 19.4 units per second and 60
        // degrees per second, which is 1.047 radians, the grip is about 20.3.
        run.grip =
            (speedSum / static_cast<float>(samples)) * (turned * hv::mathf::DEG2RAD / seconds);
        return run;
    }
};

// Each car is driven once and compared with its own record, then the cars are compared with each
// other. Changing a car's tuning can therefore require new stored figures; the printed line gives
// the measured values to take over.
TEST_F(CarFigures, BarsAreMadeFromWhatEachCarDoesOnTheTestGround) {
    const std::vector<CarBlueprint>& cars = garageCars();
    std::vector<DragRun> runs;
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarBlueprint& spec = cars[i];
        SCOPED_TRACE(spec.id);
        const DragRun r = drive(static_cast<int>(i) + 1);
        runs.push_back(r);
        const content::DrivingFigures measured{r.t80, r.top * kKmh, r.grip};
        const content::GarageBars stored = spec.bars(), now = content::garageBars(measured);
        std::printf(
            "[figures] %s %s: 0-80 km/h %.2f s, top %.1f km/h, grip %.1f: bars %g/%g/%g (stored "
            "%g/%g/%g)\n",
            spec.id.c_str(), spec.name.c_str(), r.t80, measured.topKmh, r.grip, now.acc, now.speed,
            now.hand, stored.acc, stored.speed, stored.hand);
        // Stops the whole test, because the comparisons below would make no sense with the -1 of a
        // car that never got there.
        ASSERT_GT(r.t80, 0) << "never reached 80 km/h";
        EXPECT_NEAR(r.top, spec.topSpeed, spec.topSpeed * 0.03f) << "reaches its top speed";
        // The stored figures are the car's own: a change of its tuning is measured again.
        EXPECT_NEAR(measured.t80, spec.figures.t80, 0.04f * spec.figures.t80);
        EXPECT_NEAR(measured.topKmh, spec.figures.topKmh, 0.02f * spec.figures.topKmh);
        EXPECT_NEAR(measured.grip, spec.figures.grip, 0.05f * spec.figures.grip);
        // A difference of up to three points is accepted, so small changes in the measurement do
        // not fail the test.
        EXPECT_NEAR(now.acc, stored.acc, 3);
        EXPECT_NEAR(now.speed, stored.speed, 3);
        EXPECT_NEAR(now.hand, stored.hand, 3);
    }
    // A higher bar means a quicker, faster or grippier car: every pair whose bars differ
    // clearly agrees with the road.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = 0; j < runs.size(); ++j) {
            // The pairs are visited in both orders, so checking one direction is enough, and a car
            // paired with itself never passes the margin. Bars of 61 and 56 are compared, 60 and
            // 56 are too close. For acceleration the higher bar must go with the shorter time.
            const content::GarageBars a = cars[i].bars(), b = cars[j].bars();
            const std::string pair = cars[i].id + " vs " + cars[j].id;
            if (a.acc >= b.acc + 5) {
                EXPECT_LT(runs[i].t80, runs[j].t80) << pair;
            }
            if (a.speed >= b.speed + 5) {
                EXPECT_GT(runs[i].top, runs[j].top) << pair;
            }
            if (a.hand >= b.hand + 5) {
                EXPECT_GT(runs[i].grip, runs[j].grip) << pair;
            }
        }
}

// One rule for every bar: better figures never give a lower bar, and the bars stay whole
// numbers from 0 to 100 whatever is measured.
TEST(GarageBars, BetterFiguresFillTheBarsWithinZeroToHundred) {
    using content::DrivingFigures;
    const DrivingFigures slow{4.2f, 130, 15}, quick{2.0f, 210, 25};
    const content::GarageBars s = content::garageBars(slow), q = content::garageBars(quick);
    EXPECT_GT(q.acc, s.acc);
    EXPECT_GT(q.speed, s.speed);
    EXPECT_GT(q.hand, s.hand);
    // Comparisons with NaN are false, so a NaN bar would fail the range checks below. The
    // conversion has to turn such figures into ordinary numbers.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const DrivingFigures& f : {DrivingFigures{0.5f, 400, 60}, DrivingFigures{20, 10, 0},
                                    DrivingFigures{nan, nan, nan}, slow, quick}) {
        const content::GarageBars b = content::garageBars(f);
        for (float bar : {b.acc, b.speed, b.hand}) {
            EXPECT_GE(bar, 0);
            EXPECT_LE(bar, 100);
            EXPECT_EQ(bar, std::round(bar));
        }
    }
    // Figures beyond either end must reach the end of the bar exactly: half a second to 80 km/h
    // fills it, and a top speed of 10 km/h leaves it empty.
    EXPECT_EQ(content::garageBars({0.5f, 400, 60}).acc, 100);
    EXPECT_EQ(content::garageBars({20, 10, 0}).speed, 0);
}

}  // namespace
}  // namespace game::test
