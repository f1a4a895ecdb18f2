#include "game/world/CreateBB.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace game {

CreateBB::Framing CreateBB::frame(const hv::Bounds& b) {
    Framing f;
    const hv::Vector3 minP = b.min(), maxP = b.max();
    f.position = b.center;
    // In front of the object's near face (the camera looks along +Z): for an object around
    // the origin this is 2 × min z − 1; the distance grows with the object's own extent but
    // the camera never ends up behind an object placed farther along +Z.
    f.position.z = minP.z - (std::fabs(minP.z) + 1);
    f.farClip = 10 - f.position.z + maxP.z;
    const hv::Vector3 half = b.extents;
    f.halfHeight = 1.01f * std::max(half.y, half.x);
    f.position.y += 0.05f * f.halfHeight;
    return f;
}

void CreateBB::start() {
    startRoutine([this] { return step(); });
}

float CreateBB::step() {
    hv::GameObject* target = objectToRender.get();
    hv::Renderer* r = target ? target->getComponent<hv::Renderer>() : nullptr;
    hv::Camera* cam = hv::Camera::main();
    if (stage_ == 0) {
        if (!target || !r || !cam) {
            finished = true;
            return -1;
        }
        cam->orthographic = true;
        const float sw = static_cast<float>(std::max(1, hv::Screen::width()));
        const float sh = static_cast<float>(std::max(1, hv::Screen::height()));
        cam->rect = {0, 0, static_cast<float>(imageWidth) / sw,
                     static_cast<float>(imageHeight) / sh};
        const Framing f = frame(r->bounds());
        cam->transform().setPosition(f.position);
        cam->nearClipPlane = f.nearClip;
        cam->farClipPlane = f.farClip;
        cam->orthographicSize = f.halfHeight;
        stage_ = 1;
        return 0;  // the next resume comes after this frame has been drawn
    }
    auto picture = std::make_shared<hv::Texture>(std::max(0, imageWidth), std::max(0, imageHeight));
    hv::RenderSystem* rs = hv::RenderSystem::find();
    if (!rs || !rs->readPixels(0, 0, imageWidth, imageHeight, *picture)) {
        // A window that shows its frames directly keeps them for reading only from the first
        // read on: the next frame can be read.
        if (rs && ++failedReads_ < kReadAttempts) return 0;
        finished = true;
        hv::Log::info("billboard snapshot: the frame could not be read");
        return -1;
    }
    finished = true;
    image = std::move(picture);
    if (!outputPath.empty()) image->writePNG(outputPath);
    return -1;
}

}  // namespace game
