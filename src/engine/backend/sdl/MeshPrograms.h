#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace hv {

/// Switches of the mesh shader. Each combination in use is a program of its own: a software
/// rasteriser runs both sides of every branch for all pixels, so a switch tested at run time
/// costs its work everywhere, used or not.
namespace mesh_feature {
constexpr unsigned kLit = 1u << 0;          ///< sun and ambient light, else drawn as it is
constexpr unsigned kNormals = 1u << 1;      ///< lit by its normals, else as if facing the sun
constexpr unsigned kShadows = 1u << 2;      ///< darkened in the sun's shadow picture
constexpr unsigned kSoftShadows = 1u << 3;  ///< four spread taps of the picture instead of one
constexpr unsigned kFogLinear = 1u << 4;    ///< the fog modes take two bits
constexpr unsigned kFogExp = 2u << 4;
constexpr unsigned kFogExp2 = 3u << 4;
constexpr unsigned kFogMask = 3u << 4;
constexpr unsigned kLocalLights = 1u << 6;  ///< point and spot lights near the camera
constexpr unsigned kCutout = 1u << 7;       ///< pixels below the alpha cutoff are dropped
constexpr unsigned kDistort = 1u << 8;      ///< water: a wobbling noise layer and a scrolled one
constexpr unsigned kTextured = 1u << 9;     ///< a main texture, else the colours alone
constexpr unsigned kWorldUv = 1u << 10;     ///< the texture laid over the world's x and z
constexpr unsigned kCount = 1u << 11;       ///< combinations
}  // namespace mesh_feature

/// The values one camera's meshes share: set once a camera, handed to each program on its
/// first use for that camera.
struct MeshFrame {
    static constexpr int kMaxLights = 8;
    Matrix4 viewProjection;
    Vector3 sunDirection{0, -1, 0};
    Color sunColor = Color::black();
    Color ambient = Color::black();
    Vector3 eye;
    Color fogColor = Color::black();
    float fogStart = 0, fogEnd = 0, fogDensity = 0;
    Matrix4 shadowMatrix;
    float shadowDistance = 0, shadowSpread = 0;
    int lightCount = 0;
    float lightPosition[4 * kMaxLights] = {};
    float lightColor[4 * kMaxLights] = {};
    float lightDirection[4 * kMaxLights] = {};
};

/// A linked mesh program with the locations of what changes per draw.
struct MeshProgram {
    GlProgram program;
    uint64_t frame = 0;  // the MeshFrame serial last handed to it
    int model = -1, normalMatrix = -1, color = -1, uvScaleOffset = -1, cutoff = -1, emission = -1,
        distortUv = -1, distortStrength = -1, layerOffset = -1;
};

/// The mesh programs by switch combination, each built on first use. Needs a current GL
/// context throughout, the destructor included.
class MeshPrograms {
public:
    /// The GLSL of combination `features` for `stage` (true: the fragment shader).
    static std::string source(unsigned features, bool fragment);

    /// Builds the plainest combination: false when the mesh shader does not build here.
    bool init();
    /// Makes the program of `features` current, with `frame` (whose serial is `serial`) in
    /// its uniforms; nullptr when it does not build (logged once).
    MeshProgram* use(unsigned features, const MeshFrame& frame, uint64_t serial);
    /// Programs built so far.
    int built() const { return built_; }

private:
    std::array<std::unique_ptr<MeshProgram>, mesh_feature::kCount> programs_{};
    std::array<bool, mesh_feature::kCount> failed_{};
    int built_ = 0;
    MeshProgram* build(unsigned features);
};

}  // namespace hv
