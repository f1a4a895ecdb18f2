/*
 * Builds flat shapes as closures that return the signed distance from a point to their edge, then
 * paints stacks of them into textures. Basic shapes capture their numbers by value and the
 * combining functions wrap whole shapes, so a result needs nothing else kept alive. Distances
 * become pixels in paintPixels, which samples each layer at each pixel and blends the colours
 * through over.
 */
#include "content/art/Sdf.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace content::sdf {

// Dividing by the resulting alpha keeps the colour straight: an opaque colour at coverage 0.5 over
// clear gets alpha 0.5 but keeps its full red, green and blue. Zero alpha returns before that
// division.
hv::Color over(hv::Color dst, hv::Color src, float coverage) {
    float a = src.a * coverage;
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return hv::Color::clear();
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

Sdf circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ring(float cx, float cy, float r, float halfWidth) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Sdf segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        return std::hypot(px - dx * t, py - dy * t) - halfWidth;
    };
}

Sdf roundedBox(float cx, float cy, float hx, float hy, float r, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return [=](float x, float y) {
        float px = (x - cx) * c + (y - cy) * s;
        float py = -(x - cx) * s + (y - cy) * c;
        // Measures to a box shrunk by r, then takes r off again, which rounds the corners; r must
        // not exceed hx or hy. With hx 10 and r 2, a point 12 along the box's x axis gives qx 4
        // and distance 2.
        float qx = std::abs(px) - hx + r, qy = std::abs(py) - hy + r;
        float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) - r;
    };
}

Sdf polygon(std::vector<hv::Vector2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const hv::Vector2 &a = pts[i], &b = pts[j];
            float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // Each edge crossed by a ray toward +x flips the state, so an odd count means inside.
            // Level edges fail the first test, which keeps b.y - a.y from being zero here.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf triangle(hv::Vector2 a, hv::Vector2 b, hv::Vector2 c) {
    return polygon({a, b, c});
}

Sdf outline(Sdf s, float halfWidth) {
    return
        [s = std::move(s), halfWidth](float x, float y) { return std::abs(s(x, y)) - halfWidth; };
}

Sdf grow(Sdf s, float by) {
    return [s = std::move(s), by](float x, float y) { return s(x, y) - by; };
}

Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) {
        return std::min(a(x, y), b(x, y));
    };
}

Sdf intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) {
        return std::max(a(x, y), b(x, y));
    };
}

std::vector<hv::Vector2> starPoints(int points, float outer, float inner, float cx, float cy) {
    std::vector<hv::Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a =
            hv::mathf::PI / 2 + static_cast<float>(i) * hv::mathf::PI / static_cast<float>(points);
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

std::shared_ptr<hv::Texture> paintPixels(int w, int h, const std::vector<Layer>& layers) {
    auto tex = std::make_shared<hv::Texture>(w, h, hv::Color32{0, 0, 0, 0});
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            hv::Color c = hv::Color::clear();
            for (const Layer& l : layers) {
                // Coverage falls from 1 half a pixel inside the edge to 0 half a pixel outside, so
                // a distance of 0.2 gives 0.3. This holds only for shapes measured in pixels.
                float coverage = std::clamp(0.5f - l.shape(x, y), 0.f, 1.f);
                if (coverage > 0) c = over(c, l.color, coverage);
            }
            tex->setPixel(px, py, c);
        }
    tex->setWrapMode(hv::TextureWrapMode::Clamp);
    tex->setMipmaps(false);
    tex->apply();
    return tex;
}

}  // namespace content::sdf
