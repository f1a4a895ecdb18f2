/*
 * Maps points between world, viewport and screen space, builds the view and projection matrices,
 * and looks up cameras. The projection and the point conversions take their aspect ratio from the
 * clamped pixel viewport, so they agree on shape. Screen conversions go through viewport
 * coordinates, and rays are built from unprojected points. Enabling a camera registers it with the
 * render system, whose list the lookups read; without one they scan the world.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace hv {

Vector2 Camera::surfaceSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    const ScreenState& s = Engine::get().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect Camera::pixelRect() const {
    const Vector2 size = surfaceSize();
    // The edges are clamped rather than the size, so a viewport hanging off the surface is cut.
    // With x = -0.25 and width = 1 on an 800 pixel surface, x0 is 0 and x1 is 0.75, giving pixels
    // 0 to 600.
    const float x0 = mathf::clamp01(rect.x), x1 = mathf::clamp01(rect.x + rect.width);
    const float y0 = mathf::clamp01(rect.y), y1 = mathf::clamp01(rect.y + rect.height);
    // Taking the larger edge turns a negative width or height into an empty rectangle instead of
    // an inverted one.
    return Rect::minMaxRect(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x,
                            std::max(y0, y1) * size.y);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport yields 1, which keeps the divisions by aspect in the projection code
    // finite.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Quaternion q = transform().rotation().normalized();
    const Vector3 p = transform().position();
    // The rotation is normalised first so that these axes have unit length; the third is negated
    // because eye space looks down -z.
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), -(q * Vector3::forward())};
    // Rows are the camera's right, up and mirrored forward: S · R⁻¹ · T(−p).
    Matrix4 v;
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = axes[r].x;
        v.at(r, 1) = axes[r].y;
        v.at(r, 2) = axes[r].z;
        // Multiplying -p by the rotation gives the translation column, so the camera's own
        // position maps to the origin.
        v.at(r, 3) = -Vector3::dot(axes[r], p);
    }
    return v;
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return Matrix4::orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                     orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    // Only rotation and position are undone, matching the view matrix, which ignores scale as
    // well. z stays positive in front of the camera.
    const Vector3 local =
        Quaternion::inverse(transform().rotation()) * (world - transform().position());
    const float a = aspect();
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * a);
        ny = local.y / orthographicSize;
    } else {
        const float t = std::tan(fieldOfView * 0.5f * mathf::DEG2RAD);
        // The projection divides by depth; a point in the camera plane has no image, so it is
        // pushed far out rather than dividing by zero.
        const float d = std::fabs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
        // d keeps its sign, so points behind the camera come out mirrored. With a 90 degree field
        // of view, aspect 1 and local (1, 0, 2), t is 1, nx is 0.5 and the viewport x is 0.75.
        nx = local.x / (d * t * a);
        ny = local.y / (d * t);
    }
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::viewportToWorldPoint(Vector3 vp) const {
    // Undoes worldToViewportPoint: 0..1 goes back to -1..1, and z is the depth along the forward
    // axis, not the distance from the camera.
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1, d = vp.z;
    const float a = aspect();
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * a, ny * orthographicSize, d};
    } else {
        const float t = std::tan(fieldOfView * 0.5f * mathf::DEG2RAD);
        // The visible half-height grows with depth as d * t, so at depth 0 every viewport point
        // collapses onto the camera position.
        local = {nx * d * t * a, ny * d * t, d};
    }
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    // An empty viewport gives 0 on that axis instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::viewportPointToRay(Vector3 vp) const {
    const Vector3 origin = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    // Orthographic rays are all parallel to the forward axis; only their origins differ.
    if (orthographic) return {origin, transform().forward().normalized()};
    // Two points at the same viewport position but one unit apart in depth lie on one line through
    // the camera, so their difference is the ray direction.
    const Vector3 far = viewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
    return Ray::make(origin, far - origin);
}

Ray Camera::screenPointToRay(Vector3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

namespace {

void collectCameras(std::vector<Camera*>& out) {
    if (RenderSystem* rs = RenderSystem::find()) {
        out = rs->cameras();
        return;
    }
    // Without a render system the world is scanned, so tools and tests still find cameras.
    for (Component* c : Engine::get().world().components())
        if (auto* cam = dynamic_cast<Camera*>(c);
            cam && !c->isDestroyed() && c->isActiveAndEnabled())
            out.push_back(cam);
}

}  // namespace

Camera* Camera::main() {
    if (RenderSystem* rs = RenderSystem::find()) {
        // The first tagged camera in list order wins, and the front of the list is used when none
        // is tagged.
        for (Camera* c : rs->cameras())
            if (c->gameObject().compareTag("MainCamera")) return c;
        return rs->cameras().empty() ? nullptr : rs->cameras().front();
    }
    std::vector<Camera*> all;
    collectCameras(all);
    for (Camera* c : all)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> all;
    collectCameras(all);
    return all;
}

void Camera::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
}

void Camera::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
