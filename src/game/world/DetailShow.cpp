/*
 * Creation destroys the listed objects once. The two quality setters share a helper that changes
 * the main camera's rendering path, and each leaves the pixel light count at zero.
 */
#include "game/world/DetailShow.h"

#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

namespace {
void useRenderingPath(hv::RenderingPath path) {
    hv::qualitySettings().pixelLightCount = 0;
    // Without a main camera only the light count is set.
    if (hv::Camera* cam = hv::Camera::main()) cam->renderingPath = path;
}
}  // namespace

void DetailShow::awake() {
    hv::qualitySettings().pixelLightCount = 0;
    for (const hv::Ref<hv::GameObject>& ref : objects)
        if (hv::GameObject* obj = ref.get()) hv::destroy(obj);
}

void DetailShow::setLowQuality() {
    useRenderingPath(hv::RenderingPath::VertexLit);
}

void DetailShow::setHighQuality() {
    useRenderingPath(hv::RenderingPath::Forward);
}

}  // namespace game
