/*
 * Mixes a car's sounds other than its engine in two ways. Looping beds are steered on each update
 * from the vehicle's speed, wheel contact and skid, while collision and trigger callbacks fire
 * one-shots on a shared source. The clocks that space out the one-shots and the ground checks
 * advance in update, so they stand still while there is no vehicle. addTo wires up the sources and
 * clips that the other methods use.
 */
#include "content/cars/CarSounds.h"

#include <algorithm>
#include <cmath>

#include "content/art/CarSoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/player/WaterTop.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

namespace {

constexpr const char* kSquealClip = "sound/tyre-squeal";
constexpr const char* kRoadClip = "sound/rolling-road";
constexpr const char* kGravelClip = "sound/rolling-gravel";
constexpr const char* kWindClip = "sound/wind";
constexpr const char* kHornClip = "sound/horn";
constexpr const char* kBumpClip = "sound/bump";
constexpr const char* kCrashClip = "sound/crash";
constexpr const char* kGlassClip = "sound/glass";
constexpr const char* kSplashClip = "sound/splash";

// The ground is looked at this often (seconds): the surface changes slowly.
constexpr float kSurfaceEvery = 0.2f;
// Knocks closer together than this are one knock (a scrape's contacts come in bursts).
constexpr float kKnockGap = 0.12f;
// The car carries several colliders, so one plunge can report more than one contact with the
// water; this gap makes them a single splash.
constexpr float kSplashGap = 1.5f;
// How fast the beds' levels move toward their targets (per second): no zipper, no lag.
constexpr float kGlide = 10.f;

// Linear ramp from 0 at `from` to 1 at `to`, clamped outside: share(3.5, 1, 6) is 0.5. An empty or
// reversed range gives 0 and never divides by zero.
float share(float v, float from, float to) {
    return to > from ? std::clamp((v - from) / (to - from), 0.f, 1.f) : 0.f;
}

// Below this a bed is inaudible under the engine: it gives its voice up until wanted again.
constexpr float kSilent = 0.002f;

// Closes part of the gap to the target volume on each call: 20% at a dt of 0.02, and all of it
// from 0.1 up, where the min stops a long frame from overshooting. Pitch is set at once.
void glide(hv::AudioSource* s, float volume, float pitch, float dt) {
    if (!s) return;
    s->volume += (volume - s->volume) * std::min(1.f, kGlide * dt);
    s->pitch = pitch;
    // Both levels count: the target starts a bed whose volume is still 0, and the current volume
    // keeps a fading bed playing until it is quiet.
    const bool wanted = volume > kSilent || s->volume > kSilent;
    // A paused source is left alone, otherwise the next update would undo the pause.
    if (wanted && !s->isPlaying() && !s->isPaused()) s->play();
    if (!wanted && s->isPlaying()) s->stop();
}

hv::AudioSource* bed(hv::GameObject& car, const char* name, const char* clip, bool loop) {
    hv::GameObject* g = hv::createObject(name, &car.transform());
    // Heard from the car, but close to the ears: the chase camera sits a few metres behind.
    return hv::addAudioSource(*g, {.clip = clip,
                                   .volume = 0,
                                   .loop = loop,
                                   .spatialBlend = 0.6f,
                                   .minDistance = 6,
                                   .maxDistance = 150});
}

}  // namespace

void CarSounds::registerClips(hv::Resources& res) {
    res.registerMissing(
        {
            {kSquealClip, art::tyreSquealClip},
            {kRoadClip, art::rollingRoadClip},
            {kGravelClip, art::rollingGravelClip},
            {kWindClip, art::windClip},
            {kHornClip, art::hornClip},
            {kBumpClip, art::bumpClip},
            {kCrashClip, art::crashClip},
            {kGlassClip, art::glassClip},
            {kSplashClip, art::splashClip},
        },
        hv::AssetMaking::AnyThread);  // synthesised from numbers alone
}

CarSounds* CarSounds::addTo(hv::GameObject& car, hv::VehicleController* vehicle,
                            const CarSoundTuning& tuning, bool horn) {
    hv::Resources& res = hv::Engine::get().resources();
    // Comes before the sources and loads below, which look the clips up by these names.
    registerClips(res);
    auto* sounds = car.addComponent<CarSounds>();
    sounds->vehicle = vehicle;
    sounds->tuning = tuning;
    sounds->tyres = bed(car, "TyreSound", kSquealClip, true);
    sounds->road = bed(car, "RoadSound", kRoadClip, true);
    sounds->gravel = bed(car, "GravelSound", kGravelClip, true);
    sounds->wind = bed(car, "WindSound", kWindClip, true);
    sounds->knocks = bed(car, "KnockSound", kBumpClip, false);
    // No glide drives this source, so its volume stays fixed and each one-shot brings its own
    // loudness.
    sounds->knocks->volume = 1;
    if (horn) {
        sounds->horn = bed(car, "Horn", kHornClip, true);
        sounds->horn->volume = 0.8f;
    }
    sounds->bump = res.load<hv::AudioClip>(kBumpClip);
    sounds->crash = res.load<hv::AudioClip>(kCrashClip);
    sounds->glass = res.load<hv::AudioClip>(kGlassClip);
    sounds->splash = res.load<hv::AudioClip>(kSplashClip);
    return sounds;
}

