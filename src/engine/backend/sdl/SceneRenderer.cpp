#include "engine/backend/sdl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/backend/sdl/GlFramebuffer.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GpuCache.h"
#include "engine/backend/sdl/MeshPrograms.h"
#include "engine/backend/sdl/Shaders.h"
#include "engine/backend/sdl/ShadowMap.h"
#include "engine/backend/sdl/SpriteBatch.h"
#include "engine/backend/sdl/WorldSprites.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TransformMatrix.h"

namespace hv {

namespace {

struct DrawItem {
    const GpuMesh* mesh;
    SubMesh range;
    Material* material;
    const Matrix4* model;
    float distance;  // squared, camera to bounds centre
    int band;        // distanceBand(distance): the opaque draws' order
    int queue;
    // Whether some of it lies within the sun's shadow picture, beyond where the fog starts and
    // within a near light's reach: elsewhere the shader would work out the shadow, the fog or
    // the lights only to find none.
    bool shadowed, fogged, nearLights;
};

/// Distance from `p` to the farthest point of `b`.
float farthestDistance(const Bounds& b, Vector3 p) {
    const Vector3 lo = b.min(), hi = b.max();
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float d = std::max(std::fabs(p[i] - lo[i]), std::fabs(p[i] - hi[i]));
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Upper 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
void normalMatrix(const Matrix4& model, float out[9]) {
    Matrix4 it = model.inverse().transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = it.at(r, c);
}

/// Opaque draws go near to far by bands of distance: within 25 units, then one band per
/// doubling. Inside a band they are grouped by material and mesh, so that a run of draws shares
/// its program, uniforms and vertex arrays (a software rasteriser pays for each change on the
/// thread that submits), while a far band still comes after the near ground that hides it.
int distanceBand(float squaredDistance) {
    constexpr float kNearest = 25 * 25;
    if (!(squaredDistance >= kNearest)) return 0;
    return 1 + std::ilogb(squaredDistance / kNearest) / 2;
}

bool nearBandsFirst(const DrawItem& a, const DrawItem& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.material != b.material) return std::less<>{}(a.material, b.material);
    if (a.mesh != b.mesh) return std::less<>{}(a.mesh, b.mesh);
    return a.distance < b.distance;
}

// Large enough that a software rasteriser's cost per handed-over batch stays small next to
// the shading it lets start early.
constexpr long kFlushTriangles = 20000;

/// Named properties of water materials the mesh shader knows.
constexpr const char* kDistortLayer = "_DistortTex";
constexpr const char* kDistortStrength = "_DistortStrength";
constexpr const char* kRefractionLayer = "_RefractionLayer";

/// Point and spot lights lit per pixel at once: the nearest to the camera win.
constexpr int kMaxLocalLights = MeshFrame::kMaxLights;

const Material& defaultMaterial() {
    static const Material m("Default");
    return m;
}

}  // namespace

struct SceneRenderer::Impl {
    Impl(GlErrorLog& e, GpuCache& c, SpriteBatch& s)
        : errors(e), cache(c), sprites(s), world(c, s) {}
    ~Impl() {
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    }

    GlErrorLog& errors;
    GpuCache& cache;
    SpriteBatch& sprites;
    WorldSprites world;
    GlProgram sky;
    MeshPrograms meshes;
    MeshFrame frame;           // the camera being drawn
    uint64_t frameSerial = 0;  // counts the cameras drawn, so programs know a stale frame
    ShadowMap shadow;
    bool shadowsAvailable = false;
    bool shadowsOn = false;  // for the camera being drawn
    unsigned emptyVao = 0;
    GlFramebuffer targetFbo;  // cameras drawing into textures
    std::vector<MeshRenderer*> visible;
    std::vector<Matrix4> models;
    std::vector<DrawItem> opaque, transparent, additive;
    std::vector<Color32> readBack;
    std::vector<std::pair<float, const Light*>> localLights;
    int drawCalls = 0;
    long triangles = 0;
    // A software rasteriser bins the draws on the submitting thread and shades them on its own
    // threads only once the batch is handed over, at the swap unless flushed: a flush every
    // kFlushTriangles lets them shade the first part of the frame while the rest is submitted.
    bool flushInBatches = false;
    long sinceFlush = 0;
    unsigned frameFeatures = 0;  // the camera's fog mode, for lit meshes the fog reaches

