#pragma once

#include "content/ContentRegistry.h"
#include "game/core/Config.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// An engine with the game's systems and content registered and a fresh game state.
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        game::Config::resetForTests();
        content::installSystems(engine());
        content::registerAll(engine());
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::Config::resetForTests();
    }
};

}  // namespace hv::test
