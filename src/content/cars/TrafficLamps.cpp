/*
 * Switches a traffic car's lamps by swapping shared materials in two slots of its body renderer.
 * Each update folds darkness and recent braking into one small state number and touches the
 * renderers only when that number differs from the one last shown.
 */
#include "content/cars/TrafficLamps.h"

#include "content/art/FarCarModel.h"
#include "content/art/NightLamp.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "game/ai/TSSimpleCar.h"

namespace content {

namespace {

std::shared_ptr<hv::Material> lampMaterial(const char* name, float brightness, bool lit) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor({brightness, brightness, brightness, 1});
    // A lamp that is on is drawn unlit, so it keeps its brightness in the dark; one that is off is
    // shaded by the scene's light.
    m->setUnlit(lit);
    return m;
}

}  // namespace

TrafficLampMaterials TrafficLampMaterials::make() {
    TrafficLampMaterials m;
    const art::LampBrightness& k = art::kTrafficLampBrightness;
    m.headOff = lampMaterial("TrafficHeadOff", k.headOff, false);
    m.headOn = lampMaterial("TrafficHeadOn", k.headOn, true);
    m.tailOff = lampMaterial("TrafficTailOff", k.tailOff, false);
    m.tailOn = lampMaterial("TrafficTailOn", k.tailOn, true);
    m.brake = lampMaterial("TrafficBrake", k.brake, true);
    return m;
}

bool TrafficLamps::night() {
    return art::worldIsDark();
}

void TrafficLamps::onEnable() {
    // No real state equals -1, so the next update checks the sky at once and sets the materials
    // afresh.
    shown_ = -1;
    sinceBrake_ = 1e9f;
    nightCheck_ = 0;
}

void TrafficLamps::update() {
    // Night changes slowly: look at the sky about once a second, at a different frame per car.
    nightCheck_ -= hv::Time::deltaTime();
    if (nightCheck_ <= 0 || shown_ < 0) {
        night_ = night();
        // The interval runs from 1 second to about 1.4 (31 * 0.013 = 0.403), which lets the cars'
        // checks drift apart.
        nightCheck_ = 1 + 0.013f * static_cast<float>(gameObject().objectId().index % 32);
    }
    const game::TSSimpleCar* c = car.get();
    // A missing or crashed car counts as not braking, so its brake lights go out once brakeHold
    // has passed.
    sinceBrake_ = c && c->isBreaking && !c->crashed ? 0.0f : sinceBrake_ + hv::Time::deltaTime();
    const int state = (night_ ? 1 : 0) + (sinceBrake_ < brakeHold ? 2 : 0);
    if (state == shown_) return;
    if (hv::Renderer* f = farLamps.get()) f->setEnabled(night_);
    hv::MeshRenderer* r = body.get();
    // Leaving before shown_ is stored means the change is tried again next frame.
    if (!r) return;
    shown_ = state;
    r->setSharedMaterialAt(static_cast<size_t>(headSlot),
                           night_ ? materials.headOn : materials.headOff);
    r->setSharedMaterialAt(
        static_cast<size_t>(tailSlot),
        state >= 2 ? materials.brake : (night_ ? materials.tailOn : materials.tailOff));
}

}  // namespace content
