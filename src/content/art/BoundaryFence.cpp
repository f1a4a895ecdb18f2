#include "content/art/BoundaryFence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::art {

namespace {

using hv::Vector3;

constexpr float kPostSide = 0.22f;
constexpr float kPostHeight = 1.15f;
constexpr float kBandLow = 0.55f, kBandHigh = 0.9f;
constexpr float kBandOut = 0.16f;  // the band sits on the outer face of the posts, toward the road

/// One side of the square: from `a` to `b` on the ground plane, `inward` pointing into it.
struct Side {
    Vector3 a, b, inward;
};

void drawPiece(hv::MeshBuilder& mb, const FenceDef& def, const Side& s, float from, float to) {
    ShapeKit kit(mb);
    const Vector3 along = (s.b - s.a).normalized();
    const float length = to - from;
    const int posts = std::max(1, static_cast<int>(std::round(length / def.postSpacing)));
    auto point = [&](float t) {
        Vector3 p = s.a + along * (from + t);
        p.y = def.groundAt(p.x, p.z);
        return p;
    };
    for (int i = 0; i <= posts; ++i) {
        const Vector3 p = point(length * static_cast<float>(i) / static_cast<float>(posts));
        kit.color(palette::kWood)
            .box(p + Vector3{0, kPostHeight * 0.5f - 0.2f, 0},
                 {kPostSide, kPostHeight + 0.4f, kPostSide});
    }
    // The steel band, one panel from post to post, both faces drawn.
    const Vector3 out = s.inward * kBandOut;
    for (int i = 0; i < posts; ++i) {
        const Vector3 p0 = point(length * static_cast<float>(i) / static_cast<float>(posts)) + out;
        const Vector3 p1 =
            point(length * static_cast<float>(i + 1) / static_cast<float>(posts)) + out;
        const Vector3 lo{0, kBandLow, 0}, hi{0, kBandHigh, 0},
            mid{0, (kBandLow + kBandHigh) / 2, 0};
        kit.color(palette::kMetal).quad(p0 + lo, p1 + lo, p1 + mid, p0 + mid, s.inward);
        kit.color(palette::kMetalDark).quad(p0 + mid, p1 + mid, p1 + hi, p0 + hi, s.inward);
        kit.color(palette::kMetalDark).quad(p0 + lo, p1 + lo, p1 + hi, p0 + hi, -s.inward);
    }
}

void addWall(hv::GameObject* parent, const FenceDef& def, const Side& s, float from, float to) {
    const Vector3 along = (s.b - s.a).normalized();
    float lo = INFINITY, hi = -INFINITY;
    // The ground between the samples of a segment rises and falls little at this spacing.
    for (float t = from; t <= to + 0.01f; t += 5) {
        const Vector3 p = s.a + along * t;
        const float y = def.groundAt(p.x, p.z);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    const float bottom = lo - def.wallBelow, top = hi + def.wallAbove;
    Vector3 centre = s.a + along * ((from + to) * 0.5f);
    centre.y = (bottom + top) * 0.5f;
    const float length = to - from + def.thickness;  // overlapping at the joints and corners
    const Vector3 size = std::fabs(along.x) > 0.5f ? Vector3{length, top - bottom, def.thickness}
                                                   : Vector3{def.thickness, top - bottom, length};
    hv::GameObject* wall = hv::createObject("FenceWall", &parent->transform());
    wall->transform().setPosition(centre);
    wall->addComponent<hv::BoxCollider>(size);
    wall->setLayer(def.layer);
}

}  // namespace

hv::GameObject* buildBoundaryFence(const FenceDef& def, std::shared_ptr<hv::Material> material) {
    if (!material) material = std::make_shared<hv::Material>("BoundaryFence");
    hv::GameObject* fence = hv::createObject("BoundaryFence");
    const float h = def.halfSize;
    const Vector3 c{def.centre.x, 0, def.centre.z};
    const Side sides[4] = {
        {c + Vector3{-h, 0, h}, c + Vector3{h, 0, h}, {0, 0, -1}},   // north
        {c + Vector3{h, 0, h}, c + Vector3{h, 0, -h}, {-1, 0, 0}},   // east
        {c + Vector3{h, 0, -h}, c + Vector3{-h, 0, -h}, {0, 0, 1}},  // south
        {c + Vector3{-h, 0, -h}, c + Vector3{-h, 0, h}, {1, 0, 0}},  // west
    };
    int piece = 0;
    for (const Side& s : sides) {
        const float length = 2 * h;
        for (float from = 0; from < length - 0.01f; from += def.segment)
            addWall(fence, def, s, from, std::min(length, from + def.segment));
        for (float from = 0; from < length - 0.01f; from += def.chunk) {
            hv::MeshBuilder mb;
            drawPiece(mb, def, s, from, std::min(length, from + def.chunk));
            hv::GameObject* g =
                hv::createObject("FenceRail" + std::to_string(piece++), &fence->transform());
            g->addComponent<hv::MeshFilter>()->mesh = mb.build("BoundaryFence");
            auto* r = g->addComponent<hv::MeshRenderer>();
            r->setSharedMaterial(material);
            // Beyond the fog's end it would be drawn in the fog's colour, which is the sky's.
            r->cullInFog = true;
        }
    }
    return fence;
}

}  // namespace content::art
