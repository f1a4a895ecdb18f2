#include "content/world/FarTrees.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/world/BillboardOne.h"

namespace content::world {

void FarTrees::update() {
    check_ -= hv::Time::deltaTime();
    if (check_ > 0) return;
    // A car covers a few metres between looks; spread the chunks over the frames.
    check_ = 0.25f + 0.01f * static_cast<float>(gameObject().objectId().index % 16);
    decide();
}

void FarTrees::decide() {
    auto* swap = gameObject().getComponent<game::BillboardOne>();
    const hv::Camera* cam = hv::Camera::main();
    if (!swap || !cam) return;
    const hv::Vector3 eye = cam->transform().position();
    const hv::Vector3 lo = area.min(), hi = area.max();
    const float dx = std::max({lo.x - eye.x, 0.f, eye.x - hi.x});
    const float dz = std::max({lo.z - eye.z, 0.f, eye.z - hi.z});
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d < nearDistance)
        swap->SetMESH();
    else if (d < cam->farClipPlane)
        swap->SetBB();
    else
        swap->SetNO();
}

}  // namespace content::world
