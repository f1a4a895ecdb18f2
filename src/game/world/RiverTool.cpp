/*
 * Turns control objects into a ribbon in stages: rebuild samples the spline, buildPoints gives the
 * samples edge points and colours, and buildMesh joins them into triangles. The stages pass data
 * through member lists, so their order matters. When a stage has too little data, rebuild stops
 * before buildMesh and the mesh stays as it was. A fresh object needs init first, since rebuild
 * adds no renderer or mesh holder.
 */
#include "game/world/RiverTool.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CurvePoint.h"

namespace game {

namespace {
constexpr int kMaxSegment = 30;

// The slope is zero at 0 and 1, so the width eases in and out of each span; 0.25 gives about
// 0.156.
float smoothWeight(float w) {
    return 3 * w * w - 2 * w * w * w;
}

/// The point `distance` to the side of `a`, across the horizontal direction from a to b;
/// positive distances lie on the left of the travel direction.
hv::Vector3 edgePoint(hv::Vector3 a, hv::Vector3 b, float distance) {
    const hv::Vector3 d = b - a;
    // Height is dropped from the direction, so both edges stay level with the centre. Travel along
    // +z gives (-1, 0, 0).
    const hv::Vector3 u = hv::Vector3{-d.z, 0, d.x}.normalized();
    return a + u * distance;
}

/// Mean of the three local scale factors.
float sizeOf(const hv::GameObject& g) {
    const hv::Vector3 s = g.transform().localScale();
    return (s.x + s.y + s.z) / 3.0f;
}

hv::Color colorOf(const hv::GameObject& g) {
    const CurvePoint* cp = g.getComponent<CurvePoint>();
    return cp ? cp->color : hv::Color::white();
}
}  // namespace

void RiverTool::init() {
    int rivers = 0;
    for (hv::Component* c : hv::Engine::get().world().components())
        if (dynamic_cast<RiverTool*>(c) && !c->isDestroyed()) ++rivers;
    hv::GameObject& obj = gameObject();
    // Set first, because the mesh and material names are built from it.
    obj.name = "River" + std::to_string(rivers) + getSceneName();
    auto* renderer = obj.getComponent<hv::MeshRenderer>();
    if (!renderer) renderer = obj.addComponent<hv::MeshRenderer>();
    auto* filter = obj.getComponent<hv::MeshFilter>();
    if (!filter) filter = obj.addComponent<hv::MeshFilter>();
    mesh = std::make_shared<hv::Mesh>(obj.name + "Mesh");
    mat = std::make_shared<hv::Material>(obj.name + "Mat");
    mat->shader = "Diffuse";
    filter->mesh = mesh;
    renderer->setSharedMaterial(mat);
}

void RiverTool::start() {
    if (UpdateMesh) curve_.emplace(points, segment, Smoothness, true);
}

void RiverTool::update() {
    if (!UpdateMesh) return;
    rebuild();
}

bool RiverTool::rebuild() {
    if (points.size() < 2) return false;
    // Clamped before sampling because buildPoints and buildMesh divide by it.
    segment = std::clamp(segment, 1, kMaxSegment);
    Smoothness = std::clamp(Smoothness, 0.0f, 1.0f);
    // No spline exists yet if this is called before start, or if UpdateMesh was off then.
    if (!curve_) curve_.emplace(points, segment, Smoothness, true);
    curve_->updateSegment(segment);
    curve_->updateSmoothness(Smoothness);
    // Empty entries leave the list here, so indices into points match the spline's control
    // positions in buildPoints.
    curve_->updatePointsByGameobjects(points);

    // The clamp makes both ends exact, and each then computes only the one sample list it needs.
    if (Smoothness == 0)
        samples_ = curve_->GetLinearPoints();
    else if (Smoothness == 1)
        samples_ = curve_->GetCubicPoints();
    else
        samples_ = curve_->GetBazierPoints(Smoothness);
    // Two control objects with segment 1 give only 2 samples, so nothing is built.
    if (samples_.size() < 3) return false;

    if (!buildPoints()) return false;
    buildMesh();
    return true;
}

bool RiverTool::buildPoints() {
    pointList_.clear();
    pointColors_.clear();
    const size_t controls = points.size();
    const size_t last = samples_.size() - 1;
    const int s = segment;

    float halfWidth = sizeOf(*points[0]) + MeshWidth;
    pointList_.push_back({samples_[0], edgePoint(samples_[0], samples_[1], halfWidth),
                          edgePoint(samples_[0], samples_[1], -halfWidth), 0});
    pointColors_.push_back(colorOf(*points[0]));

    // k is the control object that ends the current span and m counts the steps into it. With 3
    // controls and segment 2, j = 1 is halfway to control 1, j = 2 is control 1 and j = 3 is
    // halfway to control 2, which is added after the loop.
    size_t k = 1;
    int m = 0;
    bool complete = true;
    for (size_t j = 1; j < last; ++j) {
        // Keeps points[k] in range if samples outnumber the spans; the closing sample is then left
        // out.
        if (k >= controls) {
            complete = false;
            break;
        }
        hv::Color color;
        if (j % static_cast<size_t>(s) != 0) {
            m += 1;
            const float f = static_cast<float>(m) / s;
            const float w0 = sizeOf(*points[k - 1]);
            const float w1 = sizeOf(*points[k]);
            color = hv::Color::lerp(colorOf(*points[k - 1]), colorOf(*points[k]), f);
            // Sizes 1 and 3 with MeshWidth 1 give 1 + 2 × 0.5 + 1 = 3 halfway.
            halfWidth = w0 + (w1 - w0) * smoothWeight(f) + MeshWidth;
        } else {
            color = colorOf(*points[k]);
            k += 1;
            m = 0;
        }
        const hv::Vector3 a = samples_[j];
        const hv::Vector3 b = samples_[j + 1];
        pointList_.push_back({a, edgePoint(a, b, halfWidth), edgePoint(a, b, -halfWidth), 0});
        pointColors_.push_back(color);
    }
    if (complete) {
        const hv::Vector3 a = samples_[last];
        // The last sample has no successor, so the direction runs backwards. Swapping the width
        // signs below keeps c1 on the left.
        const hv::Vector3 b = samples_[last - 1];
        pointList_.push_back({a, edgePoint(a, b, -halfWidth), edgePoint(a, b, halfWidth), 0});
        pointColors_.push_back(colorOf(*points[controls - 1]));
    }
    return pointList_.size() >= controls;
}

void RiverTool::buildMesh() {
    const size_t count = pointList_.size();
    const float s = static_cast<float>(segment);
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    for (size_t k = 0; k < count; ++k) {
        // Sample k owns vertices 2k and 2k + 1, which the triangle indices rely on.
        vertices_.push_back(pointList_[k].c1);
        vertices_.push_back(pointList_[k].c2);
        // The first coordinate grows by 1 per span: with segment 2, samples 0, 1 and 2 get 0, 0.5
        // and 1.
        uvs_.push_back({static_cast<float>(k) / s, 0});
        uvs_.push_back({static_cast<float>(k) / s, 1});
        colors_.push_back(pointColors_[k]);
        colors_.push_back(pointColors_[k]);
    }
    // Adding to k avoids count - 1, which would wrap for an empty list.
    for (size_t k = 0; k + 1 < count; ++k) {
        const auto i = static_cast<uint32_t>(2 * k);
        // Two triangles fill the gap to the next sample, wound the same way: k = 1 gives (2, 4, 3)
        // and (3, 4, 5).
        triangles_.insert(triangles_.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
    }

    if (!mesh) mesh = std::make_shared<hv::Mesh>(gameObject().name + "Mesh");
    mesh->clear();
    // Vertices and triangles go in first, since bounds and normals are computed from them.
    mesh->setVertices(vertices_);
    mesh->setTriangles(triangles_);
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    mesh->setUVs(uvs_);
    mesh->setColors(colors_);

    if (auto* filter = gameObject().getComponent<hv::MeshFilter>()) filter->mesh = mesh;
    if (auto* renderer = gameObject().getComponent<hv::MeshRenderer>(); renderer && mat)
        renderer->setSharedMaterial(mat);
}

}  // namespace game
