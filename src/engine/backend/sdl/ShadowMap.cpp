/*
 * Draws the scene's depth as the sun sees it and prepares the matrix for looking that picture up.
 * init() makes the program, depth texture and framebuffer once and has to succeed before render(),
 * which runs per camera: it checks the sun, fits a box around the camera, culls casters against it
 * and draws what is left. The matrix and distance describe the current camera only after render()
 * returns true; an early false leaves the older values in place.
 */
#include "engine/backend/sdl/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/backend/sdl/GpuCache.h"
#include "engine/backend/sdl/Shaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TransformMatrix.h"

namespace hv {

namespace {

// Casters this far beyond the shadowed region toward the sun still throw their shadow into it
// (a hill or a tower between the sun and the road).
constexpr float kReachTowardSun = 200;

}  // namespace

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::init() {
    if (!program_.build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment))
        return false;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow lookup return the result of the comparison instead of the stored
    // depth: 1 where the point is no farther than the nearest caster. Linear filtering then blends
    // results, not depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The binding is saved because the frame may be drawn to a framebuffer other than 0; it is put
    // back even when the new one is incomplete.
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise the
    // completeness check below can fail.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
    return ok;
}

bool ShadowMap::render(RenderSystem& rs, const Camera& camera, GpuCache& cache, unsigned restore) {
    casters_ = 0;
    Light* sun = rs.sun();
    const float reach = rs.quality().shadowDistance;
    if (!sun || !sun->shadows || sun->intensity <= 0 || reach <= 0) return false;
    const Vector3 l = sun->transform().forward().normalized();
    if (l.sqrMagnitude() == 0) return false;
    distance_ = std::min(reach, camera.farClipPlane);

    // The light's frame: its right and up span the picture, depth runs along the light.
    const Quaternion q = Quaternion::lookRotation(l);
    const Vector3 right = q * Vector3::right(), up = q * Vector3::up();
    const Vector3 eye = camera.transform().position();
    const float r = distance_;
    // The picture is centred on the camera, moved in whole texels so shadow edges stay put
    // while the camera moves.
    const float texel = 2 * r / kSize;
    // With r = 20 a texel is 40 / 1024 = 0.0390625 units. A camera at 1.05 along right falls in
    // texel 26.88 and is snapped to 26 texels, 1.015625.
    const float cx = std::floor(Vector3::dot(eye, right) / texel) * texel;
    const float cy = std::floor(Vector3::dot(eye, up) / texel) * texel;
    const float cz = Vector3::dot(eye, l);
    Matrix4 view;
    for (int c = 0; c < 3; ++c) {
        view.at(0, c) = right[c];
        view.at(1, c) = up[c];
        view.at(2, c) = -l[c];
    }
    // The view looks down its negative z, hence -l above. Shifting by kReachTowardSun puts the
    // near plane that far toward the sun: with r = 20 the camera lies at depth 200 of 220, and
    // points up to 20 beyond it still fit.
    view.at(0, 3) = -cx;
    view.at(1, 3) = -cy;
    view.at(2, 3) = cz - kReachTowardSun;
    const Matrix4 lightViewProj =
        Matrix4::orthographic(-r, r, -r, r, 0, kReachTowardSun + r) * view;
    Matrix4 bias;  // clip space -1..1 to texture space 0..1
    // Halving and adding 0.5 takes -1 to 0 and 1 to 1. The bottom row is not set, so this relies
    // on Matrix4 starting as the identity.
    for (int i = 0; i < 3; ++i) {
        bias.at(i, i) = 0.5f;
        bias.at(i, 3) = 0.5f;
    }
    shadowMatrix_ = bias * lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast (thin walls and open meshes too); the offset keeps lit faces from
    // shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    program_.use();
    const int uLightModel = program_.uniform("uLightModel");
    const Frustum frustum(lightViewProj);
    // Culling uses the light's box, not the camera's view, so a caster behind the camera can still
    // throw its shadow into sight.
    rs.cullCasters(frustum, eye, sun->cullingMask, casterList_);
    for (MeshRenderer* mr : casterList_) {
        MeshFilter* f = mr->meshFilter();
        if (!f || !f->mesh) continue;
        const GpuMesh* g = cache.mesh(f->mesh);
        if (!g) continue;
        const Matrix4 m = lightViewProj * localToWorldMatrix(mr->transform());
        glUniformMatrix4fv(uLightModel, 1, GL_FALSE, m.data());
        glBindVertexArray(g->vao);
        const auto& mats = mr->sharedMaterials();
        for (size_t s = 0; s < g->subMeshes.size(); ++s) {
            const SubMesh& sub = g->subMeshes[s];
            // Submeshes beyond the material list share its last entry. A missing material counts
            // as opaque and casts.
            const Material* mat = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
            // Glass and glows let the light through.
            if (sub.indexCount == 0 || (mat && (mat->renderMode() == RenderMode::Transparent ||
                                                mat->renderMode() == RenderMode::Additive)))
                continue;
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
        }
        ++casters_;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    return true;
}

}  // namespace hv
