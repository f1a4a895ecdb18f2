// Frames per second of the desktop renderer at 1280x720: 500 meshes (about 100k triangles),
// a sun, fog and sky, under a full GUI pass (labels in Chinese, boxes, buttons, textures).
// Each iteration is one whole engine frame through the real window, swap included. Under Xvfb
// this measures Mesa's software rasteriser (llvmpipe), the slowest machine the game meets.
// Without a display the benchmark is skipped with a message.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Api.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace hv;

/// A heads-up display as busy as the game's: texts, boxes, buttons and images every frame.
class BusyGui : public Component {
public:
    std::shared_ptr<Texture> icon = std::make_shared<Texture>(64, 64, Color32{200, 80, 40, 255});
    void onGUI() override {
        for (int i = 0; i < 12; ++i) {
            const float y = 10 + 40.f * static_cast<float>(i);
            Gui::box({10, y, 260, 34}, "");
            Gui::label({20, y + 6, 240, 24}, i % 2 ? "任务 " + std::to_string(i) : "Speed 88 km/h");
            Gui::drawTexture({1200, y, 34, 34}, icon);
        }
        for (int i = 0; i < 6; ++i)
            Gui::button({400 + 130.f * static_cast<float>(i), 640, 120, 50}, "按钮");
        Gui::label({500, 20, 400, 40}, "警察巡逻 — 第一关");
    }
};

void build() {
    GameObject* cam = createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 25, -45});
    cam->transform().lookAt({0, 0, 0});
    cam->addComponent<Camera>()->farClipPlane = 500;
    GameObject* sun = createObject("Sun");
    sun->transform().setEulerAngles({50, 30, 0});
    sun->addComponent<Light>();
    RenderSettings& s = renderSettings();
    s.fog = true;
    s.fogEndDistance = 200;

    // Ten shared meshes of about 200 triangles (spheres 224, cylinders 176) and ten materials, as a
    // town's props would be.
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (int i = 0; i < 10; ++i)
        meshes.push_back(i % 2 ? MeshBuilder::sphere(0.8f, 16, 8)
                               : MeshBuilder::cylinder(0.6f, 1.6f, 44));
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 10; ++i) {
        auto m = std::make_shared<Material>("m" + std::to_string(i));
        m->setColor({0.3f + 0.07f * i, 0.8f - 0.05f * i, 0.5f, 1});
        mats.push_back(m);
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* go = createObject("Prop");
        go->transform().setPosition(
            {static_cast<float>(i % 25) * 3 - 36, 0, static_cast<float>(i / 25) * 3 - 20});
        go->addComponent<MeshFilter>()->mesh = meshes[static_cast<size_t>(i) % meshes.size()];
        go->addComponent<MeshRenderer>()->setSharedMaterial(mats[static_cast<size_t>(i) % 10]);
    }
    createObject("Hud")->addComponent<BusyGui>();
}

void BM_DesktopFrame(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    test::Harness h;
    DesktopOptions o;
    o.vsync = false;
    DesktopApp app(h.engine(), o);
    std::string error;
    if (!app.open(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    build();
    for (int i = 0; i < 5; ++i)
        app.step(1.f / 60);  // uploads and font rendering happen once, outside the timing
    for (auto _ : state)
        app.step(1.f / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(app.backend().triangles());
    state.counters["draws"] = app.backend().drawCalls();
    state.counters["gui_cmds"] = app.backend().guiCommandsDrawn();
    h.engine().world().clear();
}
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
