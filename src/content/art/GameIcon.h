#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace content::art {

/// One flat shape of the game's icon, in unit coordinates (0..1, y up).
struct IconShape {
    enum class Kind { Box, Circle, Polygon };
    Kind kind = Kind::Box;
    hv::Vector2 centre;               ///< Box and Circle
    hv::Vector2 half;                 ///< Box: half size; Circle: half.x is the radius
    float corner = 0;                 ///< Box: corner radius
    std::vector<hv::Vector2> points;  ///< Polygon
    hv::Color color;
};

/// The launcher icon: a gold police star on a navy badge with the patrol car at its heart and
/// the beacon's red and blue beneath, back to front.
std::vector<IconShape> gameIcon();

/// The icon painted at `size` × `size` pixels, rows from the bottom as textures keep them,
/// straight (not premultiplied) RGBA with smooth edges.
std::vector<hv::Color> paintIcon(int size);

/// The same shapes as an SVG document, for the scalable theme icon.
std::string iconSvg();

}  // namespace content::art
