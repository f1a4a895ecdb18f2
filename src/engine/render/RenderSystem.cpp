/*
 * Keeps the lists of enabled render components and answers what a camera or shadow view should
 * draw. Components add and remove themselves through find(), and install picks up those already
 * enabled. Culling walks the mesh renderers alongside a parallel list of entries, which holds
 * copied data for static renderers and sends the others to a live check; both paths end in the
 * same distance and fog test, fed by the settings and quality held here. Once per frame, beginGUI
 * advances emitters and animations.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SlotList.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace hv {

namespace {

// Lists the component only if it really is a T, so install can offer each component to every kind
// in turn.
template <class T>
void adopt(RenderSystem& rs, Component* c) {
    if (auto* t = dynamic_cast<T*>(c)) rs.add(t);
}

}  // namespace

RenderSystem& RenderSystem::install(Engine& engine) {
    if (RenderSystem* rs = engine.subsystem<RenderSystem>()) return *rs;
    RenderSystem& rs = engine.addSubsystem(std::make_unique<RenderSystem>());
    // Components enabled before the system existed got nullptr from find() and could not list
    // themselves, so they are gathered here.
    for (Component* c : engine.world().components()) {
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        adopt<Camera>(rs, c);
        adopt<MeshRenderer>(rs, c);
        adopt<Light>(rs, c);
        adopt<LensFlare>(rs, c);
        adopt<ParticleEmitter>(rs, c);
        adopt<Animation>(rs, c);
        adopt<TextMesh>(rs, c);
    }
    return rs;
}

RenderSystem* RenderSystem::find() {
    // The existence check comes first, so a component enabled or disabled without an engine simply
    // gets nullptr.
    return Engine::exists() ? Engine::get().subsystem<RenderSystem>() : nullptr;
}

const std::vector<Camera*>& RenderSystem::camerasByDepth() {
    // Sorting a fresh copy picks up changed depths and leaves cameras_ in enable order, which the
    // stable sort then keeps among cameras of equal depth.
    sortedCameras_ = cameras_;
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sortedCameras_;
}

Light* RenderSystem::sun() const {
    // A chosen light is taken whatever its type, but only while enabled; otherwise the search
    // falls back to the list.
    if (Light* l = settings_.sun.get(); l && l->isActiveAndEnabled()) return l;
    for (Light* l : lights_)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void RenderSystem::cull(const Camera& camera, std::vector<MeshRenderer*>& out) {
    cullInto(Frustum(camera.viewProjectionMatrix()), camera.transform().position(),
             camera.cullingMask, false, out);
}

void RenderSystem::cullCasters(const Frustum& frustum, Vector3 eye, uint32_t layerMask,
                               std::vector<MeshRenderer*>& out) {
    cullInto(frustum, eye, layerMask, true, out);
}

// Sorts a renderer into Moving or Fixed on first use. That choice, and the values copied for a
// Fixed one, hold until the renderer is removed and added again, so later changes to its layer,
// distances or position do not reach culling.
RenderSystem::CullEntry& RenderSystem::entry(size_t i) {
    CullEntry& e = entries_[i];
    if (e.kind != CullEntry::Kind::Unread) return e;
    const MeshRenderer& r = *renderers_[i];
    const Mesh* m = r.mesh();
    // Without a mesh to draw yet it is read again next time.
    if (!r.isStatic || !m || m->indexCount() == 0) {
        if (!r.isStatic) e.kind = CullEntry::Kind::Moving;
        return e;
    }
    e.kind = CullEntry::Kind::Fixed;
    e.castShadows = r.castShadows;
    e.cullInFog = r.cullInFog;
    e.layer = r.gameObject().layer();
    e.lodNear = r.lodNear;
    e.lodFar = r.lodFar;
    e.box = r.bounds();
    const Renderer* group = r.lodGroup.get();
    // A renderer that is its own group reuses the box just computed. Sharing the group's box makes
    // its members measure distance alike.
    e.rangeBox = group && group != &r ? group->bounds() : e.box;
    e.nearBox = r.lodBoxes ? r.lodBoxes->nearBox : e.rangeBox;
    e.farBox = r.lodBoxes ? r.lodBoxes->farBox : e.rangeBox;
    return e;
}

void RenderSystem::cullInto(const Frustum& frustum, Vector3 eye, uint32_t layerMask, bool casters,
                            std::vector<MeshRenderer*>& out) {
    out.clear();
    const long frame = Time::frameCount();
    // Masking with 31 keeps the shift within the 32-bit mask; layer 33 would test bit 1.
    auto onLayer = [layerMask](int layer) { return (layerMask >> (layer & 31)) & 1u; };
    for (size_t i = 0; i < renderers_.size(); ++i) {
        const CullEntry& e = entry(i);
        MeshRenderer* r = renderers_[i];
        if (e.kind == CullEntry::Kind::Fixed) {
            // The flag and layer tests come first because they are cheapest; the frustum test runs
            // last, on what remains.
            if ((casters && !e.castShadows) || !onLayer(e.layer) ||
                !inRange(e.lodNear, e.lodFar, e.cullInFog, e.rangeBox, e.nearBox, e.farBox, eye) ||
                !frustum.intersects(e.box))
                continue;
        } else {
            // Moving and Unread renderers are read live on each call, so a static one still
            // waiting for its mesh is handled here too.
            if ((casters && !r->castShadows) || !onLayer(r->gameObject().layer())) continue;
            const Mesh* m = r->mesh();
            if (!m || m->indexCount() == 0) continue;
            const Bounds b = r->bounds();
            if (!inDrawRange(*r, b, eye) || !frustum.intersects(b)) continue;
        }
        // Shadow passes skip the mark, so casting a shadow alone does not make a renderer count as
        // visible.
        if (!casters) r->markVisible(frame);
        out.push_back(r);
    }
}

bool RenderSystem::inDrawRange(const Renderer& r, const Bounds& b, Vector3 eye) const {
    const bool ranged = r.lodNear > 0 || r.lodFar < std::numeric_limits<float>::infinity();
    // Leaves before the group's bounds are computed, as neither distance nor fog can exclude this
    // renderer.
    if (!ranged && !r.cullInFog) return true;
    const Renderer* group = r.lodGroup.get();
    const Bounds& rangeBox = group && group != &r ? group->bounds() : b;
    return inRange(r.lodNear, r.lodFar, r.cullInFog, rangeBox,
                   r.lodBoxes ? r.lodBoxes->nearBox : rangeBox,
                   r.lodBoxes ? r.lodBoxes->farBox : rangeBox, eye);
}

bool RenderSystem::inRange(float lodNear, float lodFar, bool cullInFog, const Bounds& rangeBox,
                           const Bounds& nearBox, const Bounds& farBox, Vector3 eye) const {
    const bool ranged = lodNear > 0 || lodFar < std::numeric_limits<float>::infinity();
    // Only linear fog has a distance at which it is complete; the exponential modes never quite
    // reach full, so they hide nothing here.
    const bool fogged = cullInFog && settings_.fog && settings_.fogMode == FogMode::Linear;
    if (!ranged && !fogged) return true;
    const float d2 = rangeBox.sqrDistance(eye);
    // Squared distances save the root: a fog end of 300 drops boxes from 90000 upwards.
    if (fogged && d2 >= settings_.fogEndDistance * settings_.fogEndDistance) return false;
    if (!ranged) return true;
    // A zero or negative bias counts as 1, so it cannot collapse the ranges. With bias 0.4, a
    // lodNear of 50 becomes 20.
    const float bias = quality_.lodBias > 0 ? quality_.lodBias : 1.f;
    const float nearLimit = lodNear * bias, farLimit = lodFar * bias;
    // The near limit is inclusive and the far limit exclusive, so two levels that meet at one
    // distance, measured to the same box, are never both drawn or both missing there. An infinite
    // lodFar stays infinite after scaling.
    return nearBox.sqrDistance(eye) >= nearLimit * nearLimit &&
           farBox.sqrDistance(eye) < farLimit * farLimit;
}

bool RenderSystem::readPixels(int x, int y, int w, int h, Texture& dst, int dstX, int dstY) {
    if (!reader_ || w <= 0 || h <= 0 || dstX < 0 || dstY < 0 || dstX + w > dst.width() ||
        dstY + h > dst.height())
        return false;
    // The block must hold exactly w × h pixels before the texture is touched, since the copy below
    // reads that many.
    if (!reader_->readPixels(x, y, w, h, readBuffer_) ||
        readBuffer_.size() != static_cast<size_t>(w) * h)
        return false;
    std::vector<Color32> px = dst.pixels32();
    // Copies row by row because the block and texture widths may differ: in a texture 8 wide, dstX
    // 2 and dstY 1 put the first row at index 10.
    for (int row = 0; row < h; ++row)
        std::copy_n(readBuffer_.begin() + static_cast<size_t>(row) * w, w,
                    px.begin() + static_cast<size_t>(dstY + row) * dst.width() + dstX);
    dst.setPixels32(std::move(px));
    dst.apply();
    return true;
}

void RenderSystem::advance(float dt) {
    for (ParticleEmitter* e : emitters_)
        e->simulate(dt);
    for (Animation* a : animations_)
        a->advance(dt);
}

void RenderSystem::beginGUI() {
    advance(Engine::get().time().deltaTime);
}

void RenderSystem::add(Camera* c) {
    slots::add(cameras_, c, &Camera::registrySlot_);
}
void RenderSystem::remove(Camera* c) {
    // Removal keeps the order here, unlike the other lists, because camerasByDepth relies on it
    // for ties.
    slots::removeStable(cameras_, c, &Camera::registrySlot_);
}
void RenderSystem::add(MeshRenderer* r) {
    // An entry is appended only when the renderer was newly listed; an extra one would break the
    // index match with renderers_.
    if (slots::add(renderers_, r, &MeshRenderer::registrySlot_)) entries_.emplace_back();
}
void RenderSystem::remove(MeshRenderer* r) {
    const int i = slots::removeSwap(renderers_, r, &MeshRenderer::registrySlot_);
    // A negative slot means the renderer was not listed, so no entry may be dropped.
    if (i < 0) return;
    // The entries follow the renderers' swap.
    entries_[static_cast<size_t>(i)] = entries_.back();
    entries_.pop_back();
}
void RenderSystem::add(Light* l) {
    slots::add(lights_, l, &Light::registrySlot_);
}
void RenderSystem::remove(Light* l) {
    slots::removeSwap(lights_, l, &Light::registrySlot_);
}
void RenderSystem::add(LensFlare* f) {
    slots::add(flares_, f, &LensFlare::registrySlot_);
}
void RenderSystem::remove(LensFlare* f) {
    slots::removeSwap(flares_, f, &LensFlare::registrySlot_);
}
void RenderSystem::add(ParticleEmitter* e) {
    slots::add(emitters_, e, &ParticleEmitter::registrySlot_);
}
void RenderSystem::remove(ParticleEmitter* e) {
    slots::removeSwap(emitters_, e, &ParticleEmitter::registrySlot_);
}
void RenderSystem::add(Animation* a) {
    slots::add(animations_, a, &Animation::registrySlot_);
}
void RenderSystem::remove(Animation* a) {
    slots::removeSwap(animations_, a, &Animation::registrySlot_);
}
void RenderSystem::add(TextMesh* t) {
    slots::add(texts_, t, &TextMesh::registrySlot_);
}
void RenderSystem::remove(TextMesh* t) {
    slots::removeSwap(texts_, t, &TextMesh::registrySlot_);
}

// Installs the system when absent, so even reading a setting through the two shortcuts below can
// add a subsystem and walk the world's components.
RenderSystem& renderSystem() {
    if (RenderSystem* rs = RenderSystem::find()) return *rs;
    return RenderSystem::install(Engine::get());
}

RenderSettings& renderSettings() {
    return renderSystem().settings();
}

QualitySettings& qualitySettings() {
    return renderSystem().quality();
}

}  // namespace hv
