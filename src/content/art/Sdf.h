#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace hv {
class Texture;
}

namespace content::sdf {

/// A 2D shape as a signed distance: negative inside, positive outside, in whatever units the
/// painter uses (pixels or 0..1). The GUI art is drawn from stacks of these.
using Sdf = std::function<float(float, float)>;

/// One shape of a picture with its colour; pictures paint layers back to front.
struct Layer {
    Sdf shape;
    hv::Color color;
};

Sdf circle(float cx, float cy, float r);
/// A circle's rim, `halfWidth` to each side of radius r.
Sdf ring(float cx, float cy, float r, float halfWidth);
/// A thick line from a to b with round ends.
Sdf segment(float ax, float ay, float bx, float by, float halfWidth);
/// A box of half size (hx, hy) with corner radius r, turned by `angle` radians.
Sdf roundedBox(float cx, float cy, float hx, float hy, float r, float angle = 0);
/// A filled polygon (any winding, may be concave).
Sdf polygon(std::vector<hv::Vector2> pts);
Sdf triangle(hv::Vector2 a, hv::Vector2 b, hv::Vector2 c);
/// The outline of `s`, `halfWidth` to each side of its edge.
Sdf outline(Sdf s, float halfWidth);
Sdf grow(Sdf s, float by);
Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
/// `src` laid over `dst` (straight, not premultiplied) where it covers `coverage` (0..1) of
/// the pixel.
hv::Color over(hv::Color dst, hv::Color src, float coverage);
/// A `w` × `h` picture of `layers` painted back to front, shapes in pixels from the
/// bottom-left corner, edges smoothed over one pixel; transparent around the shapes, clamped,
/// no mipmaps.
std::shared_ptr<hv::Texture> paintPixels(int w, int h, const std::vector<Layer>& layers);
/// Corner points of a star with `points` tips, the first tip straight up.
std::vector<hv::Vector2> starPoints(int points, float outer, float inner, float cx, float cy);

}  // namespace content::sdf
