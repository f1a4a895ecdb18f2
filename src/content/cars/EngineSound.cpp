#include "content/cars/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "content/art/CarSoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {
// How fast the heard speed and throttle follow the measured ones (per second): quick enough
// to follow the car, slow enough that a bumpy frame does not warble.
constexpr float kFollowRate = 8.f;
// An engine load drop this large in one update is a gear change.
constexpr float kGearDrop = 0.15f;
// The dip recovers at this rate (per second).
constexpr float kDipRecovery = 4.f;
}  // namespace

EngineSound* EngineSound::addTo(hv::GameObject& at, hv::VehicleController* car,
                                const EngineNote& note, float level) {
    hv::Resources& res = hv::Engine::get().resources();
    registerClip(res);
    hv::AudioSource* source = hv::addAudioSource(at,
                                                 {.clip = kClip,
                                                  .volume = 0,
                                                  .loop = true,
                                                  .spatialBlend = 1,
                                                  .minDistance = note.minDistance,
                                                  .maxDistance = note.maxDistance},
                                                 res);
    auto* sound = at.addComponent<EngineSound>();
    sound->note = note;
    sound->level = level;
    sound->vehicle = car;
    sound->source = source;
    return sound;
}

void EngineSound::registerClip(hv::Resources& res) {
    res.registerMissing({{kClip, art::engineLoopClip}}, hv::AssetMaking::AnyThread);
}

float EngineSound::pitchFor(const EngineNote& n, float speedShare, float throttle) {
    // The square root spreads the low speeds, where the ear hears most change; it never falls.
    const float share = std::sqrt(std::clamp(speedShare, 0.f, 1.f));
    return n.idlePitch + (n.topPitch - n.idlePitch) * share +
           n.revPitch * std::clamp(throttle, 0.f, 1.f);
}

void EngineSound::awake() {
    if (!vehicle) vehicle = gameObject().getComponentInParent<hv::VehicleController>();
    if (!source) source = gameObject().getComponent<hv::AudioSource>();
}

void EngineSound::lateUpdate() {
    hv::AudioSource* s = source.get();
    if (!s) return;
    const float dt = hv::Time::deltaTime();
    const hv::Vector3 at = transform().position();
    float speed = 0, throttle = 0, top = std::max(1.f, topSpeed);
    if (const hv::VehicleController* v = vehicle.get()) {
        speed = std::fabs(v->speed());
        throttle = std::clamp(std::fabs(v->motorInput), 0.f, 1.f);
        top = std::max(1.f, v->maxSpeed);
        const float load = v->engineLoad();
        if (lastLoad_ - load > kGearDrop && throttle > 0.3f) dip_ = 1;
        lastLoad_ = load;
    } else if (placed_ && dt > 0) {
        speed = hv::Vector3::distance(at, lastPosition_) / dt;
        // Gaining speed is heard as throttle; cruising as a light load.
        throttle = std::clamp(0.3f + (speed - speed_) / (dt * 3.f), 0.f, 1.f);
    }
    lastPosition_ = at;
    placed_ = true;
    const bool off = switchedOff && switchedOff();
    running_ = off ? std::max(0.f, running_ - dt / std::max(0.01f, stallSeconds)) : 1.f;
    // A dead engine does not follow the wreck's tumbling: it keeps the note it died on.
    const float follow = off ? 0.f : std::min(1.f, kFollowRate * dt);
    speed_ += (speed - speed_) * follow;
    throttle_ += (throttle - throttle_) * follow;
    dip_ = std::max(0.f, dip_ - kDipRecovery * dt);

    if (hearing > 0) {
        const hv::AudioSystem* audio = hv::AudioSystem::find();
        const bool near = audio && audio->listener() &&
                          hv::Vector3::distance(audio->listenerPosition(), at) < hearing;
        if (!near) {
            if (s->isPlaying()) s->stop();
            return;
        }
    }
    if (running_ <= 0) {
        if (s->isPlaying()) s->stop();
        return;
    }
    // A dying engine's note sags as it runs down, and its level fades with it.
    s->pitch = pitchFor(note, speed_ / top, throttle_) * (0.55f + 0.45f * running_);
    const float volume = note.idleVolume + (note.fullVolume - note.idleVolume) * throttle_;
    s->volume = level * volume * (1.f - note.gearDip * dip_) * running_ * running_;
    if (!s->isPlaying() && !s->isPaused()) s->play();
}

}  // namespace content