    void clearCamera(const Camera& cam, const RenderSettings& rs, const Matrix4& viewProj);
    void drawSky(const RenderSettings& s, const Matrix4& viewProj);
    void drawCamera(Engine& engine, RenderSystem& rs, Camera& cam, float fadeSeconds,
                    unsigned target);
    void collect(RenderSystem& rs, const Camera& cam);
    void setFrame(RenderSystem& rs, const Camera& cam, const Matrix4& viewProj);
    void setLocalLights(RenderSystem& rs, const Camera& cam);
    void drawItems(std::vector<DrawItem>& items, BlendMode mode);
};

SceneRenderer::SceneRenderer(GlErrorLog& errors, GpuCache& cache, SpriteBatch& sprites)
    : impl_(std::make_unique<Impl>(errors, cache, sprites)) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init() {
    Impl& m = *impl_;
    if (!m.sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
    if (!m.meshes.init()) return false;
    glGenVertexArrays(1, &m.emptyVao);
    // Without shadows the picture is still right, only flatter.
    m.shadowsAvailable = m.shadow.init();
    if (!m.shadowsAvailable) Log::info("renderer: no shadow map on this OpenGL; shadows are off");
    return true;
}

int SceneRenderer::drawCalls() const {
    return impl_->drawCalls;
}
long SceneRenderer::triangles() const {
    return impl_->triangles;
}

void SceneRenderer::Impl::drawSky(const RenderSettings& s, const Matrix4& viewProj) {
    // At the far plane with the depth test: a pixel the ground or a wall already covers is
    // not shaded again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky.use();
    glUniformMatrix4fv(sky.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       viewProj.inverse().data());
    const Color& t = s.skyTopColor;
    const Color& h = s.skyHorizonColor;
    glUniform3f(sky.uniform("uTop"), t.r, t.g, t.b);
    glUniform3f(sky.uniform("uHorizon"), h.r, h.g, h.b);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::clearCamera(const Camera& cam, const RenderSettings&, const Matrix4&) {
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky comes after the opaque meshes (drawSky), on the pixels they left.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            // Its alpha too: a snapshot on a see-through background keeps only the object.
            const Color& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

void SceneRenderer::Impl::collect(RenderSystem& rs, const Camera& cam) {
    rs.cull(cam, visible);
    opaque.clear();
    transparent.clear();
    additive.clear();
    models.resize(visible.size());
    const Vector3 eye = cam.transform().position();
    const float shadowReach = shadowsOn ? shadow.distance() : 0;
    const RenderSettings& settings = rs.settings();
    // Linear fog leaves everything nearer than its start alone; the other kinds touch all.
    const float fogFrom = !settings.fog                         ? INFINITY
                          : settings.fogMode == FogMode::Linear ? settings.fogStartDistance
                                                                : -1.f;
    for (size_t i = 0; i < visible.size(); ++i) {
        MeshRenderer* r = visible[i];
        MeshFilter* f = r->meshFilter();
        const GpuMesh* g = f ? cache.mesh(f->mesh) : nullptr;
        if (!g) continue;
        models[i] = localToWorldMatrix(r->transform());
        const Bounds b = r->bounds();
        const float d = (b.center - eye).sqrMagnitude();
        const int band = distanceBand(d);
        const bool shadowed = r->receiveShadows && b.sqrDistance(eye) < shadowReach * shadowReach;
        const bool fogged =
            fogFrom < 0 || (fogFrom < INFINITY && farthestDistance(b, eye) > fogFrom);
        bool nearLights = false;
        for (int k = 0; k < frame.lightCount && !nearLights; ++k) {
            const float* l = &frame.lightPosition[4 * k];
            nearLights = b.sqrDistance({l[0], l[1], l[2]}) < l[3] * l[3];
        }
        const auto& mats = r->sharedMaterials();
        for (size_t s = 0; s < g->subMeshes.size(); ++s) {
            const SubMesh& sub = g->subMeshes[s];
            if (sub.indexCount == 0) continue;
            // Extra sub-meshes reuse the last slot; no slot at all draws the default look.
            Material* mat = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
            const Material& look = mat ? *mat : defaultMaterial();
            DrawItem item{g,        sub,    mat,       &models[i], d, band, look.renderQueue(),
                          shadowed, fogged, nearLights};
            switch (look.renderMode()) {
                case RenderMode::Opaque:
                case RenderMode::Cutout:
                    opaque.push_back(item);
                    break;
                case RenderMode::Transparent:
                    transparent.push_back(item);
                    break;
                case RenderMode::Additive:
                    additive.push_back(item);
                    break;
            }
        }
    }
    // Near first lets the depth test reject hidden pixels early; blended ones go far first.
    std::sort(opaque.begin(), opaque.end(), nearBandsFirst);
    auto backToFront = [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    };
    std::sort(transparent.begin(), transparent.end(), backToFront);
    std::sort(additive.begin(), additive.end(), backToFront);
}

void SceneRenderer::Impl::setFrame(RenderSystem& rs, const Camera& cam, const Matrix4& viewProj) {
    namespace mf = mesh_feature;
    const RenderSettings& s = rs.settings();
    MeshFrame& f = frame;
    ++frameSerial;
    f.viewProjection = viewProj;
    f.sunDirection = {0, -1, 0};
    f.sunColor = Color::black();
    if (Light* sun = rs.sun()) {
        f.sunDirection = sun->transform().forward().normalized();
        f.sunColor = sun->color * sun->intensity;
    }
    f.ambient = s.ambientLight;
    f.eye = cam.transform().position();
    f.fogColor = s.fogColor;
    f.fogStart = s.fogStartDistance;
    f.fogEnd = s.fogEndDistance;
    f.fogDensity = s.fogDensity;
    frameFeatures = !s.fog                              ? 0
                    : s.fogMode == FogMode::Linear      ? mf::kFogLinear
                    : s.fogMode == FogMode::Exponential ? mf::kFogExp
                                                        : mf::kFogExp2;
    setLocalLights(rs, cam);
    f.shadowMatrix = shadow.shadowMatrix();
    f.shadowDistance = shadow.distance();
    f.shadowSpread = rs.quality().softShadows ? ShadowMap::kSoftSpread / ShadowMap::kSize : 0.0f;
    // The shadow sampler always has its depth texture, used or not.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsAvailable ? shadow.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::Impl::setLocalLights(RenderSystem& rs, const Camera& cam) {
    const Vector3 eye = cam.transform().position();
    localLights.clear();
    for (const Light* l : rs.lights()) {
        if (l->type == LightType::Directional || l->intensity <= 0 || l->range <= 0) continue;
        // How far the lit sphere is from the eye: the nearest lit ground counts most.
        const float gap = (l->transform().position() - eye).magnitude() - l->range;
        localLights.emplace_back(gap, l);
    }
    const size_t n = std::min(localLights.size(), static_cast<size_t>(kMaxLocalLights));
    std::partial_sort(localLights.begin(), localLights.begin() + static_cast<long>(n),
                      localLights.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    float* pos = frame.lightPosition;
    float* col = frame.lightColor;
    float* dir = frame.lightDirection;
    for (size_t i = 0; i < n; ++i) {
        const Light& l = *localLights[i].second;
        const Vector3 p = l.transform().position();
        const Vector3 f = l.transform().forward().normalized();
        const Color c = l.color * l.intensity;
        const bool spot = l.type == LightType::Spot;
        const float half = 0.5f * l.spotAngle * mathf::DEG2RAD;
        pos[4 * i] = p.x, pos[4 * i + 1] = p.y, pos[4 * i + 2] = p.z, pos[4 * i + 3] = l.range;
        col[4 * i] = c.r, col[4 * i + 1] = c.g, col[4 * i + 2] = c.b;
        // A point light has no cone; a spot's light fades across the outer quarter of its cone.
        col[4 * i + 3] = spot ? std::cos(half) : -2.f;
        dir[4 * i] = f.x, dir[4 * i + 1] = f.y, dir[4 * i + 2] = f.z;
        dir[4 * i + 3] = spot ? std::cos(0.75f * half) : 1.f;
    }
    frame.lightCount = static_cast<int>(n);
}

void SceneRenderer::Impl::drawItems(std::vector<DrawItem>& items, BlendMode mode) {
    if (items.empty()) return;
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    namespace mf = mesh_feature;
    const unsigned shadowFeatures =
        !shadowsOn ? 0 : mf::kShadows | (frame.shadowSpread > 0 ? mf::kSoftShadows : 0);
    MeshProgram* program = nullptr;
    unsigned programFeatures = 0;
    const Matrix4* lastModel = nullptr;
    const Material* lastMat = nullptr;
    const GpuMesh* lastMesh = nullptr;
    // What the material asks of the shader, looked up once for a run of draws sharing it.
    const Material* looked = nullptr;
    unsigned lookFeatures = 0;
    std::shared_ptr<Texture> distort;
    unsigned texture = 0;
    int cull = -1;
    for (const DrawItem& it : items) {
        const Material& mat = it.material ? *it.material : defaultMaterial();
        if (&mat != looked) {
            looked = &mat;
            distort = mat.getTexture(kDistortLayer);
            const bool wobbles = distort && mat.getFloat(kDistortStrength) > 0;
            // No texture reads as white: the colours alone, without a sample per pixel.
            texture = cache.texture(mat.mainTexture());
            const bool textured = texture != cache.white();
            lookFeatures = (mat.unlit() ? 0u : mf::kLit) |
                           (mat.renderMode() == RenderMode::Cutout ? mf::kCutout : 0u) |
                           (textured ? mf::kTextured : 0u) |
                           (textured && mat.worldUv() ? mf::kWorldUv : 0u) |
                           (textured && wobbles ? mf::kDistort : 0u);
        }
        // Unlit surfaces are drawn as they are: no light, no shadow, no fog.
        unsigned features = lookFeatures;
        if (features & mf::kLit) {
            if (it.fogged) features |= frameFeatures & mf::kFogMask;
            if (it.nearLights) features |= mf::kLocalLights;
            if (it.mesh->hasNormals) features |= mf::kNormals;
            if (it.shadowed) features |= shadowFeatures;
        }
        if (!program || features != programFeatures) {
            MeshProgram* next = meshes.use(features, frame, frameSerial);
            if (!next) continue;
            program = next;
            programFeatures = features;
            // The program's own uniforms still hold what its last draw left there.
            lastModel = nullptr;
            lastMat = nullptr;
        }
        if (it.model != lastModel) {
            glUniformMatrix4fv(program->model, 1, GL_FALSE, it.model->data());
            float n[9];
            normalMatrix(*it.model, n);
            glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, n);
            lastModel = it.model;
        }
        if (&mat != lastMat) {
            const Color c = mat.color();
            glUniform4f(program->color, c.r, c.g, c.b, c.a);
            const Vector2 sc = mat.mainTextureScale(), of = mat.mainTextureOffset();
            glUniform4f(program->uvScaleOffset, sc.x, sc.y, of.x, of.y);
            glUniform1f(program->cutoff, mat.alphaCutoff());
            Color e =
                mat.hasColor("_EmissionColor") ? mat.getColor("_EmissionColor") : Color::black();
            glUniform3f(program->emission, e.r, e.g, e.b);
            // Water's layers: a distortion texture wobbling the main one, a refraction scroll.
            if (features & mf::kDistort) {
                const Vector2 ds = mat.getTextureScale(kDistortLayer);
                const Vector2 dof = mat.getTextureOffset(kDistortLayer);
                const Vector2 layer = mat.getTextureOffset(kRefractionLayer);
                glUniform1f(program->distortStrength, mat.getFloat(kDistortStrength));
                glUniform4f(program->distortUv, ds.x, ds.y, dof.x, dof.y);
                glUniform2f(program->layerOffset, layer.x, layer.y);
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, cache.texture(distort));
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            int wantCull = mat.doubleSided() ? 0 : 1;
            if (wantCull != cull) {
                if (wantCull)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
                cull = wantCull;
            }
            lastMat = &mat;
        }
        if (it.mesh != lastMesh) {
            glBindVertexArray(it.mesh->vao);
            lastMesh = it.mesh;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(it.range.indexStart) *
                                               sizeof(uint32_t)));
        ++drawCalls;
        triangles += it.range.indexCount / 3;
        sinceFlush += it.range.indexCount / 3;
        if (flushInBatches && sinceFlush >= kFlushTriangles) {
            glFlush();
            sinceFlush = 0;
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::drawCamera(Engine& engine, RenderSystem& rs, Camera& cam,
                                     float fadeSeconds, unsigned target) {
    const Rect px = cam.pixelRect();
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    const int w = static_cast<int>(px.width + 0.5f), h = static_cast<int>(px.height + 0.5f);
    if (w <= 0 || h <= 0) return;
    shadowsOn = shadowsAvailable && shadow.render(rs, cam, cache, target);
    errors.check("shadows");
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    const Matrix4 viewProj = cam.viewProjectionMatrix();
    clearCamera(cam, rs.settings(), viewProj);
    errors.check("camera clear");

    // The camera's lights first: each mesh is then lit by them only where they reach it.
    setFrame(rs, cam, viewProj);
    collect(rs, cam);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    drawItems(opaque, BlendMode::Opaque);
    if (cam.clearFlags == CameraClearFlags::Skybox) drawSky(rs.settings(), viewProj);
    drawItems(transparent, BlendMode::Alpha);
    drawItems(additive, BlendMode::Additive);
    errors.check("meshes");

    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    world.drawParticles(rs, cam, viewProj);
    GuiSystem* gui = engine.subsystem<GuiSystem>();
    world.drawTexts(rs, cam, viewProj, gui ? &gui->fonts() : nullptr);
    world.drawFlares(rs, cam, fadeSeconds);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    errors.check("sprites");
}

void SceneRenderer::render(Engine& engine, unsigned target, int width, int height) {
    Impl& m = *impl_;
    m.drawCalls = 0;
    m.triangles = 0;
    m.sinceFlush = 0;
    m.cache.collect();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    RenderSystem* rs = RenderSystem::find();
    if (!rs) return;
    m.flushInBatches = rs->softwareRasteriser();
    float fade = engine.time().unscaledDeltaTime;
    // A copy: a camera's draw may not change the list, but the sort result is reused.
    for (Camera* cam : rs->camerasByDepth()) {
        if (cam->targetTexture) {
            Texture& t = *cam->targetTexture;
            if (t.width() <= 0 || t.height() <= 0 || !m.targetFbo.ensure(t.width(), t.height()))
                continue;
            m.targetFbo.bind();
            m.drawCamera(engine, *rs, *cam, 0, m.targetFbo.id());
            m.targetFbo.read(0, 0, t.width(), t.height(), m.readBack);
            t.setPixels32(m.readBack);
            t.apply();
            glBindFramebuffer(GL_FRAMEBUFFER, target);
        } else {
            m.drawCamera(engine, *rs, *cam, cam->flareLayer ? fade : 0, target);
            if (cam->flareLayer) fade = 0;
        }
    }
    m.world.endFrame(rs);
    glViewport(0, 0, width, height);
    m.errors.check("scene");
}

}  // namespace hv
