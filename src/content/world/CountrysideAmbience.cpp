#include "content/world/CountrysideAmbience.h"

#include <algorithm>
#include <cmath>

#include "content/art/AmbienceSounds.h"
#include "content/world/DayNightCycle.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/player/WaterTop.h"

namespace content::world {

namespace {

constexpr const char* kBirds = "sound/ambience-birds";
constexpr const char* kCrickets = "sound/ambience-crickets";
constexpr const char* kWater = "sound/ambience-water";
// The distance to the water is looked at this often (seconds).
constexpr float kLookEvery = 0.25f;
// Beds glide toward their levels at this rate (per second): the day turns slowly anyway.
constexpr float kGlide = 2.f;
constexpr float kFar = 1e6f;

hv::AudioSource* bed(hv::GameObject& ears, const char* clip) {
    return hv::addAudioSource(
        ears, {.clip = clip, .volume = 0, .loop = true, .bus = hv::AudioBus::Ambience});
}

void glide(hv::AudioSource* s, float target, float dt) {
    if (!s) return;
    // The countryside goes on through a dialog's pause (a paused game is no dead silence), but
    // not when the player muted the game, which holds the same global pause.
    s->ignoreListenerPause = !game::Config::muteAll;
    s->volume += (target - s->volume) * std::min(1.f, kGlide * dt);
    if (!s->isPlaying() && !s->isPaused()) s->play();
}

}  // namespace

void CountrysideAmbience::registerClips(hv::Resources& res) {
    res.registerMissing(
        {{kBirds, art::birdsClip}, {kCrickets, art::cricketsClip}, {kWater, art::waterClip}},
        hv::AssetMaking::AnyThread);  // synthesised from numbers alone
}

CountrysideAmbience* CountrysideAmbience::addTo(hv::GameObject& ears, DayNightCycle* cycle) {
    registerClips(hv::Engine::get().resources());
    auto* a = ears.addComponent<CountrysideAmbience>();
    a->cycle = cycle;
    a->birds = bed(ears, kBirds);
    a->crickets = bed(ears, kCrickets);
    a->water = bed(ears, kWater);
    return a;
}

float CountrysideAmbience::daylight(float sunElevation) {
    const float t = std::clamp((sunElevation + 6.f) / 14.f, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float CountrysideAmbience::waterDistance() const {
    const hv::Vector3 ears = transform().position();
    float nearest = kFar;
    for (const hv::Ref<hv::Collider>& w : waters_) {
        const hv::Collider* c = w.get();
        hv::Vector3 lo, hi;
        if (!c || !c->bounds(lo, hi)) continue;
        const hv::Vector3 closest{std::clamp(ears.x, lo.x, hi.x), std::clamp(ears.y, lo.y, hi.y),
                                  std::clamp(ears.z, lo.z, hi.z)};
        nearest = std::min(nearest, hv::Vector3::distance(ears, closest));
    }
    return nearest;
}

void CountrysideAmbience::start() {
    // The water surfaces are the volumes the car can drown in.
    for (hv::Component* c : hv::Engine::get().world().components())
        if (auto* top = dynamic_cast<game::WaterTop*>(c); top && !top->isDestroyed())
            if (auto* collider = top->gameObject().getComponent<hv::Collider>())
                waters_.emplace_back(collider);
    lookClock_ = kLookEvery;
}

void CountrysideAmbience::update() {
    const float dt = hv::Time::unscaledDeltaTime();
    lookClock_ += dt;
    if (lookClock_ >= kLookEvery) {
        lookClock_ = 0;
        const float near =
            std::clamp(1.f - waterDistance() / std::max(1.f, waterHearing), 0.f, 1.f);
        waterNear_ = near * near;
    }
    const DayNightCycle* day = cycle.get();
    const float light = day ? daylight(day->sunElevation()) : 1.f;
    glide(birds.get(), birdsLevel * light, dt);
    glide(crickets.get(), cricketsLevel * (1.f - light), dt);
    glide(water.get(), waterLevel * waterNear_, dt);
}

}  // namespace content::world
