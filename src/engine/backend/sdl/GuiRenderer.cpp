#include "engine/backend/sdl/GuiRenderer.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/SpriteBatch.h"
#include "engine/core/Engine.h"

namespace hv {

struct GuiRenderer::Impl {
    explicit Impl(GlErrorLog& e) : errors(e) {}
    GlErrorLog& errors;
    SpriteBatch batch;
};

GuiRenderer::GuiRenderer(GlErrorLog& errors) : impl_(std::make_unique<Impl>(errors)) {}
GuiRenderer::~GuiRenderer() = default;

bool GuiRenderer::init() {
    return impl_->batch.init();
}

void GuiRenderer::render(Engine& /*engine*/, int /*width*/, int /*height*/) {}

}  // namespace hv
