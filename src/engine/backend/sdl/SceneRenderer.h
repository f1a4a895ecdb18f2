#pragma once

#include <memory>

namespace hv {

class Engine;
class GlErrorLog;

/// Draws the 3D world: every enabled camera by depth into its viewport, each with its sky,
/// opaque meshes, transparent ones back to front, particles, flares and 3D labels.
class SceneRenderer {
public:
    explicit SceneRenderer(GlErrorLog& errors);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds shaders and fixed textures; false when they do not build.
    bool init();
    /// Draws the frame into a `width` x `height` back buffer.
    void render(Engine& engine, int width, int height);
    /// Drops GPU copies whose sources are gone.
    void sceneUnloaded();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
