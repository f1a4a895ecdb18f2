#pragma once

#include <memory>

namespace hv {

class Engine;
class GlErrorLog;

/// Draws the frame's GuiDrawList over the 3D picture: boxes, textures through their uv windows,
/// text from the rasteriser's images, each under its matrix, in list order.
class GuiRenderer {
public:
    explicit GuiRenderer(GlErrorLog& errors);
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    bool init();
    /// Draws the commands recorded this frame onto a `width` x `height` back buffer.
    void render(Engine& engine, int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
