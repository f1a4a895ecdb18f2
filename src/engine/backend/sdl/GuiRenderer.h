#pragma once

#include <memory>

namespace hv {

class Engine;
class GlErrorLog;
class GpuCache;
class SpriteBatch;

/// Draws the frame's GuiDrawList over the 3D picture in list order (back to front): boxes
/// (plain or 9-sliced backgrounds in the look of their control state), textures through their
/// uv windows and scale modes, and texts from the font library's rendered images, each under
/// its command's matrix. Finishes the GUI frame first (GuiSystem::endGUI is idempotent).
class GuiRenderer {
public:
    /// Draws through `sprites` with copies from `cache`; all three outlive the renderer.
    GuiRenderer(GlErrorLog& errors, GpuCache& cache, SpriteBatch& sprites);
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    /// Draws onto the bound `width` x `height` target.
    void render(Engine& engine, int width, int height);
    /// Commands drawn in the last frame.
    int commandsDrawn() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
