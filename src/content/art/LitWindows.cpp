/*
 * Finds a building's panes by their vertex colour and adds lifted copies of a seeded share to a
 * shared builder. The same model and seed give the same lit panes again.
 */
#include "content/art/LitWindows.h"

#include "content/art/Palette.h"

namespace content::art {

namespace {

/// A small integer hash: neighbouring panes and houses get unrelated answers.
uint32_t mix(uint32_t a, uint32_t b) {
    // Unsigned arithmetic wraps by definition, so overflow is harmless here.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

}  // namespace

bool LitWindows::inhabited(Model m) {
    return isHouse(m) || m == Model::ControlTower;
}

int LitWindows::add(hv::MeshBuilder& into, const hv::Mesh& model, const hv::Matrix4& placement,
                    uint32_t seed) {
    const std::vector<hv::Color32>& colors = model.colors();
    const std::vector<hv::Vector3>& v = model.vertices();
    const std::vector<hv::Vector3>& n = model.normals();
    // Colours and normals are read by vertex index, so a mesh lacking either adds nothing.
    if (colors.size() != v.size() || n.size() != v.size()) return 0;
    const hv::Color32 glass = hv::Color32::fromColor(palette::kWindow);
    // An exact match: glass in a shaded tint would not count.
    auto isGlass = [&](uint32_t i) { return colors[i] == glass; };
    const std::vector<uint32_t>& idx = model.triangles();
    auto glassTriangle = [&](size_t t) {
        return isGlass(idx[t]) && isGlass(idx[t + 1]) && isGlass(idx[t + 2]);
    };
    // The kit lays every pane as two triangles one after the other: a pane is lit whole.
    int lit = 0;
    uint32_t pane = 0;
    into.setTransform(placement).setColor(hv::Color::white());
    for (size_t t = 0; t + 5 < idx.size(); t += 3) {
        if (!glassTriangle(t) || !glassTriangle(t + 3)) continue;
        // pane advances for dark panes too, giving each its own number; remainders 0 to 599 are
        // lit.
        if (static_cast<float>(mix(seed, pane++) % 1000u) < kLitShare * 1000.f) {
            uint32_t out[6];
            for (size_t k = 0; k < 6; ++k) {
                const uint32_t i = idx[t + k];
                out[k] = into.addVertex(v[i] + n[i] * kLift, n[i], {});
            }
            into.addTriangle(out[0], out[1], out[2]);
            into.addTriangle(out[3], out[4], out[5]);
            ++lit;
        }
        // With the loop's own step this skips six indices, so pairs never overlap.
        t += 3;  // the pane's second triangle
    }
    // The builder is shared, so the placement must not leak into later additions.
    into.setTransform(hv::Matrix4::identity());
    return lit;
}

}  // namespace content::art
