#pragma once

#include <memory>

namespace hv {

class Engine;
class GlErrorLog;
class GlFramebuffer;
class GpuCache;
class SpriteBatch;

/// Draws the 3D world: every enabled camera by depth into its viewport (or target texture),
/// each with its clear (sky gradient, colour, depth), opaque and cutout meshes front to back,
/// transparent ones back to front, additive ones, particles, 3D labels and lens flares.
class SceneRenderer {
public:
    /// Draws through `sprites` with copies from `cache`; all three outlive the renderer.
    SceneRenderer(GlErrorLog& errors, GpuCache& cache, SpriteBatch& sprites);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds shaders; false when they do not build.
    bool init();
    /// Draws the frame into the framebuffer `target` (0: the window) of `width` × `height`
    /// pixels; it is bound on return.
    void render(Engine& engine, unsigned target, int width, int height);
    /// Meshes drawn in the last frame (sub-mesh draws), for benchmarks and tests.
    int drawCalls() const;
    /// Triangles submitted in the last frame.
    long triangles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
