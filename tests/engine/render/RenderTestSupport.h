#pragma once

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// An engine with the render system and the headless renderer installed, stepping 1/64 s
/// frames so that rates and times add up exactly in binary floating point.
class RenderTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 64.f;
    Harness h{kDt};
    RenderSystem& rs = RenderSystem::install(h.engine());
    HeadlessRenderer& headless = HeadlessRenderer::install(h.engine());

    World& world() { return h.engine().world(); }
    void TearDown() override { world().clear(); }
};

}  // namespace hv::test
