#pragma once

#include <memory>
#include <string_view>

#include "content/ContentRegistry.h"
#include "content/world/RoadMesher.h"
#include "content/world/WorldModel.h"
#include "engine/core/Engine.h"
#include "game/core/Config.h"
#include "support/EngineFixture.h"

namespace worldtest {

/// One world model for a whole test suite (it is deterministic and immutable).
inline const content::world::WorldModel& model() {
    static const auto m = std::make_unique<content::world::WorldModel>();
    return *m;
}

/// The world's road meshes with their arrays kept (the world's art lets them go once drawn),
/// built once for a test program.
inline const content::world::RoadMeshes& roadMeshes() {
    static const content::world::RoadMeshes m = content::world::buildRoadMeshes(model());
    return m;
}

/// An object of the current world by name, active or not.
inline hv::GameObject* anyObject(std::string_view name) {
    for (const auto& o : hv::Engine::get().world().objects())
        if (!o->isDestroyed() && o->name == name) return o.get();
    return nullptr;
}

/// The world scene loaded once in a game engine for all tests of a suite.
class SceneSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game::Config::resetForTests();
        harness_ = std::make_unique<hv::test::Harness>(0.02f);
        content::installSystems(harness_->engine());
        content::registerAll(harness_->engine());
        ASSERT_TRUE(harness_->engine().loadSceneNow("FreeFlight"));
        harness_->step(2);
    }
    static void TearDownTestSuite() {
        harness_->engine().world().clear();
        harness_.reset();
        game::Config::resetForTests();
    }
    static hv::test::Harness& h() { return *harness_; }
    static hv::Engine& engine() { return harness_->engine(); }

private:
    static inline std::unique_ptr<hv::test::Harness> harness_;
};

}  // namespace worldtest
