/*
 * Holds the garage's nine cars as data and registers templates for them. The car functions start
 * from a default blueprint, which is the patrol car, and change what differs; a field they leave
 * alone keeps the patrol value. The list is built once, and its order gives the car numbers used
 * in the resource paths. Registration keeps pointers into that list, and the templates build a
 * driving car or a showcase model from them. Changing a tuning means measuring the figures again,
 * because they are typed in and not computed.
 */
#include "content/cars/CarList.h"

#include "content/cars/CarContent.h"
#include "content/cars/CarShowcase.h"
#include "content/cars/PoliceCar.h"

namespace content {

namespace {

// Speeds in world units per second; the game shows km/h as units per second × 3.1.
constexpr float kmh(float v) {
    // The inverse of the display rule: kmh(140) gives about 45.2 units per second, which shows as
    // 140 again.
    return v / 3.1f;
}

// Each car's figures as measured on the flat test ground (0-80 km/h, top speed, grip at full
// lock around 60 km/h); the garage's bars are made from them by one rule (garageBars). The
// garage tests drive every car again and check the figures, and so the bars, still hold.

CarBlueprint patrol() {
    // The id stays "car1" and the handling stays the default; just the display name is replaced.
    CarBlueprint c = patrolCarBlueprint();
    c.name = "巡逻警车";
    return c;
}

CarBlueprint suv() {
    CarBlueprint c;
    c.id = "car2";
    c.name = "越野警车";
    art::CarShape& s = c.shape;
    s.length = 4.7f;
    s.width = 1.9f;
    s.bodyBottom = 0.55f;
    s.beltLine = 1.12f;
    s.bonnetDrop = 0.1f;
    s.cabinRear = -2.1f;
    s.cabinFront = 0.9f;
    s.roofRear = -2.05f;
    s.roofFront = 0.2f;
    s.roofHeight = 1.86f;
    s.cabinTaper = 0.06f;
    s.stripeLow = 0.78f;
    s.stripeHigh = 0.9f;
    s.stripeAccent = {0.95f, 0.75f, 0.1f, 1};
    c.paint = {0.1f, 0.14f, 0.32f, 1};
    c.wheelRadius = 0.42f;
    c.wheelWidth = 0.28f;
    c.frontAxle = 1.45f;
    c.rearAxle = -1.45f;
    c.track = 1.64f;
    c.lightBarWidth = 1.2f;
    c.topSpeed = kmh(140);
    // This refers to a tuning already filled by policeTuning, so a line left out means the patrol
    // car's value, not zero.
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1900;
    t.engineForce = 14500;
    t.torqueFalloff = 0.5f;
    t.brakeForce = 38000;
    t.maxSteerAngle = 32;
    t.highSpeedSteerAngle = 4.5f;
    t.wheelFriction = 2.0f;
    t.rollInfluence = 0.12f;
    // carTuningFor raises the wheel mounts by the same rest length, so longer springs give more
    // travel but do not lift the settled body.
    t.suspensionRestLength = 0.45f;
    t.centerOfMass = {0, 0.6f, 0.1f};
    // In order: seconds from 0 to 80 km/h, top speed in km/h, and grip. The measured 139.3 lies
    // just under the limit of 140.
    c.figures = {3.62f, 139.3f, 17.6f};
    return c;
}

CarBlueprint sports() {
    CarBlueprint c;
    c.id = "car3";
    c.name = "跑车警车";
    art::CarShape& s = c.shape;
    s.length = 4.5f;
    s.width = 1.9f;
    s.bodyBottom = 0.3f;
    s.beltLine = 0.74f;
    s.bonnetDrop = 0.14f;
    s.cabinRear = -1.3f;
    s.cabinFront = 0.55f;
    s.roofRear = -0.85f;
    s.roofFront = -0.05f;
    s.roofHeight = 1.15f;
    s.cabinTaper = 0.16f;
    s.stripeLow = 0.5f;
    s.stripeHigh = 0.6f;
    s.stripe = {0.1f, 0.25f, 0.75f, 1};
    s.stripeAccent = {0.95f, 0.95f, 0.95f, 1};
    c.paint = {0.92f, 0.92f, 0.95f, 1};
    c.wheelRadius = 0.33f;
    c.wheelWidth = 0.27f;
    c.frontAxle = 1.4f;
    c.rearAxle = -1.3f;
    c.track = 1.62f;
    c.lightBarWidth = 0.9f;
    c.topSpeed = kmh(190);
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1150;
    // Force over mass goes with the sprint time: 14000 / 1150 is about 12.2 and gives 2.2 s, while
    // the suv's 14500 / 1900 is about 7.6 and gives 3.62 s.
    t.engineForce = 14000;
    t.torqueFalloff = 0.4f;
    t.brakeForce = 32000;
    t.maxSteerAngle = 33;
    t.highSpeedSteerAngle = 6.2f;
    t.wheelFriction = 2.8f;
    t.rollInfluence = 0.05f;
    t.centerOfMass = {0, 0.35f, 0.05f};
    c.figures = {2.2f, 189.1f, 23.7f};
    return c;
}

CarBlueprint pickup() {
    CarBlueprint c;
    c.id = "car4";
    c.name = "警用皮卡";
    art::CarShape& s = c.shape;
    s.length = 5.1f;
    s.width = 1.86f;
    s.bodyBottom = 0.55f;
    s.beltLine = 1.05f;
    s.bonnetDrop = 0.12f;
    // The cabin ends at z -0.35 while the body runs back to -2.55, half the length, which leaves
    // about 2.2 units of low deck behind it.
    s.cabinRear = -0.35f;
    s.cabinFront = 1.1f;
    s.roofRear = -0.3f;
    s.roofFront = 0.55f;
    s.roofHeight = 1.78f;
    s.cabinTaper = 0.06f;
    s.stripeLow = 0.75f;
    s.stripeHigh = 0.87f;
    s.stripeAccent = {0.95f, 0.75f, 0.1f, 1};
    c.paint = {0.14f, 0.32f, 0.18f, 1};
    c.wheelRadius = 0.4f;
    c.wheelWidth = 0.27f;
    c.frontAxle = 1.65f;
    c.rearAxle = -1.55f;
    c.track = 1.62f;
    c.lightBarWidth = 1.1f;
    c.topSpeed = kmh(150);
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1750;
    t.engineForce = 13000;
    t.torqueFalloff = 0.5f;
    t.brakeForce = 36000;
    t.maxSteerAngle = 32;
    t.highSpeedSteerAngle = 5.5f;
    t.wheelFriction = 2.15f;
    t.rollInfluence = 0.11f;
    // The mass sits 0.2 ahead of the midpoint between the axles, which is (1.65 - 1.55) / 2 =
    // 0.05.
    t.centerOfMass = {0, 0.58f, 0.25f};
    c.figures = {3.68f, 149.3f, 18.3f};
    return c;
}

CarBlueprint coupe() {
    CarBlueprint c;
    c.id = "car5";
    c.name = "警用轿跑";
    art::CarShape& s = c.shape;
    s.length = 4.6f;
    s.width = 1.82f;
    s.bodyBottom = 0.36f;
    s.beltLine = 0.84f;
    s.bonnetDrop = 0.18f;
    s.cabinRear = -1.55f;
    s.cabinFront = 0.75f;
    s.roofRear = -0.95f;
    s.roofFront = 0.15f;
    s.roofHeight = 1.3f;
    s.cabinTaper = 0.14f;
    s.stripeLow = 0.55f;
    s.stripeHigh = 0.66f;
    s.stripe = {0.12f, 0.12f, 0.14f, 1};
    s.stripeAccent = {0.85f, 0.1f, 0.1f, 1};
    c.paint = {0.7f, 0.72f, 0.76f, 1};
    c.wheelRadius = 0.34f;
    c.wheelWidth = 0.25f;
    c.frontAxle = 1.38f;
    c.rearAxle = -1.36f;
    c.track = 1.58f;
    c.lightBarWidth = 1.0f;
    c.topSpeed = kmh(175);
    // No brake force is set below, so the patrol car's value applies; rally and golden do the
    // same.
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1200;
    t.engineForce = 13500;
    t.torqueFalloff = 0.42f;
    t.maxSteerAngle = 34;
    t.highSpeedSteerAngle = 6.0f;
    t.wheelFriction = 2.65f;
    t.rollInfluence = 0.06f;
    t.centerOfMass = {0, 0.38f, 0.08f};
    c.figures = {2.38f, 174.2f, 22.9f};
    // A count above 0 makes this a star car; its price stays 0.
    c.starToUnlock = 10;
    return c;
}

CarBlueprint interceptor() {
    CarBlueprint c;
    c.id = "car6";
    c.name = "超级拦截者";
    art::CarShape& s = c.shape;
    s.length = 4.6f;
    s.width = 2.0f;
    s.bodyBottom = 0.27f;
    s.beltLine = 0.66f;
    s.bonnetDrop = 0.1f;
    s.cabinRear = -1.2f;
    s.cabinFront = 0.6f;
    s.roofRear = -0.7f;
    s.roofFront = 0.05f;
    s.roofHeight = 1.05f;
    s.cabinTaper = 0.2f;
    s.stripeLow = 0.42f;
    s.stripeHigh = 0.52f;
    s.stripeAccent = {0.95f, 0.75f, 0.1f, 1};
    c.paint = {0.1f, 0.3f, 0.85f, 1};
    c.wheelRadius = 0.35f;
    c.wheelWidth = 0.3f;
    c.frontAxle = 1.42f;
    c.rearAxle = -1.38f;
    c.track = 1.72f;
    c.lightBarWidth = 0;  // grille beacons only: a roof bar would spoil the line
    // About 71 units per second, the highest limit in the list.
    c.topSpeed = kmh(220);
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1300;
    t.engineForce = 19000;
    t.torqueFalloff = 0.38f;
    t.brakeForce = 36000;
    t.maxSteerAngle = 32;
    t.highSpeedSteerAngle = 6.6f;
    t.wheelFriction = 2.95f;
    t.rollInfluence = 0.04f;
    t.centerOfMass = {0, 0.32f, 0};
    c.figures = {1.82f, 218.9f, 23.9f};
    c.starToUnlock = 25;
    return c;
}

CarBlueprint van() {
    CarBlueprint c;
    c.id = "car7";
    c.name = "警用面包车";
    art::CarShape& s = c.shape;
    s.length = 5.0f;
    s.width = 1.95f;
    s.bodyBottom = 0.5f;
    s.beltLine = 1.1f;
    s.bonnetDrop = 0.25f;
    s.cabinRear = -2.2f;
    s.cabinFront = 1.55f;
    // The roof ends 0.02 behind the cabin's foot, so the tail stands almost upright.
    s.roofRear = -2.22f;
    s.roofFront = 1.2f;
    s.roofHeight = 1.98f;
    s.cabinTaper = 0.04f;
    s.stripeLow = 0.72f;
    s.stripeHigh = 0.86f;
    c.paint = {0.93f, 0.93f, 0.9f, 1};
    c.wheelRadius = 0.38f;
    c.wheelWidth = 0.26f;
    c.frontAxle = 1.7f;
    c.rearAxle = -1.6f;
    c.track = 1.7f;
    c.lightBarWidth = 1.3f;
    c.topSpeed = kmh(130);
    hv::VehicleTuning& t = c.tuning;
    t.mass = 2200;
    t.engineForce = 14500;
    t.torqueFalloff = 0.55f;
    t.brakeForce = 40000;
    t.maxSteerAngle = 30;
    t.highSpeedSteerAngle = 4.6f;
    t.wheelFriction = 1.85f;
    t.rollInfluence = 0.14f;
    t.centerOfMass = {0, 0.7f, 0.1f};
    c.figures = {4.25f, 129.4f, 15.5f};
    // A price other than 0 marks the car as unlocked by video; it is not an amount to pay.
    c.price = 1;
    return c;
}

CarBlueprint rally() {
    CarBlueprint c;
    c.id = "car8";
    c.name = "拉力警车";
    art::CarShape& s = c.shape;
    s.length = 4.1f;
    s.width = 1.8f;
    s.bodyBottom = 0.48f;
    s.beltLine = 0.95f;
    s.bonnetDrop = 0.15f;
    s.cabinRear = -1.85f;
    s.cabinFront = 0.85f;
    s.roofRear = -1.7f;
    s.roofFront = 0.15f;
    s.roofHeight = 1.5f;
    s.cabinTaper = 0.1f;
    s.stripeLow = 0.65f;
    s.stripeHigh = 0.77f;
    s.stripe = {0.1f, 0.1f, 0.12f, 1};
    c.paint = {0.95f, 0.72f, 0.1f, 1};
    c.wheelRadius = 0.36f;
    c.wheelWidth = 0.26f;
    c.frontAxle = 1.25f;
    c.rearAxle = -1.25f;
    c.track = 1.58f;
    c.lightBarWidth = 1.0f;
    c.topSpeed = kmh(170);
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1100;
    t.engineForce = 14200;
    t.torqueFalloff = 0.45f;
    t.maxSteerAngle = 38;
    t.highSpeedSteerAngle = 6.1f;
    // The highest wheel friction set in this list, and with it the highest grip figure, 26.8.
    t.wheelFriction = 3.6f;
    t.rollInfluence = 0.07f;
    t.centerOfMass = {0, 0.42f, 0.05f};
    c.figures = {2.1f, 169.2f, 26.8f};
    c.starToUnlock = 40;
    return c;
}

CarBlueprint golden() {
    CarBlueprint c;
    // Stars and price stay 0, as for the cars owned from the start, so those two fields do not
    // show that this car has to be earned.
    c.id = "car9";
    c.name = "金色警车";
    art::CarShape& s = c.shape;
    s.length = 4.8f;
    s.width = 1.84f;
    s.bodyBottom = 0.4f;
    s.beltLine = 0.9f;
    s.bonnetDrop = 0.14f;
    s.cabinRear = -1.65f;
    s.cabinFront = 0.95f;
    s.roofRear = -1.2f;
    s.roofFront = 0.25f;
    s.roofHeight = 1.4f;
    s.cabinTaper = 0.14f;
    s.stripeLow = 0.58f;
    s.stripeHigh = 0.7f;
    s.stripe = {0.08f, 0.08f, 0.08f, 1};
    s.stripeAccent = {0.95f, 0.95f, 0.9f, 1};
    s.trim = {0.2f, 0.16f, 0.08f, 1};
    c.paint = {0.86f, 0.66f, 0.2f, 1};
    c.wheelRadius = 0.35f;
    c.wheelWidth = 0.26f;
    c.frontAxle = 1.45f;
    c.rearAxle = -1.4f;
    c.track = 1.58f;
    c.lightBarWidth = 1.1f;
    c.topSpeed = kmh(205);
    hv::VehicleTuning& t = c.tuning;
    t.mass = 1250;
    t.engineForce = 16500;
    t.torqueFalloff = 0.4f;
    t.maxSteerAngle = 34;
    t.highSpeedSteerAngle = 6.3f;
    t.wheelFriction = 2.9f;
    t.rollInfluence = 0.05f;
    t.centerOfMass = {0, 0.4f, 0.05f};
    c.figures = {2.02f, 204, 23.5f};
    // The rating reward: its gold is the prize, so it keeps it.
    c.canColor = false;
    return c;
}

}  // namespace

const std::vector<CarBlueprint>& garageCars() {
    // Built on the first call and never changed afterwards, so pointers to its elements stay valid
    // while the program runs. The ids are written by hand: index 8 is car number 9 with id "car9",
    // and moving an entry would change its paths but not its id.
    static const std::vector<CarBlueprint> kCars = {
        patrol(), suv(), sports(), pickup(), coupe(), interceptor(), van(), rally(), golden()};
    return kCars;
}

std::string carPath(int number) {
    return "car/Car" + std::to_string(number);
}

std::string carModelPath(int number) {
    return "carModel/Car" + std::to_string(number);
}

void registerCarList(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    const std::vector<CarBlueprint>& cars = garageCars();
    for (size_t i = 0; i < cars.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // The lambdas copy this pointer and use it after the function has returned, so it has to
        // point into the static list and not into a local copy.
        const CarBlueprint* spec = &cars[i];
        // registerCars registers "car/Car1" from patrolCarBlueprint, so the first entry gets a
        // showcase model alone here. For i = 1 the suv becomes "car/Car2" and "carModel/Car2".
        if (number > 1)
            res.registerTemplate(carPath(number), [spec] { return buildPoliceCar(*spec); });
        res.registerTemplate(carModelPath(number), [spec] { return buildCarModel(*spec); });
    }
}

}  // namespace content
