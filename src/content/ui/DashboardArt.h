#pragma once

#include <memory>

namespace hv {
class Engine;
class Texture;
}  // namespace hv

namespace content {

/// Resource paths of the dashboard's and the map's pictures.
namespace dashart {
inline constexpr const char* kGaugeFrame = "img/jaugeWater";  ///< fuel gauge frame
inline constexpr const char* kGaugeFill = "img/jaugeFill";    ///< fuel gauge fill
inline constexpr const char* kSpeedPlate = "img/speedTxt";    ///< plate of the speed line
inline constexpr const char* kTripPlate = "img/distTxt";      ///< plate of the trip line
inline constexpr const char* kMapCar = "img/mapPlayer";       ///< the car's arrow on the map
inline constexpr const char* kMapMarker = "img/mapLevel";     ///< a mission marker on the map
}  // namespace dashart

/// The dashboard's plates (256 × 50: an icon in the left 76 pixels, the text after it) and
/// the map's marks, drawn in code like the other interface pictures.
struct DashboardArt {
    DashboardArt() = delete;

    /// Fuel gauge: a dark plate with a pump icon and a framed window from x 58 to 245 of 256,
    /// ticks at the quarters over it; the fill shows through the window.
    static std::shared_ptr<hv::Texture> gaugeFrame(int width = 256, int height = 50);
    /// The fill behind the window: red when low, through amber, to green when full, left to
    /// right, as tall as the window.
    static std::shared_ptr<hv::Texture> gaugeFill(int width = 188, int height = 50);
    /// The speed line's plate: a speedometer dial as the icon.
    static std::shared_ptr<hv::Texture> speedPlate(int width = 256, int height = 50);
    /// The trip line's plate: a road running into the distance as the icon.
    static std::shared_ptr<hv::Texture> tripPlate(int width = 256, int height = 50);
    /// The car on the map: a white arrow head with a blue stripe and a dark rim, pointing up.
    static std::shared_ptr<hv::Texture> mapCar(int size = 64);
    /// A mission marker on the map: an amber tile with a dark rim and a light inner line.
    static std::shared_ptr<hv::Texture> mapMarker(int size = 64);
};

/// Registers the pictures under the paths of `dashart`.
void registerDashboardAssets(hv::Engine& engine);

}  // namespace content
