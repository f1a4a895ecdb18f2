#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content::art {

/// The civilian cars of the roads.
enum class TrafficModel { Saloon, Hatchback, Van, Pickup, Lorry };
inline constexpr int kTrafficModelCount = 5;

/// One civilian car: its body (slots of CarBodySlot: paint, detail, glass, headlights, tail
/// lights apart so that they can light up), its wheel and where the wheels go, its footprint
/// and how it drives. Car frame: x right, y up, z forward, origin on the ground under the
/// middle of the wheelbase.
struct TrafficCarArt {
    const char* name = "";
    std::shared_ptr<hv::Mesh> body;
    std::shared_ptr<hv::Mesh> wheel;
    /// The whole car beyond kWheelDetailDistance, body and wheels in one (see FarCarParts):
    /// what wears the paint (white), the rest in its colours, and the lamps lit for the night.
    std::shared_ptr<hv::Mesh> farPaint, farTrim, farLamps;
    float wheelRadius = 0.32f;
    float track = 1.5f;  ///< between the left and right wheels' centres
    float frontAxle = 1.3f, rearAxle = -1.3f;
    float length = 4.4f, width = 1.8f, height = 1.45f;
    float maxSpeed = 13;  ///< top speed, units per second
    float mass = 1200;

    /// Where the wheels' centres are, in the order front left, front right, rear left, rear
    /// right.
    std::array<hv::Vector3, 4> wheelCentres() const;
};

/// Within this distance (at level-of-detail bias 1) a traffic car is drawn in full: its body
/// and its turning wheels; beyond, where a wheel is a few pixels across, as one far mesh.
inline constexpr float kWheelDetailDistance = 150;

/// The model's art; every call builds new meshes (call once per template).
TrafficCarArt trafficCarArt(TrafficModel model);

/// The model's name ("Saloon", ...) and the path of its car template ("traffic/Saloon").
const char* trafficModelName(TrafficModel model);
std::string trafficTemplatePath(TrafficModel model);
/// The template paths in the order the traffic's pool takes them: the common cars come round
/// most often.
std::vector<std::string> trafficCarTemplates();

/// Paints the traffic wears, picked per car.
inline constexpr hv::Color kTrafficPaints[] = {
    {0.72f, 0.1f, 0.1f, 1},   {0.12f, 0.28f, 0.62f, 1}, {0.86f, 0.86f, 0.84f, 1},
    {0.14f, 0.14f, 0.15f, 1}, {0.2f, 0.48f, 0.26f, 1},  {0.86f, 0.68f, 0.16f, 1},
    {0.5f, 0.52f, 0.55f, 1},  {0.45f, 0.22f, 0.12f, 1}, {0.36f, 0.6f, 0.78f, 1},
    {0.95f, 0.95f, 0.95f, 1},
};

}  // namespace content::art
