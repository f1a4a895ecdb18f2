/*
 * Fills tables of settings by quality level, picks or blends values from them and pushes the
 * results to the renderer, the terrains, the main camera and Config. The tables are zero until
 * awake has run, so SetQuality must come after it. Separately, update drives the refresh flag that
 * distance-based components read.
 */
#include "game/world/ManageQuality.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/world/TerrainDetail.h"

namespace game {

namespace {
// Linear between the two ends: tree distances 500 and 2000 at 0.5 give 1250.
float blend(const std::array<float, 2>& ends, float i) {
    return ends[0] + (ends[1] - ends[0]) * i;
}

hv::Camera* findMainCamera() {
    if (hv::GameObject* cam = hv::GameObject::find("Main Camera"))
        if (hv::Camera* c = cam->getComponent<hv::Camera>()) return c;
    return hv::Camera::main();
}
}  // namespace

void ManageQuality::awake() {
    // Starting at the full period makes the first update with a positive frame time raise the
    // tick, instead of one period later.
    Config::refreshObjectQualityTime = refreshObjectQualityHZ;
    terrains.clear();
    for (hv::Component* c : hv::Engine::get().world().components())
        if (auto* t = dynamic_cast<TerrainDetail*>(c); t && !c->isDestroyed())
            terrains.emplace_back(t);
    mainCamera = findMainCamera();
    PixelError_C = {100, 20, 10};
    BaseMapDistance_C = {200, 300};
    TreeDistance_C = {500, 2000};
    TreeBillboard_C = {20, 40};
    TreeFadeBillboard_C = {10, 20};
    ObjectDistance_C = {300, 500, 600};
    CameraDistance_C = {1500, 2500, 3000};
    GrassDistance_C = {0, 0, 150};
    Anisotropic = false;
}

void ManageQuality::start() {
    switch (Config::Quality) {
        case -1:
            SetQuality(0);
            break;
        case 0:
            SetQuality(0.5f);
            break;
        case 1:
            SetQuality(1);
            break;
        // Another level applies nothing here, so the values in force stay as they were.
        default:
            break;
    }
}

void ManageQuality::SetQuality(float i) {
    if (Config::DEBUG) Utils::Log("QUALITY : " + hv::JsonWriter::number(i));
    // Maps -1, 0 and 1 to index 0, 1 and 2. The clamp keeps other levels inside the tables: 5
    // reads index 2.
    const auto level = static_cast<size_t>(std::clamp(Config::Quality + 1, 0, 2));
    PixelError = PixelError_C[level];
    BaseMapDistance = blend(BaseMapDistance_C, i);
    TreeDistance = blend(TreeDistance_C, i);
    TreeBillboard = blend(TreeBillboard_C, i);
    TreeFadeBillboard = blend(TreeFadeBillboard_C, i);
    GrassDistance = GrassDistance_C[level];
    CameraDistance = CameraDistance_C[level];
    ObjectDistance = ObjectDistance_C[level];
    Fog = false;
    Anisotropic = true;

    hv::RenderSystem& render = hv::renderSystem();
    render.settings().fog = Fog;
    render.quality().anisotropicFiltering = Anisotropic;
    render.quality().terrainDetailDistance = GrassDistance;
    // Smoother edges as the level rises: none, 2 and 4 samples per pixel. Not on a software
    // rasteriser, where the samples cost more than twice the frame.
    render.quality().antiAliasing = render.softwareRasteriser() ? 0 : kAntiAliasing_C[level];
    render.quality().softShadows = level == 2;
    // The car's own shadow in the sun's picture at high quality only; the blob shadow
    // stays at every level.
    if (hv::GameObject* car = hv::GameObject::find("Player"))
        for (hv::Renderer* r : car->getComponentsInChildren<hv::Renderer>(true))
            r->castShadows = level == 2;

    for (const hv::Ref<TerrainDetail>& ref : terrains) {
        TerrainDetail* t = ref.get();
        if (!t) continue;
        t->heightmapPixelError = PixelError;
        t->basemapDistance = BaseMapDistance;
        t->treeDistance = TreeDistance;
        t->treeBillboardDistance = TreeBillboard;
        t->treeCrossFadeLength = TreeFadeBillboard;
        // Density is all or nothing: with these tables only the high level has a grass distance
        // above zero.
        t->detailObjectDensity = GrassDistance > 0 ? 1.0f : 0.0f;
        t->detailObjectDistance = GrassDistance;
    }
    Config::ObjectDistance = ObjectDistance;

    if (!mainCamera) mainCamera = findMainCamera();
    if (hv::Camera* cam = mainCamera.get()) {
        cam->farClipPlane = CameraDistance;
        // The exact comparison works because start passes a literal 0 for low; 0.5 and 1 get
        // forward lighting.
        cam->renderingPath = i == 0 ? hv::RenderingPath::VertexLit : hv::RenderingPath::Forward;
    }
}

void ManageQuality::update() {
    Config::refreshObjectQualityTime += hv::Time::deltaTime();
    // The timer restarts at zero and drops the excess, so ticks come slightly further apart than
    // the set period.
    if (Config::refreshObjectQualityTime > refreshObjectQualityHZ) {
        Config::refreshObjectQuality = true;
        Config::refreshObjectQualityTime = 0;
    } else if (Config::refreshObjectQuality) {
        // Lowering the flag only at this object's next update lets components updated before it
        // and after it in a frame both see the tick once. If another period has already passed by
        // then, the flag stays up.
        Config::refreshObjectQuality = false;
    }
}

}  // namespace game
