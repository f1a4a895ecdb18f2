/*
 * Counts down between looks, and at each look measures every chunk's distance to the main camera
 * over the ground, leaving height out. It first settles whether the merged cards can stand for the
 * whole block, then sets each chunk to agree. The countdown starts at zero, so the first update
 * already decides.
 */
#include "content/world/FarTrees.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace content::world {

namespace {

/// Distance on the ground plane from `eye` to the nearest point of `area`.
float flatDistance(const hv::Bounds& area, hv::Vector3 eye) {
    const hv::Vector3 lo = area.min(), hi = area.max();
    // Between lo and hi both differences are negative and the 0 wins; with x from 10 to 20, an eye
    // at 26 gives 6.
    const float dx = std::max({lo.x - eye.x, 0.f, eye.x - hi.x});
    const float dz = std::max({lo.z - eye.z, 0.f, eye.z - hi.z});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void FarTrees::update() {
    check_ -= hv::Time::deltaTime();
    if (check_ > 0) return;
    // A car covers a few metres between looks; spread the blocks over the frames.
    check_ = 0.25f + 0.01f * static_cast<float>(gameObject().objectId().index % 16);
    decide();
}

void FarTrees::decide() {
    const hv::Camera* cam = hv::Camera::main();
    if (!cam) return;
    const hv::Vector3 eye = cam->transform().position();
    const float farPlane = cam->farClipPlane;
    bool allCards = merged.get() != nullptr && !chunks.empty();
    float nearest = farPlane;
    for (const Chunk& c : chunks) {
        const float d = flatDistance(c.area, eye);
        allCards = allCards && d >= nearDistance;
        nearest = std::min(nearest, d);
    }
    const bool showMerged = allCards && nearest < farPlane;
    // The first decision sets the object's state whatever it was before; later ones touch it only
    // on a change.
    if (hv::GameObject* m = merged.get(); m && (!decided_ || showMerged != mergedShown_))
        m->setActive(showMerged);
    mergedShown_ = showMerged;
    decided_ = true;
    for (const Chunk& c : chunks) {
        game::BillboardOne* swap = c.swap.get();
        if (!swap) continue;
        const float d = flatDistance(c.area, eye);
        if (showMerged || d >= farPlane)
            swap->SetNO();
        else if (d < nearDistance)
            swap->SetMESH();
        else
            swap->SetBB();
    }
}

}  // namespace content::world
