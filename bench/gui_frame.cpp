// The GUI pass of a busy HUD: immediate labels and buttons plus a retained panel, and the
// cost of rasterising text with and without the cache.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Api.h"
#include "engine/gui/GuiAll.h"
#include "support/EngineFixture.h"

namespace {

// Times the same text and widgets at two levels. One benchmark steps a harness world holding this
// component and a canvas of rows, so an iteration is a whole engine step, not the GUI pass by
// itself. The other two call a FontLibrary directly with no world, one repeating a string and one
// changing it on every call.
class Hud : public hv::Component {
public:
    void onGUI() override {
        for (int i = 0; i < 20; ++i)
            hv::Gui::label({10, 10.f + 20.f * static_cast<float>(i), 300, 20},
                           "任务完成 ! 得分 100");
        for (int i = 0; i < 10; ++i)
            hv::Gui::button({500, 10.f + 40.f * static_cast<float>(i), 200, 36}, "确定");
    }
};

void BM_GuiFrameWith30ImmediateAnd40RetainedElements(benchmark::State& state) {
    hv::test::Harness h;
    hv::GuiSystem::install(h.engine(), hv::test::installedFonts());
    hv::createObject("Hud")->addComponent<Hud>();
    hv::GameObject* root = hv::createObject("Canvas");
    root->addComponent<hv::Canvas>()->scaleWithScreenSize = true;
    for (int i = 0; i < 20; ++i) {
        hv::GameObject* row = hv::createObject("Row", &root->transform());
        row->addComponent<hv::UiRect>()->setRect({0, 24.f * static_cast<float>(i), 400, 22});
        row->addComponent<hv::UiImage>();
        row->addComponent<hv::UiButton>();
        row->addComponent<hv::UiText>()->text = "第 " + std::to_string(i) + " 项";
    }
    h.step();
    for (auto _ : state)
        h.step();
    // 70 counts the 20 labels, the 10 buttons and two for each of the 20 canvas rows.
    state.SetItemsProcessed(state.iterations() * 70);
}
BENCHMARK(BM_GuiFrameWith30ImmediateAnd40RetainedElements);

void BM_RasterizeCachedText(benchmark::State& state) {
    hv::FontLibrary fonts(hv::test::installedFonts());
    for (auto _ : state)
        benchmark::DoNotOptimize(fonts.rasterize("任务完成 ! 得分 100", 24, hv::Color::white()));
}
BENCHMARK(BM_RasterizeCachedText);

void BM_RasterizeFreshText(benchmark::State& state) {
    hv::FontLibrary fonts(hv::test::installedFonts());
    // With room for one entry and a new number in each string, no call can reuse an earlier
    // result, and entries do not pile up over a long run.
    fonts.setRasterCacheCapacity(1);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fonts.rasterize("任务完成 ! 得分 " + std::to_string(n++), 24, hv::Color::white()));
}
BENCHMARK(BM_RasterizeFreshText);

}  // namespace

BENCHMARK_MAIN();
