#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/WorldLabels.h"
#include "engine/math/Matrix4.h"

namespace hv {

class Camera;
class FontLibrary;
class GpuCache;
class RenderSystem;
class SpriteBatch;

/// The camera-facing and flat-quad parts of a camera's picture: particle billboards, 3D text
/// labels and lens flares (additive glows sized by brightness, hidden behind geometry through
/// occlusion queries read one frame late).
class WorldSprites {
public:
    /// Glow diameter at brightness 1, as a fraction of the viewport height.
    static constexpr float kFlareSize = 0.2f;

    /// Draws through `sprites` with copies from `cache`; both outlive this object.
    WorldSprites(GpuCache& cache, SpriteBatch& sprites) : cache_(cache), sprites_(sprites) {}
    ~WorldSprites();
    WorldSprites(const WorldSprites&) = delete;
    WorldSprites& operator=(const WorldSprites&) = delete;

    /// Particles of every emitter `camera` sees (depth-tested, not depth-written).
    void drawParticles(RenderSystem& rs, const Camera& camera, const Matrix4& viewProjection);
    /// TextMesh labels in their objects' XY planes; nothing without fonts.
    void drawTexts(RenderSystem& rs, const Camera& camera, const Matrix4& viewProjection,
                   FontLibrary* fonts);
    /// Lens flares, when the camera has the flare layer. `fadeSeconds` > 0 moves each flare's
    /// visibility (once per frame: pass 0 for later cameras).
    void drawFlares(RenderSystem& rs, const Camera& camera, float fadeSeconds);
    /// Forgets occlusion queries of flares and cameras no longer used.
    void endFrame(RenderSystem* rs);
    /// Flares drawn in the last frame (visibility above zero).
    int flaresDrawn() const { return flaresDrawn_; }

private:
    struct Query {
        unsigned id = 0;
        bool issued = false;
        bool visible = true;
        bool used = false;
    };
    GpuCache& cache_;
    SpriteBatch& sprites_;
    std::map<std::pair<const void*, const void*>, Query> queries_;  // (flare, camera)
    std::vector<WorldLabel> labels_;
    int flaresDrawn_ = 0;
    int flaresThisFrame_ = 0;
};

}  // namespace hv
