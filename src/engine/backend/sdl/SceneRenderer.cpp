#include "engine/backend/sdl/SceneRenderer.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/Shaders.h"
#include "engine/core/Engine.h"

namespace hv {

struct SceneRenderer::Impl {
    explicit Impl(GlErrorLog& e) : errors(e) {}
    ~Impl() {
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    }
    GlErrorLog& errors;
    GlProgram sky;
    GlProgram mesh;
    unsigned emptyVao = 0;
};

SceneRenderer::SceneRenderer(GlErrorLog& errors) : impl_(std::make_unique<Impl>(errors)) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init() {
    Impl& m = *impl_;
    if (!m.sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
    if (!m.mesh.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment)) return false;
    glGenVertexArrays(1, &m.emptyVao);
    return true;
}

void SceneRenderer::render(Engine& /*engine*/, int width, int height) {
    Impl& m = *impl_;
    glViewport(0, 0, width, height);
    glClearColor(0.3f, 0.5f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.errors.check("clear");
}

void SceneRenderer::sceneUnloaded() {}

}  // namespace hv
