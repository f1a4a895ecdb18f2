#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "engine/render/Frustum.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace hv {

class Engine;
class Camera;
class Renderer;
struct Bounds;
struct Vector3;
class MeshRenderer;
class Light;
class LensFlare;
class ParticleEmitter;
class Animation;
class TextMesh;
class Texture;

/// Pixel access to the last frame a backend presented (installed by the backend).
class FrameReader {
public:
    virtual ~FrameReader() = default;
    /// Copies the `w` × `h` pixel block at (x, y) (origin bottom-left) of the last drawn frame
    /// into `out`, bottom row first. False when the frame cannot be read.
    virtual bool readPixels(int x, int y, int w, int h, std::vector<Color32>& out) = 0;
};

/// The render model's hub. Components list themselves here while active and enabled (in their
/// onEnable, removed in onDisable), so a backend draws without scanning all components.
///
/// Each frame, in beginGUI (step 7 of the frame order in Engine.h: after LateUpdate, before the
/// GUI and drawing), particle emitters simulate and animations advance on scaled frame time, so
/// what is drawn is this frame's state and the next frame's Update sees it.
///
/// A backend's render() then, for each camera of camerasByDepth(): clears by its clearFlags,
/// sets its pixel viewport (or target texture), draws cull(camera) with their materials
/// (opaque and cutout first, then transparent back to front, then additive), particles, text
/// meshes, and — when the camera's flareLayer is on — lens flares, using settings() for
/// ambient light, fog and sky and quality() for light counts and shadows.
///
/// Lists other than cameras() are unordered (removal swaps with the last entry).
class RenderSystem : public Subsystem {
public:
    /// Adds the render system to `engine` (once; later calls return the same one) and lists
    /// the components already enabled in the world. Call at start-up, outside frame phases.
    static RenderSystem& install(Engine& engine);
    /// The current engine's render system, or nullptr when not installed.
    static RenderSystem* find();

    /// Active, enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// cameras() sorted by depth (stable); valid until the next camera change.
    const std::vector<Camera*>& camerasByDepth();
    /// Active, enabled components of each kind (unordered). Do not keep the pointers.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LensFlare*>& flares() const { return flares_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    const std::vector<Animation*>& animations() const { return animations_; }
    const std::vector<TextMesh*>& textMeshes() const { return texts_; }

    /// Ambient light, fog and sky; read by the renderer each frame.
    RenderSettings& settings() { return settings_; }
    /// Quality presets and the values in force.
    QualitySettings& quality() { return quality_; }
    /// settings().sun if set and alive, else the first enabled directional light, else nullptr.
    Light* sun() const;

    /// Mesh renderers `camera` draws this frame: on a layer the camera sees, with a mesh, and
    /// whose world bounds meet the camera's frustum within its far plane. Marks them visible
    /// for this frame. `out` is cleared first (its capacity is reused).
    void cull(const Camera& camera, std::vector<MeshRenderer*>& out);
    /// The renderers casting into a shadow picture seen through `frustum`, on the layers of
    /// `layerMask`, their distances measured from the camera at `eye`.
    void cullCasters(const Frustum& frustum, Vector3 eye, uint32_t layerMask,
                     std::vector<MeshRenderer*>& out);
    /// Whether `r`, whose world bounds are `b`, is drawn seen from `eye`: within its level of
    /// detail's distances (scaled by the quality's lodBias) and not lost in the fog, measured
    /// to the bounds of its lodGroup when it has one.
    bool inDrawRange(const Renderer& r, const Bounds& b, Vector3 eye) const;

    /// Reads pixels of the last drawn frame into `dst` at (dstX, dstY) and applies it; false
    /// when no backend can read frames or the block lies outside the texture.
    bool readPixels(int x, int y, int w, int h, Texture& dst, int dstX = 0, int dstY = 0);
    /// Installed by a backend that can read its frames back; nullptr removes it. Not owned.
    void setFrameReader(FrameReader* reader) { reader_ = reader; }
    /// Set by a backend whose frames a software rasteriser draws. There multisampling costs
    /// more than twice the frame it smooths, so the quality levels leave it off.
    void setSoftwareRasteriser(bool software) { softwareRasteriser_ = software; }
    bool softwareRasteriser() const { return softwareRasteriser_; }

    /// Simulates emitters and advances animations by `dt` seconds (beginGUI does this with the
    /// frame's scaled delta).
    void advance(float dt);
    void beginGUI() override;

    // Called by the components.
    /// Listing and unlisting, from the components' onEnable/onDisable; adding twice is harmless.
    void add(Camera* c);
    void remove(Camera* c);
    void add(MeshRenderer* r);
    void remove(MeshRenderer* r);
    void add(Light* l);
    void remove(Light* l);
    void add(LensFlare* f);
    void remove(LensFlare* f);
    void add(ParticleEmitter* e);
    void remove(ParticleEmitter* e);
    void add(Animation* a);
    void remove(Animation* a);
    void add(TextMesh* t);
    void remove(TextMesh* t);

private:
    /// What culling needs of a renderer marked isStatic, copied once (see Renderer::isStatic).
    struct CullEntry {
        enum class Kind : uint8_t { Unread, Moving, Fixed };
        Kind kind = Kind::Unread;
        bool castShadows = false, cullInFog = false;
        int layer = 0;
        float lodNear = 0, lodFar = 0;
        /// Its world box; the box its distances (and the fog's end) are measured to; the
        /// boxes of its lodBoxes, or that box again.
        Bounds box, rangeBox, nearBox, farBox;
    };
    /// The entry of renderers_[i], read anew while it is Unread.
    CullEntry& entry(size_t i);
    bool inRange(float lodNear, float lodFar, bool cullInFog, const Bounds& rangeBox,
                 const Bounds& nearBox, const Bounds& farBox, Vector3 eye) const;
    /// Casters: only those casting shadows, not marked visible.
    void cullInto(const Frustum& frustum, Vector3 eye, uint32_t layerMask, bool casters,
                  std::vector<MeshRenderer*>& out);

    std::vector<Camera*> cameras_;
    std::vector<Camera*> sortedCameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<CullEntry> entries_;  // alongside renderers_, index for index
    std::vector<Light*> lights_;
    std::vector<LensFlare*> flares_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<Animation*> animations_;
    std::vector<TextMesh*> texts_;
    std::vector<Color32> readBuffer_;
    RenderSettings settings_;
    QualitySettings quality_;
    FrameReader* reader_ = nullptr;
    bool softwareRasteriser_ = false;
};

/// The current engine's render system, installed on first use. Prefer installing at start-up:
/// do not make the first call from inside another subsystem's hook.
RenderSystem& renderSystem();
/// Shortcuts to renderSystem().settings() and .quality().
RenderSettings& renderSettings();
QualitySettings& qualitySettings();

}  // namespace hv
