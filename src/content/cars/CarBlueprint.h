#pragma once

#include <string>

#include "content/art/CarModel.h"
#include "content/cars/GarageBars.h"
#include "engine/math/Color.h"
#include "platform/vehicle/VehicleTuning.h"

namespace content {

/// Everything that makes one car of the garage look and drive like itself: the model's
/// proportions and colours, its wheels, the vehicle tuning and the garage record's data.
/// Content lists one of these per car; buildPoliceCar turns it into a template.
struct CarBlueprint {
    std::string id = "car1";      ///< CarInfo.ID: the key of its unlock and paint preferences
    std::string name = "Patrol";  ///< CarInfo.Name
    art::CarShape shape;
    hv::Color paint{124.f / 255.f, 0, 0, 1};  ///< CarInfo.defaultColor; the world paints COLORCAR

    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
    float frontAxle = 1.31f;  ///< z of the front wheels' centres
    float rearAxle = -1.31f;  ///< z of the rear wheels' centres
    float track = 1.54f;      ///< distance between the left and right wheels' centres

    float lightBarWidth = 1.1f;  ///< 0: no roof bar (the grille beacons still flash)
    bool siren = true;

    /// Top speed in units per second (51.6 shows as 160 km/h).
    float topSpeed = 51.6f;
    /// Vehicle tuning; the wheel radius and positions come from the fields above (see
    /// buildPoliceCar), the rest is taken as it stands.
    hv::VehicleTuning tuning = policeTuning();

    /// As measured on the test ground with the tuning above; the patrol car's by default.
    DrivingFigures figures{2.95f, 159.2f, 22.3f};
    /// The garage bars, made from the figures.
    GarageBars bars() const { return garageBars(figures); }
    int starToUnlock = 0;
    float price = 0;
    bool canColor = true;

    /// The patrol car's handling: quick off the line, firm on asphalt, stable at full lock.
    static hv::VehicleTuning policeTuning();
};

}  // namespace content
