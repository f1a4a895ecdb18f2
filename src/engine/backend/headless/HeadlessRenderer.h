#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/RenderSystem.h"

namespace hv {

class Engine;
class Camera;
class MeshRenderer;

/// The render backend of runs without a window: each frame it "draws" by culling for every
/// camera in depth order, marking the renderers each camera would draw as visible and
/// recording what each camera would have drawn. Target textures and read-back frames are
/// filled with the camera's clear colour, so capture code runs the same path as on screen.
class HeadlessRenderer : public Subsystem, public FrameReader {
public:
    /// What one camera would have drawn in the last frame.
    struct CameraDraw {
        Ref<Camera> camera;
        int renderers = 0;  ///< mesh renderers after culling
        int particles = 0;  ///< live particles of emitters on layers it sees
        int flares = 0;     ///< lens flares it would draw (flare layer on, brightness > 0)
        int texts = 0;      ///< text meshes on layers it sees
    };

    /// Adds a headless renderer (and the render system if missing) to `engine`; once.
    static HeadlessRenderer& install(Engine& engine);
    ~HeadlessRenderer() override;

    /// Per camera, in draw order, for the last frame.
    const std::vector<CameraDraw>& lastFrame() const { return frame_; }
    /// Frames rendered since install.
    long framesDrawn() const { return framesDrawn_; }

    void render() override;
    bool readPixels(int x, int y, int w, int h, std::vector<Color32>& out) override;

private:
    explicit HeadlessRenderer(RenderSystem& system) : system_(system) {}
    Color clearColor(const Camera& c) const;

    RenderSystem& system_;
    std::vector<CameraDraw> frame_;
    std::vector<MeshRenderer*> visible_;
    Color lastClear_ = Color::black();
    long framesDrawn_ = 0;
};

}  // namespace hv
