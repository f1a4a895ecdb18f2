/*
 * Stands in for drawing by counting what each camera would show and remembering a single clear
 * colour. render() walks the cameras in depth order and rebuilds the frame's records; readPixels()
 * then answers with the colour the last camera without a target texture left behind.
 */
#include "engine/backend/headless/HeadlessRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"

namespace hv {

HeadlessRenderer& HeadlessRenderer::install(Engine& engine) {
    if (HeadlessRenderer* hr = engine.subsystem<HeadlessRenderer>()) return *hr;
    // Comes first because the constructor keeps a reference to the render system.
    RenderSystem& rs = RenderSystem::install(engine);
    auto& hr = engine.addSubsystem(std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(rs)));
    rs.setFrameReader(&hr);
    return hr;
}

// Both subsystems live until the engine goes, so the reader needs no unhooking.
HeadlessRenderer::~HeadlessRenderer() = default;

Color HeadlessRenderer::clearColor(const Camera& c) const {
    switch (c.clearFlags) {
        case CameraClearFlags::Skybox:
            return system_.settings().skyHorizonColor;
        case CameraClearFlags::SolidColor:
            return c.backgroundColor;
        default:
            // A camera that does not clear keeps the colour below it: an overlay above a blue
            // camera stays blue, which relies on the depth order.
            return lastClear_;
    }
}

void HeadlessRenderer::render() {
    frame_.clear();
    // Reset per frame, so no colour carries over from the frame before.
    lastClear_ = Color::black();
    for (Camera* cam : system_.camerasByDepth()) {
        CameraDraw d;
        d.camera = cam;
        system_.cull(*cam, visible_);
        d.renderers = static_cast<int>(visible_.size());
        for (ParticleEmitter* e : system_.emitters())
            if (cam->seesLayer(e->gameObject().layer())) d.particles += e->particleCount();
        if (cam->flareLayer)
            for (LensFlare* f : system_.flares())
                if (f->brightness > 0 && cam->seesLayer(f->gameObject().layer())) ++d.flares;
        for (TextMesh* t : system_.textMeshes())
            if (!t->text.empty() && cam->seesLayer(t->gameObject().layer())) ++d.texts;
        const Color clear = clearColor(*cam);
        if (cam->targetTexture) {
            cam->targetTexture->fill(clear);
            cam->targetTexture->apply();
        } else {
            // Cameras drawing into a texture leave this alone, so their colour never shows in a
            // read-back.
            lastClear_ = clear;
        }
        frame_.push_back(d);
    }
    ++framesDrawn_;
}

bool HeadlessRenderer::readPixels(int, int, int w, int h, std::vector<Color32>& out) {
    // An empty area fails and leaves `out` untouched. The position is ignored since the whole
    // frame has one colour.
    if (w <= 0 || h <= 0) return false;
    out.assign(static_cast<size_t>(w) * h, Color32::fromColor(lastClear_));
    return true;
}

}  // namespace hv
