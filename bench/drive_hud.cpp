// The free drive's interface in one GUI pass on the real world: the dashboard, the bottom speed
// readout and the map, as a mini map and as the whole map with its 25 markers, numbers and 75
// stars (text layout included, as the pass does it).

#include <benchmark/benchmark.h>

#include "content/ContentRegistry.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "game/core/Config.h"
#include "game/flow/MyGame.h"
#include "game/ui/MapGui.h"
#include "game/ui/ToolBoard.h"
#include "game/ui/ToolSpeed.h"
#include "support/EngineFixture.h"

namespace {

enum class Pass { Empty, MiniMap, WholeMap };

void run(benchmark::State& state, Pass pass) {
    game::Config::resetForTests();
    hv::test::Harness h;
    h.engine().screen().width = 1280;
    h.engine().screen().height = 720;
    content::installSystems(h.engine());
    content::registerAll(h.engine());
    if (!h.engine().loadSceneNow("FreeFlight")) {
        state.SkipWithError("no world");
        return;
    }
    h.runFor(game::MyGame::kOpeningDelay + 0.2f);
    auto* map = hv::GameObject::find("MapButton")->getComponent<game::MapGui>();
    hv::GameObject* dash = hv::GameObject::find("Dashboard");
    auto* board = dash->getComponent<game::ToolBoard>();
    auto* speed = dash->getComponent<game::ToolSpeed>();
    if (pass == Pass::WholeMap) {
        map->wholemapShow();
        h.runFor(0.3f);
    }
    hv::GuiSystem& gui = *hv::GuiSystem::current();
    for (auto _ : state) {
        gui.beginGUI();
        if (pass != Pass::Empty)
            for (hv::Component* c :
                 {static_cast<hv::Component*>(map), static_cast<hv::Component*>(board),
                  static_cast<hv::Component*>(speed)}) {
                gui.resetState();
                c->onGUI();
            }
        gui.endGUI();
        benchmark::DoNotOptimize(gui.drawList().size());
    }
    state.counters["commands"] = static_cast<double>(gui.drawList().size());
    h.engine().world().clear();
    game::Config::resetForTests();
}

// The same pass with none of them: what the world's other interface costs around them.
void BM_WorldGuiPassAlone(benchmark::State& state) {
    run(state, Pass::Empty);
}
BENCHMARK(BM_WorldGuiPassAlone)->Unit(benchmark::kMicrosecond);

void BM_DriveHudWithMiniMap(benchmark::State& state) {
    run(state, Pass::MiniMap);
}
BENCHMARK(BM_DriveHudWithMiniMap)->Unit(benchmark::kMicrosecond);

void BM_DriveHudWithWholeMap(benchmark::State& state) {
    run(state, Pass::WholeMap);
}
BENCHMARK(BM_DriveHudWithWholeMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
