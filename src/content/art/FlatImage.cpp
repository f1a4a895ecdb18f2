/*
 * Draws a mesh into a small square picture on the processor, seen straight on along +z without
 * perspective. The framing taken from the mesh's bounds sets the scale. Each triangle then gets
 * one lit colour and is filled pixel by pixel against a depth buffer. Pixels that no triangle
 * covers stay transparent, and the framing is returned with the texture.
 */
#include "content/art/FlatImage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/world/CreateBB.h"

namespace content::art {

namespace {

// Points toward the light: left, above and on the viewer's side, since the viewer looks along +z.
const hv::Vector3 kLightFrom = hv::Vector3{-0.45f, 0.75f, -0.5f}.normalized();

}  // namespace

FlatImage FlatImage::of(const hv::Mesh& mesh, int size) {
    FlatImage out;
    size = std::max(1, size);
    auto tex = std::make_shared<hv::Texture>(size, size, hv::Color32{0, 0, 0, 0});
    out.texture = tex;
    const game::CreateBB::Framing f = game::CreateBB::frame(mesh.bounds());
    out.centreX = f.position.x;
    out.centreY = f.position.y;
    out.halfSize = f.halfHeight;
    // A mesh with no extent would make the scale below divide by zero, so the caller gets the
    // blank, transparent texture instead.
    if (f.halfHeight <= 0) return out;

    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    const auto& idx = mesh.triangles();
    // Pixels per mesh unit: a size of 128 and a half height of 2 give 32, and the framing's centre
    // lands on pixel coordinate 64. Rows count upward with y, while z stays in mesh units for the
    // depth test.
    const float scale = static_cast<float>(size) / (2 * f.halfHeight);
    auto toPixel = [&](hv::Vector3 p) {
        return hv::Vector3{(p.x - f.position.x) * scale + size * 0.5f,
                           (p.y - f.position.y) * scale + size * 0.5f, p.z};
    };
    // Nearer is smaller z: the view looks along +z.
    std::vector<float> depth(static_cast<size_t>(size) * static_cast<size_t>(size),
                             std::numeric_limits<float>::max());
    std::vector<hv::Color32> px(depth.size(), hv::Color32{0, 0, 0, 0});
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const uint32_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
        const hv::Vector3 a = toPixel(v[i0]), b = toPixel(v[i1]), d = toPixel(v[i2]);
        // Twice the signed area, its sign set by the winding. Triangles seen edge-on come out near
        // zero and are skipped, as the weights below divide by it.
        const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        if (std::fabs(area) < 1e-8f) continue;
        // One colour a face: the mean of its corners, lit by its mean normal.
        hv::Color col = hv::Color::white();
        if (c.size() == v.size())
            col = (c[i0].toColor() + c[i1].toColor() + c[i2].toColor()) * (1.f / 3);
        // The geometric normal depends on the winding and serves only when the mesh lacks one
        // normal per vertex.
        hv::Vector3 normal = hv::Vector3::cross(v[i1] - v[i0], v[i2] - v[i0]).normalized();
        if (n.size() == v.size()) normal = (n[i0] + n[i1] + n[i2]).normalized();
        // Runs from 0.55 facing away from the light to 1.1 facing it, hence the clamp to 1 below.
        // A face turned straight to the viewer gets about 0.82.
        const float light = 0.55f + 0.55f * std::max(0.f, hv::Vector3::dot(normal, kLightFrom));
        const hv::Color32 shade =
            hv::Color32::fromColor({std::min(1.f, col.r * light), std::min(1.f, col.g * light),
                                    std::min(1.f, col.b * light), 1});
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Pixel centres inside the triangle, whichever way it winds.
                const float sx = static_cast<float>(x) + 0.5f, sy = static_cast<float>(y) + 0.5f;
                // Dividing by the signed area makes all three weights positive inside for either
                // winding, so back faces are drawn too. Zero counts as inside, which leaves no
                // cracks along shared edges.
                const float w0 = ((b.x - sx) * (d.y - sy) - (b.y - sy) * (d.x - sx)) / area;
                const float w1 = ((d.x - sx) * (a.y - sy) - (d.y - sy) * (a.x - sx)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * d.z;
                const size_t k =
                    static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
                // On equal depth the triangle drawn first keeps the pixel.
                if (z >= depth[k]) continue;
                depth[k] = z;
                px[k] = shade;
            }
    }
    tex->setPixels32(std::move(px));
    tex->setWrapMode(hv::TextureWrapMode::Clamp);
    return out;
}

}  // namespace content::art
