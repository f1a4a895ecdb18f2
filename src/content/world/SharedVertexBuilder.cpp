/*
 * Merges vertices by looking up the exact bits of position, texture coordinate and colour in a
 * hash map. Triangles are then given by the returned indices, and the kept positions let their
 * facing be worked out.
 */
#include "content/world/SharedVertexBuilder.h"

#include <algorithm>
#include <cstring>

namespace content::world {

namespace {

uint32_t bitsOf(float f) {
    // One zero: -0 and +0 are the same point.
    if (f == 0) f = 0;
    uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace

bool SharedVertexBuilder::Key::operator==(const Key& o) const {
    return std::equal(std::begin(bits), std::end(bits), std::begin(o.bits));
}

size_t SharedVertexBuilder::KeyHash::operator()(const Key& k) const {
    size_t h = 1469598103934665603ull;
    for (uint32_t b : k.bits)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

uint32_t SharedVertexBuilder::vertex(const hv::Vector3& position, const hv::Vector3& normal,
                                     hv::Vector2 uv, hv::Color color) {
    const hv::Color32 c = hv::Color32::fromColor(color);
    // Matching is exact: points that differ by a rounding error stay separate vertices.
    const Key key{{bitsOf(position.x), bitsOf(position.y), bitsOf(position.z), bitsOf(uv.x),
                   bitsOf(uv.y),
                   static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
                       static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24}};
    const auto [it, added] = index_.try_emplace(key, 0);
    if (added) {
        builder_.setColor(color);
        it->second = builder_.addVertex(position, normal, uv);
        // Goes in step with addVertex, so that a returned index finds its own position here.
        positions_.push_back(position);
    }
    return it->second;
}

void SharedVertexBuilder::upTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Corners (0,0,0), (1,0,0), (0,0,1) give n.y = -1, so the last two swap; a vertical face, with
    // n.y = 0, keeps its order.
    const hv::Vector3 n =
        hv::Vector3::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (n.y < 0) std::swap(b, c);
    builder_.addTriangle(a, b, c);
}

}  // namespace content::world
