#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/world/CubicSpline.h"

namespace game {

/// Builds a ribbon mesh (a river, a path) along a curve through its control objects. The
/// half-width comes from each control object's scale plus MeshWidth, the vertex colours from
/// their CurvePoint colours. While UpdateMesh is on the mesh follows the control objects every
/// frame; with it off the stored mesh is drawn as it is.
class RiverTool : public hv::Component {
public:
    /// One sample of the ribbon: the centre and its left (c1) and right (c2) edge points.
    struct Point {
        hv::Vector3 p;
        hv::Vector3 c1;
        hv::Vector3 c2;
        float scale = 0;
    };

    float Smoothness = 1;  ///< 0 polyline, 1 Bézier; clamped to 0..1 each frame
    int segment = 2;       ///< samples per span; clamped to 1..30 each frame
    float MeshWidth = 1;   ///< added to each control object's size to give the half-width
    bool UpdateMesh = true;
    std::vector<hv::Ref<hv::GameObject>> points;  ///< control objects in order
    std::shared_ptr<hv::Mesh> mesh;
    std::shared_ptr<hv::Material> mat;

    /// Sets up a fresh river object: its name, a renderer, a mesh holder, an empty mesh and a
    /// "Diffuse" material.
    void init();
    /// Name text appended to new rivers' names; empty.
    static std::string getSceneName() { return {}; }

    void start() override;
    void update() override;

    /// Builds the mesh now from the current control objects (what update does while
    /// UpdateMesh is on); false when there is too little to build. Content builders call it
    /// once and then switch UpdateMesh off.
    bool rebuild();

    const std::vector<Point>& builtPoints() const { return pointList_; }
    const std::vector<hv::Vector3>& samples() const { return samples_; }

private:
    bool buildPoints();
    void buildMesh();

    std::optional<CubicSpline> curve_;
    std::vector<hv::Vector3> samples_;
    std::vector<Point> pointList_;
    std::vector<hv::Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<hv::Vector2> uvs_;
    std::vector<hv::Color> colors_;
    std::vector<hv::Color> pointColors_;
};

/// The scene variant of RiverTool; adds nothing.
class IRiverTool : public RiverTool {};

}  // namespace game