// The negated test also turns a NaN speed into silence. With the default tuning a closing speed of
// 9 gives a share of 0.41 and a volume of about 0.6; the lightest audible knock starts at 0.05.
float CarSounds::impactVolume(const CarSoundTuning& t, float speed) {
    if (!(speed > t.knockFrom)) return 0;
    // Loudness grows more slowly than the speed, as the ear hears it.
    return std::pow(share(speed, t.knockFrom, t.loudest), 0.6f) * 0.95f + 0.05f;
}

void CarSounds::lookAtGround() {
    const hv::VehicleController* v = vehicle.get();
    if (!v) return;
    // The rear wheels say it best: the front ones may already be over the verge.
    int open = 0, seen = 0;
    for (int i = 2; i < 4; ++i) {
        const hv::WheelGround g = v->wheelPose(i).ground;
        if (g == hv::WheelGround::None) continue;
        ++seen;
        open += g == hv::WheelGround::Open ? 1 : 0;
    }
    // A tie counts as off the road: one open wheel and one on a road give 2 >= 2. With no ground
    // under either wheel the last answer stands, so a jump does not switch beds.
    if (seen > 0) offRoad_ = open * 2 >= seen;
}

void CarSounds::update() {
    const hv::VehicleController* v = vehicle.get();
    if (!v) return;
    const float dt = hv::Time::deltaTime();
    knockClock_ += dt;
    splashClock_ += dt;
    surfaceClock_ += dt;
    if (surfaceClock_ >= kSurfaceEvery) {
        surfaceClock_ = 0;
        lookAtGround();
    }

    const float speed = std::fabs(v->speed());
    float skid = 0;
    int grounded = 0;
    for (int i = 0; i < 4; ++i) {
        const hv::WheelPose w = v->wheelPose(i);
        if (!w.grounded) continue;
        ++grounded;
        // The worst sliding wheel sets the squeal; wheels in the air were skipped above, so their
        // spin is not heard.
        skid = std::max(skid, w.skid);
    }
    const float onGround = static_cast<float>(grounded) / 4.f;
    const float rolling = share(speed, 0.5f, tuning.rollingTopSpeed);
    // The factors multiply, so a slide needs both skid and speed to be heard: by default a skid of
    // 0.625 at 3.5 units/s gives 0.5 * 0.5 = 0.25.
    const float squeal =
        share(skid, tuning.squealFrom, 1.f) * share(speed, 1.f, 6.f) * (grounded > 0 ? 1.f : 0.f);
    glide(tyres.get(), tuning.squealLevel * squeal, 0.9f + 0.25f * skid, dt);
    const float bedLevel = tuning.rollingLevel * rolling * onGround;
    // Both rolling beds are glided on every update, the unused one toward 0, so a change of
    // surface crossfades instead of cutting.
    glide(road.get(), offRoad_ ? 0.f : bedLevel, 0.7f + 0.6f * rolling, dt);
    glide(gravel.get(), offRoad_ ? bedLevel * 1.2f : 0.f, 0.7f + 0.5f * rolling, dt);
    const float gust = share(speed, tuning.windFrom, tuning.windTopSpeed);
    // Squaring keeps the wind faint until the car is fast: at 23 units/s the default gust is 0.5
    // and the level 0.6 * 0.25 = 0.15.
    glide(wind.get(), tuning.windLevel * gust * gust, 0.8f + 0.5f * gust, dt);

    // Empty on a car built without a horn. The clip loops, so it must be stopped on release.
    if (hv::AudioSource* h = horn.get()) {
        const bool held = hv::input().getAction(hv::Action::Horn);
        if (held && !h->isPlaying()) h->play();
        if (!held && h->isPlaying()) h->stop();
    }
}

void CarSounds::onCollisionEnter(const hv::Collision& c) {
    hv::AudioSource* s = knocks.get();
    if (!s || knockClock_ < kKnockGap) return;
    // The closing speed along the contact: sliding along a wall or onto the next piece of
    // ground is no knock.
    const float closing =
        c.contactCount > 0 ? std::fabs(hv::Vector3::dot(c.relativeVelocity, c.contacts[0].normal))
                           : c.relativeVelocity.magnitude();
    // Scraping a wall at 20 units/s with only 1 unit/s into it counts as 1, below the default
    // knockFrom, and stays silent.
    const float volume = impactVolume(tuning, closing);
    if (volume <= 0) return;
    // Restarted only for a knock that is heard, so a faint touch cannot mask a hard hit right
    // after it.
    knockClock_ = 0;
    if (closing < tuning.crashFrom) {
        s->playOneShot(bump, volume);
        return;
    }
    s->playOneShot(crash, volume);
    if (closing >= tuning.glassFrom) s->playOneShot(glass, volume * 0.8f);
}

void CarSounds::onTriggerEnter(hv::Collider& other) {
    if (!knocks || splashClock_ < kSplashGap) return;
    if (!other.gameObject().getComponent<game::WaterTop>()) return;
    const hv::VehicleController* v = vehicle.get();
    const float speed = v ? std::fabs(v->speed()) : 0.f;
    // Reset only once water is confirmed, so passing through other triggers does not delay a
    // splash. Without a vehicle the speed counts as 0 and the splash plays at 0.4; at 11 units/s
    // it plays at 0.7.
    splashClock_ = 0;
    knocks->playOneShot(splash, 0.4f + 0.6f * share(speed, 2.f, 20.f));
}

}  // namespace content
