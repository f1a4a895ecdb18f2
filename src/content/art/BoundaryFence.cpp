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

/// The posts of one piece of a side, `spans` of them from `from` to `to`, standing on the ground.
struct PostRow {
    const FenceDef& def;
    const Side& side;
    float from, to;
    int spans;

    PostRow(const FenceDef& d, const Side& s, float f, float t)
        : def(d),
          side(s),
          from(f),
          to(t),
          spans(std::max(1, static_cast<int>(std::round((t - f) / d.postSpacing)))) {}
    Vector3 post(int i) const {
        const Vector3 along = (side.b - side.a).normalized();
        Vector3 p = side.a + along * (from + (to - from) * static_cast<float>(i) /
                                                 static_cast<float>(spans));
        p.y = def.groundAt(p.x, p.z);
        return p;
    }
};

void drawPiece(hv::MeshBuilder& mb, const PostRow& row) {
    ShapeKit kit(mb);
    for (int i = 0; i <= row.spans; ++i)
        kit.color(palette::kWood)
            .box(row.post(i) + Vector3{0, kPostHeight * 0.5f - 0.2f, 0},
                 {kPostSide, kPostHeight + 0.4f, kPostSide});
    // The steel band, one panel from post to post, both faces drawn.
    const Vector3 inward = row.side.inward, out = inward * kBandOut;
    for (int i = 0; i < row.spans; ++i) {
        const Vector3 p0 = row.post(i) + out, p1 = row.post(i + 1) + out;
        const Vector3 lo{0, kBandLow, 0}, hi{0, kBandHigh, 0},
            mid{0, (kBandLow + kBandHigh) / 2, 0};
        kit.color(palette::kMetal).quad(p0 + lo, p1 + lo, p1 + mid, p0 + mid, inward);
        kit.color(palette::kMetalDark).quad(p0 + mid, p1 + mid, p1 + hi, p0 + hi, inward);
        kit.color(palette::kMetalDark).quad(p0 + lo, p1 + lo, p1 + hi, p0 + hi, -inward);
    }
}

/// The piece from far off: the inner faces alone, each post's as one panel and the band's as
/// one strip along the posts whose shade runs from the light lower half to the dark upper one.
void drawFarPiece(hv::MeshBuilder& mb, const PostRow& row) {
    const Vector3 inward = row.side.inward, out = inward * kBandOut;
    ShapeKit kit(mb);
    const Vector3 across = Vector3::cross(Vector3::up(), inward) * (kPostSide * 0.5f);
    for (int i = 0; i <= row.spans; ++i) {
        const Vector3 face = row.post(i) + inward * (kPostSide * 0.5f);
        const Vector3 lo{0, -0.4f, 0}, hi{0, kPostHeight, 0};
        kit.color(palette::kWood)
            .quad(face - across + lo, face - across + hi, face + across + hi, face + across + lo,
                  inward);
    }
    const uint32_t first = static_cast<uint32_t>(mb.vertexCount());
    for (int i = 0; i <= row.spans; ++i) {
        const Vector3 p = row.post(i) + out;
        mb.setColor(palette::kMetal).addVertex(p + Vector3{0, kBandLow, 0}, inward, {0, 0});
        mb.setColor(palette::kMetalDark).addVertex(p + Vector3{0, kBandHigh, 0}, inward, {0, 1});
    }
    // Wound to face inward, whichever way the side runs.
    const Vector3 along = row.post(1) - row.post(0);
    const bool turn = Vector3::dot(Vector3::cross(along, Vector3::up()), inward) < 0;
    for (uint32_t i = 0; i < static_cast<uint32_t>(row.spans); ++i) {
        const uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        if (turn) {
            mb.addTriangle(b0, t1, b1);
            mb.addTriangle(b0, t0, t1);
        } else {
            mb.addTriangle(b0, b1, t1);
            mb.addTriangle(b0, t1, t0);
        }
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

hv::MeshRenderer* drawn(hv::GameObject& g, std::shared_ptr<hv::Mesh> mesh,
                        std::shared_ptr<hv::Material> material) {
    g.addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g.addComponent<hv::MeshRenderer>();
    r->setSharedMaterial(std::move(material));
    // Beyond the fog's end it would be drawn in the fog's colour, which is the sky's.
    r->cullInFog = true;
    return r;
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
            const PostRow row(def, s, from, std::min(length, from + def.chunk));
            hv::MeshBuilder mb;
            drawPiece(mb, row);
            hv::GameObject* g =
                hv::createObject("FenceRail" + std::to_string(piece++), &fence->transform());
            const std::shared_ptr<hv::Mesh> mesh = mb.build("BoundaryFence");
            hv::MeshRenderer* r = drawn(*g, mesh, material);
            if (def.farFrom <= 0) continue;
            hv::MeshBuilder farMb;
            drawFarPiece(farMb, row);
            const std::shared_ptr<hv::Mesh> farMesh = farMb.build("BoundaryFenceFar");
            // Measured to the same box as the full piece, so one of the two shows at a time.
            farMesh->setBounds(mesh->bounds());
            r->lodFar = def.farFrom;
            drawn(*hv::createObject("FenceRailFar", &g->transform()), farMesh, material)->lodNear =
                def.farFrom;
        }
    }
    return fence;
}

}  // namespace content::art
