#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace hv {

/// What a camera does to its viewport before drawing.
enum class CameraClearFlags {
    Skybox,      ///< sky gradient of RenderSettings (top and horizon colours), depth cleared
    SolidColor,  ///< backgroundColor, depth cleared
    DepthOnly,   ///< keeps the colour of cameras drawn before, depth cleared
    Nothing,     ///< clears nothing
};

/// Lighting path of a camera: per-pixel forward lighting, or cheaper per-vertex lighting.
enum class RenderingPath { Forward, VertexLit };

/// A view of the world. Cameras draw in ascending `depth` (ties in the order they were
/// enabled) into their viewport `rect`, or into `targetTexture` when set.
///
/// Matrices (column vectors, column-major Matrix4, OpenGL clip conventions):
///
///   view V = S · R⁻¹ · T(−p), with p the camera's world position, R its world rotation
///   (scale ignored) and S = diag(1, 1, −1, 1).
///     R⁻¹ · T(−p) takes a world point into the camera's own left-handed frame (x right, y up,
///     z forward); S mirrors z, giving GL's right-handed eye space that looks down −z, so +X
///     still shows on the right. det V = −1: front faces stay clockwise on screen, so use
///     glFrontFace(GL_CW) (see Mesh.h).
///
///   perspective P = | f/a  0   0            0          |   f = 1 / tan(fieldOfView / 2)
///                   | 0    f   0            0          |   a = aspect()
///                   | 0    0   (F+N)/(N−F)  2FN/(N−F)  |   N, F = near and far clip planes
///                   | 0    0   −1           0          |
///   orthographic P = Matrix4::orthographic(−s·a, s·a, −s, s, N, F), s = orthographicSize.
///
///   Clip → screen: x_px = pixelRect.x + (ndc.x + 1) / 2 · pixelRect.width, likewise y; screen
///   pixels have their origin at the bottom-left, y up. worldToScreenPoint's z is the depth in
///   world units along the camera's forward axis (negative behind the camera).
class Camera : public Component {
public:
    float fieldOfView = 60;      ///< vertical, degrees
    float nearClipPlane = 0.3f;  ///< world units
    float farClipPlane = 1000;   ///< world units
    bool orthographic = false;
    float orthographicSize = 5;  ///< half the view height in world units
    Rect rect{0, 0, 1, 1};       ///< viewport in normalised screen units, origin bottom-left
    float depth = 0;             ///< draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = 0xffffffffu;  ///< bit n set: objects on layer n are drawn
    bool flareLayer = true;              ///< lens flares are drawn by this camera
    RenderingPath renderingPath = RenderingPath::Forward;
    /// Draw into this texture instead of the screen (its size replaces the screen's); the
    /// renderer copies the frame into its pixels and applies them.
    std::shared_ptr<Texture> targetTexture;

    /// Pixel size of the surface the camera draws on (target texture or screen).
    Vector2 surfaceSize() const;
    /// Viewport in pixels (rect clamped to the surface), origin bottom-left.
    Rect pixelRect() const;
    /// Viewport size in whole pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width / height of the viewport (1 for an empty one).
    float aspect() const;
    /// True when objects on `layer` (0–31) are drawn by this camera.
    bool seesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    /// V of the class comment.
    Matrix4 worldToCameraMatrix() const;
    /// P of the class comment.
    Matrix4 projectionMatrix() const;
    /// P · V.
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// World point → (pixel x, pixel y, depth). Behind the camera x and y are mirrored through
    /// the centre (as a projection does) and z < 0.
    Vector3 worldToScreenPoint(Vector3 world) const;
    /// World point → (viewport x, viewport y in 0..1 over the camera's rect, depth).
    Vector3 worldToViewportPoint(Vector3 world) const;
    /// (pixel x, pixel y, depth in world units) → world point.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    /// (viewport x, viewport y, depth) → world point.
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    /// Pixels to viewport units of this camera's rect and back (z kept).
    Vector3 screenToViewportPoint(Vector3 screen) const;
    Vector3 viewportToScreenPoint(Vector3 viewport) const;
    /// Ray from the near plane through a pixel (x, y; z ignored), direction unit length.
    Ray screenPointToRay(Vector3 screen) const;
    /// As screenPointToRay, from viewport coordinates.
    Ray viewportPointToRay(Vector3 viewport) const;

    /// The first active, enabled camera tagged "MainCamera", else the first active, enabled
    /// camera, else nullptr. Do not keep the pointer across frames (use Ref<Camera>).
    static Camera* main();
    /// Active, enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras();

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    int registrySlot_ = -1;
};

}  // namespace hv
