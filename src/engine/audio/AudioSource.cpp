#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

namespace hv {

namespace {
AudioDevice* device() {
    AudioSystem* sys = AudioSystem::find();
    return sys ? &sys->device() : nullptr;
}
}  // namespace

AudioDevice* AudioSource::voiceDevice() const {
    // Without a voice the model alone keeps track; the cap hands the device the source back.
    return voiced_ ? device() : nullptr;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    if (state_ != State::Stopped) stop();
    clip_ = std::move(c);
    time_ = 0;
}

void AudioSource::play() {
    if (!clip_) return;
    if (state_ != State::Stopped || time_ >= clip_->length()) time_ = 0;
    state_ = State::Playing;
    fresh_ = true;
    if (AudioDevice* d = voiceDevice()) d->sourcePlay(*this);
}

void AudioSource::stop() {
    const bool sounding = state_ != State::Stopped || !oneShots_.empty();
    state_ = State::Stopped;
    time_ = 0;
    oneShots_.clear();
    if (sounding)
        if (AudioDevice* d = device()) d->sourceStop(*this);
}

void AudioSource::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (AudioDevice* d = voiceDevice()) d->sourcePause(*this);
}

void AudioSource::unPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (AudioDevice* d = voiceDevice()) d->sourceResume(*this);
}

void AudioSource::setTime(float seconds) {
    const float len = clip_ ? clip_->length() : 0.f;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.f, len) : 0.f;
    if (state_ != State::Stopped)
        if (AudioDevice* d = voiceDevice()) d->sourceSeek(*this);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    oneShots_.push_back({c, volumeScale, 0, true});
    if (AudioDevice* d = voiceDevice()) d->sourceOneShot(*this, *c, volumeScale);
}

float AudioSource::ownGain() const {
    return mute ? 0.f : mathf::clamp01(volume);
}

float AudioSource::gainAt(const Vector3& listener) const {
    const float g = ownGain();
    if (g <= 0) return 0;
    const float blend = mathf::clamp01(spatialBlend);
    if (blend <= 0 || minDistance <= 0) return g;
    const float d = Vector3::distance(transform().position(), listener);
    const float clamped = std::clamp(d, minDistance, std::max(minDistance, maxDistance));
    // Inverse distance, clamped, with the blend as roll-off: the law the mixer applies.
    return g * minDistance / (minDistance + blend * (clamped - minDistance));
}

void AudioSource::advance(float seconds) {
    if (state_ == State::Paused || seconds <= 0) return;
    std::erase_if(oneShots_, [seconds](Voice& v) {
        v.time += v.fresh ? 0.f : seconds;
        v.fresh = false;
        return !v.clip || v.time >= v.clip->length();
    });
    if (state_ != State::Playing) return;
    const float len = clip_ ? clip_->length() : 0.f;
    time_ += fresh_ ? 0.f : seconds;
    fresh_ = false;
    if (len > 0 && time_ < len) return;
    if (loop && len > 0) {
        time_ = std::fmod(time_, len);
        return;
    }
    // The end of a clip that does not loop: stopped, position back at the start. The device
    // lets its voice run out by itself; cutting it here would clip the last samples.
    state_ = State::Stopped;
    time_ = 0;
    if (AudioDevice* d = device()) d->sourceEnded(*this);
}

void AudioSource::followDevice(float seconds) {
    const float len = clip_ ? clip_->length() : 0.f;
    if (std::isfinite(seconds)) time_ = std::clamp(seconds, 0.f, len);
}

void AudioSource::onEnable() {
    if (AudioSystem* sys = AudioSystem::find()) sys->add(this);
    if (playOnAwake && clip_ && state_ == State::Stopped) play();
}

void AudioSource::onDisable() {
    // The device hears of the release while the source still plays, so it can hand a music
    // voice over to the next scene instead of fading it out.
    release();
    stop();
}

void AudioSource::onDestroy() {
    release();
}

void AudioSource::release() {
    if (registrySlot_ < 0) return;
    if (AudioSystem* sys = AudioSystem::find()) {
        sys->device().sourceReleased(*this);
        sys->remove(this);
    }
}

}  // namespace hv
