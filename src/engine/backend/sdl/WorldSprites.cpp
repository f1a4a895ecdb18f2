#include "engine/backend/sdl/WorldSprites.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/GpuCache.h"
#include "engine/backend/sdl/SpriteBatch.h"
#include "engine/gui/FontLibrary.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TransformMatrix.h"

namespace hv {

namespace {

SpriteVertex corner(Vector3 p, float u, float v, Color32 c) {
    return {p.x, p.y, p.z, u, v, c};
}

}  // namespace

WorldSprites::~WorldSprites() {
    for (auto& [key, q] : queries_)
        if (q.id) glDeleteQueries(1, &q.id);
}

void WorldSprites::drawParticles(RenderSystem& rs, const Camera& camera,
                                 const Matrix4& viewProjection) {
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    const Frustum frustum(viewProjection);
    // One batch for all: it only breaks where the texture or the blending changes, so the
    // emitters that share a look (the world's smoke and dust) draw together.
    sprites_.begin(viewProjection, BlendMode::Alpha);
    for (ParticleEmitter* e : rs.emitters()) {
        if (e->particleCount() == 0 || !camera.seesLayer(e->gameObject().layer())) continue;
        const bool local = !e->worldSpace;
        const Matrix4 m = local ? localToWorldMatrix(e->transform()) : Matrix4{};
        // The box of the particles' squares, whichever way they face: none of it in view, no
        // pixel of them either.
        const std::vector<Particle>& particles = e->particles();
        auto square = [&](const Particle& p) {  // a square's corners lie within 0.71 size
            return Bounds{local ? m.multiplyPoint3x4(p.position) : p.position,
                          Vector3::one() * (p.size * 0.71f)};
        };
        Bounds box = square(particles.front());
        for (const Particle& p : particles)
            box.encapsulate(square(p));
        if (!frustum.intersects(box)) continue;
        const Material* mat = e->material.get();
        BlendMode mode = !mat || mat->renderMode() == RenderMode::Additive ? BlendMode::Additive
                                                                           : BlendMode::Alpha;
        unsigned tex = mat ? cache_.texture(mat->mainTexture()) : cache_.glow();
        Color tint = mat ? mat->color() : Color::white();
        sprites_.setBlend(mode);
        for (const Particle& p : particles) {
            Vector3 c = local ? m.multiplyPoint3x4(p.position) : p.position;
            Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            Color32 col = Color32::fromColor(p.color.toColor() * tint);
            SpriteVertex q[4] = {corner(c - r - u, 0, 0, col), corner(c - r + u, 0, 1, col),
                                 corner(c + r + u, 1, 1, col), corner(c + r - u, 1, 0, col)};
            sprites_.quad(q, tex);
        }
    }
    sprites_.flush();
}

void WorldSprites::drawTexts(RenderSystem& rs, const Camera& camera, const Matrix4& viewProjection,
                             FontLibrary* fonts) {
    if (!fonts) return;
    collectWorldLabels(rs, camera, labels_);
    if (labels_.empty()) return;
    const Frustum frustum(viewProjection);
    sprites_.begin(viewProjection, BlendMode::Alpha);
    for (const WorldLabel& l : labels_) {
        TextOptions opt;
        opt.align = static_cast<TextAlign>(std::clamp(l.align, 0, 2));
        // Rendered white and tinted by the vertices, so a colour change reuses the image.
        auto raster = fonts->rasterize(*l.text, l.fontSize, Color::white(), opt);
        if (!raster || raster->width <= 0) continue;
        const Vector2 block = fonts->measure(*l.text, l.fontSize, opt);
        const float linePx = std::max(1.f, fonts->lineHeight(l.fontSize));
        const float k = l.lineHeight / linePx;  // world units per raster pixel
        // The block's top-left in the object's XY plane (y up), then the image around it.
        const float left = -l.anchorX * block.x * k;
        const float blockTop = l.anchorY * block.y * k;
        const float x0 = left - raster->textOffset.x * k;
        const float y1 = blockTop + raster->textOffset.y * k;
        const float x1 = x0 + static_cast<float>(raster->width) * k;
        const float y0 = y1 - static_cast<float>(raster->height) * k;
        const Matrix4& m = l.model;
        const Vector3 p[4] = {m.multiplyPoint3x4({x0, y1, 0}), m.multiplyPoint3x4({x1, y1, 0}),
                              m.multiplyPoint3x4({x1, y0, 0}), m.multiplyPoint3x4({x0, y0, 0})};
        Bounds box{p[0], {}};
        for (const Vector3& c : p)
            box.encapsulate(c);
        // A label out of view (behind the camera, off to a side) costs no draw of its own.
        if (!frustum.intersects(box)) continue;
        Color32 col = Color32::fromColor(l.color);
        // Image rows run from the top: v 0 is the top edge.
        SpriteVertex q[4] = {corner(p[0], 0, 0, col), corner(p[1], 1, 0, col),
                             corner(p[2], 1, 1, col), corner(p[3], 0, 1, col)};
        sprites_.quad(q, cache_.text(*raster));
    }
    sprites_.flush();
}

void WorldSprites::drawFlares(RenderSystem& rs, const Camera& camera, float fadeSeconds) {
    if (!camera.flareLayer || rs.flares().empty()) return;
    const Rect px = camera.pixelRect();
    if (px.width <= 0 || px.height <= 0) return;
    const Vector3 eye = camera.transform().position();
    const Matrix4 viewProj = camera.viewProjectionMatrix();
    const float strength = rs.settings().flareStrength;

    // Occlusion: a few pixels at the flare, depth-tested against the scene, counted by the GPU.
    // Results are read a frame later so the pipeline never waits.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    sprites_.begin(viewProj, BlendMode::Opaque);
    for (LensFlare* f : rs.flares()) {
        if (f->brightness <= 0 || !camera.seesLayer(f->gameObject().layer())) continue;
        Query& q = queries_[{f, &camera}];
        q.used = true;
        if (!q.id) glGenQueries(1, &q.id);
        if (q.issued) {
            GLint ready = 0;
            glGetQueryObjectiv(q.id, GL_QUERY_RESULT_AVAILABLE, &ready);
            if (ready) {
                GLuint samples = 0;
                glGetQueryObjectuiv(q.id, GL_QUERY_RESULT, &samples);
                q.visible = samples > 0;
                q.issued = false;
            }
        }
        if (q.issued) continue;
        Vector3 p = f->transform().position();
        Vector3 s = camera.worldToScreenPoint(p);
        if (s.z <= camera.nearClipPlane) continue;
        // Beyond the far plane (a sun) the test goes just inside it, where only what stands
        // in front of the sky can hide it.
        const float farLimit = camera.farClipPlane * 0.98f;
        if (s.z > farLimit) {
            p = eye + (p - eye) * (farLimit / s.z);
            s.z = farLimit;
        }
        // Pulled toward the eye so the lamp mesh the flare sits in does not hide it.
        Vector3 toEye = eye - p;
        float dist = toEye.magnitude();
        Vector3 test = p + toEye * (std::min(0.5f, dist * 0.05f) / std::max(dist, 1e-4f));
        float worldPerPixel =
            camera.orthographic
                ? 2 * camera.orthographicSize / px.height
                : 2 * s.z * std::tan(camera.fieldOfView * 0.5f * mathf::DEG2RAD) / px.height;
        Vector3 r = camera.transform().right() * (2 * worldPerPixel);
        Vector3 u = camera.transform().up() * (2 * worldPerPixel);
        Color32 c{255, 255, 255, 255};
        SpriteVertex quad[4] = {corner(test - r - u, 0, 0, c), corner(test - r + u, 0, 1, c),
                                corner(test + r + u, 1, 1, c), corner(test + r - u, 1, 0, c)};
        glBeginQuery(GL_ANY_SAMPLES_PASSED, q.id);
        sprites_.quad(quad, cache_.white());
        sprites_.flush();
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        q.issued = true;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The glows themselves, over everything, in viewport pixels.
    glDisable(GL_DEPTH_TEST);
    Matrix4 ortho = Matrix4::orthographic(px.x, px.x + px.width, px.y, px.y + px.height, -1, 1);
    sprites_.begin(ortho, BlendMode::Additive);
    for (LensFlare* f : rs.flares()) {
        if (!camera.seesLayer(f->gameObject().layer())) continue;
        Vector3 s = camera.worldToScreenPoint(f->transform().position());
        bool inView = f->brightness > 0 && s.z > camera.nearClipPlane && s.x >= px.x &&
                      s.x <= px.xMax() && s.y >= px.y && s.y <= px.yMax();
        auto it = queries_.find({f, &camera});
        bool unoccluded = it == queries_.end() || it->second.visible;
        float target = inView && unoccluded ? 1.f : 0.f;
        if (fadeSeconds > 0)
            f->visibility = f->fadeSpeed > 0 ? mathf::moveTowards(f->visibility, target,
                                                                  f->fadeSpeed * fadeSeconds)
                                             : target;
        if (!inView || f->visibility <= 0) continue;
        float size = kFlareSize * px.height * f->brightness * strength;
        size = std::min(size, 2 * px.height);
        float glow = std::clamp(f->visibility * std::min(1.f, f->brightness * strength), 0.f, 1.f);
        Color32 c =
            Color32::fromColor({f->color.r * glow, f->color.g * glow, f->color.b * glow, 1});
        float h = size * 0.5f;
        SpriteVertex quad[4] = {
            corner({s.x - h, s.y - h, 0}, 0, 0, c), corner({s.x - h, s.y + h, 0}, 0, 1, c),
            corner({s.x + h, s.y + h, 0}, 1, 1, c), corner({s.x + h, s.y - h, 0}, 1, 0, c)};
        sprites_.quad(quad, f->texture ? cache_.texture(f->texture) : cache_.glow());
        ++flaresThisFrame_;
    }
    sprites_.end();
    glEnable(GL_DEPTH_TEST);
}

void WorldSprites::endFrame(RenderSystem* /*rs*/) {
    for (auto it = queries_.begin(); it != queries_.end();) {
        if (!it->second.used) {
            if (it->second.id) glDeleteQueries(1, &it->second.id);
            it = queries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    flaresDrawn_ = flaresThisFrame_;
    flaresThisFrame_ = 0;
}

}  // namespace hv
