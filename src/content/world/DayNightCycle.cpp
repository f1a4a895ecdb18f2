#include "content/world/DayNightCycle.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace content::world {

namespace {
struct Look {
    hv::Color top, horizon, ambient, sunColor;
    float intensity;
};
// A moonlit night: a deep blue sky lighter toward the horizon, the land still readable.
const Look kNight{{0.04f, 0.06f, 0.15f, 1},
                  {0.14f, 0.18f, 0.3f, 1},
                  {0.17f, 0.19f, 0.27f, 1},
                  {0.55f, 0.62f, 0.9f, 1},
                  0.25f};
const Look kDusk{{0.22f, 0.3f, 0.55f, 1},
                 {0.95f, 0.6f, 0.4f, 1},
                 {0.35f, 0.3f, 0.3f, 1},
                 {1.0f, 0.7f, 0.45f, 1},
                 0.7f};
const Look kDay{{0.25f, 0.48f, 0.85f, 1},
                {0.72f, 0.83f, 0.93f, 1},
                {0.42f, 0.44f, 0.48f, 1},
                {1.0f, 0.97f, 0.9f, 1},
                1.1f};

Look blend(const Look& a, const Look& b, float t) {
    return {hv::Color::lerp(a.top, b.top, t), hv::Color::lerp(a.horizon, b.horizon, t),
            hv::Color::lerp(a.ambient, b.ambient, t), hv::Color::lerp(a.sunColor, b.sunColor, t),
            hv::mathf::lerp(a.intensity, b.intensity, t)};
}
}  // namespace

float DayNightCycle::sunElevation() const {
    // Sunrise at 6, noon at 12 (70 degrees high), sunset at 18.
    return 70.0f * std::sin((hour - 6.0f) / 12.0f * hv::mathf::PI);
}

void DayNightCycle::start() {
    apply();
}

void DayNightCycle::update() {
    if (dayLengthSeconds <= 0) return;
    hour = std::fmod(hour + hv::Time::deltaTime() * 24.0f / dayLengthSeconds, 24.0f);
    apply();
}

void DayNightCycle::apply() {
    const float elev = sunElevation();
    Look look;
    if (elev <= -8)
        look = kNight;
    else if (elev < 12)
        look = blend(kNight, kDusk, (elev + 8) / 20);
    else
        look = blend(kDusk, kDay, hv::mathf::clamp01((elev - 12) / 25));
    // The light shines along its forward axis: pitch it down by the elevation. At night the
    // moon takes over from the opposite side.
    const float az = sunAzimuth + (hour - 12.0f) * 15.0f;
    const bool night = elev < 0;
    if (hv::Light* l = sun.get()) {
        l->color = look.sunColor;
        l->intensity = look.intensity;
        l->transform().setRotation(hv::Quaternion::euler(
            night ? std::max(-elev, 20.0f) : std::max(elev, 4.0f), night ? az + 180 : az, 0));
    }
    if (hv::RenderSystem* rs = hv::RenderSystem::find()) {
        hv::RenderSettings& s = rs->settings();
        s.skyTopColor = look.top;
        s.skyHorizonColor = look.horizon;
        s.ambientLight = look.ambient;
        s.fog = true;
        s.fogMode = hv::FogMode::Linear;
        s.fogColor = look.horizon;
        s.fogStartDistance = 350;
        s.fogEndDistance = 1400;
        s.sun = sun.get();
        s.flareStrength = night ? 0 : hv::mathf::clamp01(elev / 10);
    }
}

void DayNightCycle::lateUpdate() {
    hv::Light* l = sun.get();
    const hv::Camera* cam = hv::Camera::main();
    if (!l || !cam) return;
    // Far along the direction the light comes from, but inside the camera's far plane.
    const float d = cam->farClipPlane * 0.8f;
    const hv::Vector3 toLight = cam->transform().position() - l->transform().forward() * d;
    if (hv::GameObject* flare = sunFlare.get()) flare->transform().setPosition(toLight);
    // At night the light is the moon's: the disc hangs where it comes from.
    if (hv::GameObject* m = moon.get()) {
        const bool night = sunElevation() < 0;
        if (m->activeSelf() != night) m->setActive(night);
        if (night) m->transform().setPosition(toLight);
    }
}

}  // namespace content::world
