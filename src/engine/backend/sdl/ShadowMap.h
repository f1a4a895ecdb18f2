#pragma once

#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace hv {

class Camera;
class GpuCache;
class Light;
class MeshRenderer;
class RenderSystem;

/// The sun's real-time shadows: a depth picture of the shadow casters seen from the sun,
/// covering QualitySettings::shadowDistance around the camera, that the mesh shader compares
/// against (one filtered tap, or four spread ones for soft edges). Needs a current GL context
/// throughout.
class ShadowMap {
public:
    /// Texels along each side of the depth picture: 4 cm at the default 20 m shadow distance,
    /// and a quarter of the fill of 2048 on a software rasteriser.
    static constexpr int kSize = 1024;
    /// Texels between a soft edge's taps and its centre: about 16 cm of penumbra at 20 m.
    static constexpr float kSoftSpread = 1.5f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Builds the depth shader and target; false when they cannot be made.
    bool init();
    /// Draws the casters for `camera` when the sun casts shadows and the quality allows them;
    /// returns whether a shadow picture is in use for this camera. Leaves the frame's
    /// framebuffer `restore` bound with an unknown viewport.
    bool render(RenderSystem& rs, const Camera& camera, GpuCache& cache, unsigned restore);
    /// World point to shadow-picture coordinates (x, y, depth all in 0..1).
    const Matrix4& shadowMatrix() const { return shadowMatrix_; }
    /// GL name of the depth texture (a shadow sampler).
    unsigned texture() const { return depth_; }
    /// Distance from the camera where shadows have faded out.
    float distance() const { return distance_; }
    /// Casters drawn for the last camera.
    int casters() const { return casters_; }

private:
    GlProgram program_;
    unsigned fbo_ = 0, depth_ = 0;
    Matrix4 shadowMatrix_;
    float distance_ = 0;
    int casters_ = 0;
    std::vector<MeshRenderer*> casterList_;  // kept between frames: no allocation per frame
};

}  // namespace hv
