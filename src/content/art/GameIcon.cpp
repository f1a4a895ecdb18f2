/*
 * Keeps the icon as one list of flat shapes and renders it two ways. gameIcon builds the list,
 * paintIcon turns its entries into distance functions and blends them into pixels, and iconSvg
 * writes the same entries as SVG elements. Both renderers walk the list from front to end, so a
 * later entry covers an earlier one. A new Kind needs a case in shapeOf as well as in iconSvg.
 */
#include "content/art/GameIcon.h"

#include <algorithm>
#include <cstdio>

#include "content/art/Sdf.h"

namespace content::art {

namespace {

using Kind = IconShape::Kind;

// Takes half extents: hx 0.47 about cx 0.5 spans 0.03 to 0.97.
IconShape box(float cx, float cy, float hx, float hy, float r, hv::Color c) {
    return {Kind::Box, {cx, cy}, {hx, hy}, r, {}, c};
}
// The radius goes into both halves, but the renderers read half.x.
IconShape circle(float cx, float cy, float r, hv::Color c) {
    return {Kind::Circle, {cx, cy}, {r, r}, 0, {}, c};
}
// The points are absolute icon coordinates; centre and half stay unset and are not read for this
// kind.
IconShape polygon(std::vector<hv::Vector2> pts, hv::Color c) {
    return {Kind::Polygon, {}, {}, 0, std::move(pts), c};
}

// Scales positions and lengths by the same factor, so the distances come out in pixels. The
// one-pixel edge ramp in paintIcon depends on that.
sdf::Sdf shapeOf(const IconShape& s, float scale) {
    switch (s.kind) {
        case Kind::Box:
            return sdf::roundedBox(s.centre.x * scale, s.centre.y * scale, s.half.x * scale,
                                   s.half.y * scale, s.corner * scale);
        case Kind::Circle:
            return sdf::circle(s.centre.x * scale, s.centre.y * scale, s.half.x * scale);
        case Kind::Polygon: {
            std::vector<hv::Vector2> pts;
            for (const hv::Vector2& p : s.points)
                pts.push_back(p * scale);
            return sdf::polygon(std::move(pts));
        }
    }
    return sdf::circle(0, 0, 0);
}

// Clamps and rounds to the nearest step, dropping alpha: navy (0.07, 0.15, 0.33) becomes 18, 38,
// 84 and so #122654.
std::string hex(const hv::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    // Seven characters and the closing zero; the clamp in byte keeps a channel to two digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

}  // namespace

std::vector<IconShape> gameIcon() {
    const hv::Color navy{0.07f, 0.15f, 0.33f, 1}, rim{0.2f, 0.36f, 0.66f, 1};
    const hv::Color gold{0.98f, 0.76f, 0.2f, 1}, goldDark{0.78f, 0.52f, 0.1f, 1};
    const hv::Color white{0.96f, 0.97f, 1, 1}, tyre{0.1f, 0.1f, 0.12f, 1};
    const hv::Color red{0.9f, 0.15f, 0.15f, 1}, blue{0.2f, 0.5f, 1, 1};
    return {
        box(0.5f, 0.5f, 0.47f, 0.47f, 0.14f, rim),
        box(0.5f, 0.5f, 0.43f, 0.43f, 0.11f, navy),
        polygon(sdf::starPoints(6, 0.37f, 0.22f, 0.5f, 0.54f), goldDark),
        polygon(sdf::starPoints(6, 0.33f, 0.19f, 0.5f, 0.54f), gold),
        circle(0.5f, 0.54f, 0.155f, navy),
        // The patrol car, side on.
        polygon({{0.42f, 0.545f}, {0.58f, 0.545f}, {0.545f, 0.61f}, {0.455f, 0.61f}}, white),
        box(0.5f, 0.52f, 0.125f, 0.035f, 0.02f, white),
        polygon({{0.462f, 0.56f}, {0.495f, 0.56f}, {0.495f, 0.598f}, {0.47f, 0.598f}}, navy),
        polygon({{0.505f, 0.56f}, {0.538f, 0.56f}, {0.53f, 0.598f}, {0.505f, 0.598f}}, navy),
        box(0.5f, 0.515f, 0.125f, 0.008f, 0, blue),
        box(0.5f, 0.625f, 0.03f, 0.012f, 0.008f, red),
        circle(0.435f, 0.485f, 0.028f, tyre),
        circle(0.565f, 0.485f, 0.028f, tyre),
        // The beacon's colours along the badge's foot.
        box(0.36f, 0.17f, 0.12f, 0.035f, 0.03f, red),
        box(0.64f, 0.17f, 0.12f, 0.035f, 0.03f, blue),
    };
}

// Samples at pixel centres. Row 0 is y = 0.5, the icon's bottom edge, so no flip is needed here,
// unlike in iconSvg. A size of 0 gives an empty picture; a negative one must not be passed.
std::vector<hv::Color> paintIcon(int size) {
    const float scale = static_cast<float>(size);
    std::vector<sdf::Sdf> shapes;
    const std::vector<IconShape> icon = gameIcon();
    for (const IconShape& s : icon)
        shapes.push_back(shapeOf(s, scale));
    std::vector<hv::Color> pixels(static_cast<size_t>(size) * static_cast<size_t>(size),
                                  hv::Color::clear());
    for (int row = 0; row < size; ++row)
        for (int px = 0; px < size; ++px) {
            const float x = static_cast<float>(px) + 0.5f;
            const float y = static_cast<float>(row) + 0.5f;
            hv::Color c = hv::Color::clear();
            for (size_t i = 0; i < shapes.size(); ++i) {
                // The distance is negative inside: −0.5 or less gives full coverage, 0 on the
                // outline gives half, and 0.5 or more gives none.
                const float coverage = std::clamp(0.5f - shapes[i](x, y), 0.f, 1.f);
                // Index i must mean the same entry in shapes and icon.
                if (coverage > 0) c = sdf::over(c, icon[i].color, coverage);
            }
            pixels[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(px)] =
                c;
        }
    return pixels;
}

std::string iconSvg() {
    // Must agree with the width, height and viewBox written out in the header text below.
    constexpr float kSize = 512;
    auto num = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return std::string(buf);
    };
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
        "viewBox=\"0 0 512 512\">\n";
    for (const IconShape& s : gameIcon()) {
        const std::string fill = " fill=\"" + hex(s.color) + "\"/>\n";
        switch (s.kind) {
            case Kind::Box:
                // SVG measures y downward and places a rect by its top left corner, hence 1 −
                // centre.y − half.y. The red foot bar (centre 0.17, half 0.035) gets y 407.0 and
                // height 35.8.
                svg += "  <rect x=\"" + num((s.centre.x - s.half.x) * kSize) + "\" y=\"" +
                       num((1 - s.centre.y - s.half.y) * kSize) + "\" width=\"" +
                       num(2 * s.half.x * kSize) + "\" height=\"" + num(2 * s.half.y * kSize) +
                       "\" rx=\"" + num(s.corner * kSize) + "\"" + fill;
                break;
            case Kind::Circle:
                svg += "  <circle cx=\"" + num(s.centre.x * kSize) + "\" cy=\"" +
                       num((1 - s.centre.y) * kSize) + "\" r=\"" + num(s.half.x * kSize) + "\"" +
                       fill;
                break;
            case Kind::Polygon: {
                svg += "  <polygon points=\"";
                for (size_t i = 0; i < s.points.size(); ++i)
                    svg += (i ? " " : "") + num(s.points[i].x * kSize) + "," +
                           num((1 - s.points[i].y) * kSize);
                svg += "\"" + fill;
                break;
            }
        }
    }
    return svg + "</svg>\n";
}

}  // namespace content::art
