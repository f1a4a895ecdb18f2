/*
 * Polls the ambient light's luma and switches the lights and glows only when the answer changes;
 * onEnable() resets the state to unknown, so the next update() looks and applies at once.
 */
#include "content/art/NightLamp.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace content::art {

bool worldIsDark() {
    hv::RenderSystem* rs = hv::RenderSystem::find();
    if (!rs) return false;
    const hv::Color a = rs->settings().ambientLight;
    return 0.3f * a.r + 0.59f * a.g + 0.11f * a.b < kDarkAmbient;
}

void NightLamp::onEnable() {
    lit_ = -1;
    check_ = 0;
}

void NightLamp::update() {
    check_ -= hv::Time::deltaTime();
    if (check_ > 0 && lit_ >= 0) return;
    // Object index 31 waits 1.403 s between looks; index 32 wraps back to 1 s.
    check_ = 1 + 0.013f * static_cast<float>(gameObject().objectId().index % 32);
    const bool on = worldIsDark();
    if (lit_ == (on ? 1 : 0)) return;
    apply(on);
}

void NightLamp::apply(bool on) {
    lit_ = on ? 1 : 0;
    for (const auto& l : lights)
        if (hv::Light* light = l.get()) light->setEnabled(on);
    for (const auto& g : glows)
        if (hv::GameObject* glow = g.get()) glow->setActive(on);
}

}  // namespace content::art
