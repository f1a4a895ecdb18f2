/*
 * Keeps the enabled sources and listeners, and turns their state into gains and voices for the
 * device. Each frame the play positions advance, the voice cap ranks what is still sounding, and
 * the device then updates from the result. A source denied a voice keeps advancing in the model,
 * so its main voice can restart at the right position. The sources' private state and voice flag
 * are shared with this class.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SlotList.h"
#include "engine/math/Mathf.h"

namespace hv {

AudioSystem::AudioSystem() : device_(std::make_unique<AudioDevice>()) {}

AudioSystem::~AudioSystem() {
    // Clearing the slots makes a source that outlives the system skip its release, so it does not
    // reach for a list that is gone.
    for (AudioSource* s : sources_)
        s->registrySlot_ = -1;
    for (AudioListener* l : listeners_)
        l->registrySlot_ = -1;
}

AudioSystem& AudioSystem::install(Engine& engine) {
    if (AudioSystem* sys = engine.subsystem<AudioSystem>()) return *sys;
    AudioSystem& sys = engine.addSubsystem(std::make_unique<AudioSystem>());
    // Components enabled before the system existed found none to register with, so they are picked
    // up here.
    for (Component* c : engine.world().components()) {
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<AudioSource*>(c)) sys.add(s);
        if (auto* l = dynamic_cast<AudioListener*>(c)) sys.add(l);
    }
    return sys;
}

AudioSystem* AudioSystem::find() {
    return Engine::exists() ? Engine::get().subsystem<AudioSystem>() : nullptr;
}

void AudioSystem::setVolume(float v) {
    volume_ = mathf::clamp01(v);
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<AudioDevice>();
    for (AudioSource* s : sources_) {
        if (s->state_ == AudioSource::State::Stopped || !s->voiced_) continue;
        // A paused source is started and then paused, which gives the new device a voice to resume
        // later.
        device_->sourcePlay(*s);
        if (s->isPaused()) device_->sourcePause(*s);
    }
}

AudioListener* AudioSystem::listener() const {
    return listeners_.empty() ? nullptr : listeners_.front();
}

Vector3 AudioSystem::listenerPosition() const {
    const AudioListener* l = listener();
    return l ? l->transform().position() : Vector3{};
}

void AudioSystem::setBusLevel(AudioBus bus, float level) {
    const auto i = static_cast<size_t>(bus);
    if (i < buses_.level.size()) buses_.level[i] = mathf::clamp01(level);
}

void AudioSystem::setBusMuted(AudioBus bus, bool muted) {
    const auto i = static_cast<size_t>(bus);
    if (i < buses_.muted.size()) buses_.muted[i] = muted;
}

float AudioSystem::effectiveGain(const AudioSource& s) const {
    if (!s.isPlaying() || (paused_ && !s.ignoreListenerPause)) return 0;
    return s.gainAt(listenerPosition()) * buses_.gain(s.bus) * volume_;
}

float AudioSystem::mixGain(const AudioSource& s) const {
    return s.isPlaying() ? oneShotGain(s) : 0.f;
}

float AudioSystem::oneShotGain(const AudioSource& s) const {
    if (paused_ && !s.ignoreListenerPause) return 0;
    return s.ownGain() * buses_.gain(s.bus) * volume_;
}

// Leaves the global pause out, so pausing does not by itself change the ranking in capVoices().
float AudioSystem::audibility(const AudioSource& s) const {
    return s.gainAt(listenerPosition()) * buses_.gain(s.bus) * volume_;
}

namespace {
// A source that has a voice keeps it against one this much louder only: two sources level
// with each other do not take the voice from one another frame after frame.
constexpr float kKeepMargin = 1.25f;
}  // namespace

void AudioSystem::capVoices() {
    ranked_.clear();
    for (AudioSource* s : sources_) {
        const int voices = (s->state_ != AudioSource::State::Stopped ? 1 : 0) + s->oneShotCount();
        // A source with nothing to sound is skipped and keeps its voice flag. If it had lost its
        // voice, a later play() reaches the device only once this ranking grants one again.
        if (voices == 0) continue;
        // With the margin, a voiced source at 0.40 scores 0.50 and holds its place against a
        // voiceless one at 0.45.
        ranked_.push_back({s, audibility(*s) * (s->voiced_ ? kKeepMargin : 1.f), voices});
    }
    std::sort(ranked_.begin(), ranked_.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.source->priority < b.source->priority;
    });
    // The loudest first, until one does not fit: every quieter one waits too, so the
    // quietest always give up first.
    int used = 0;
    bool full = false;
    for (const Ranked& r : ranked_) {
        // Once set, full stays set. With a cap of 32 and 30 in use, a source needing 3 voices is
        // refused, and so is a quieter one needing 1.
        full = full || (voiceCap_ > 0 && used + r.voices > voiceCap_);
        if (!full) used += r.voices;
        giveVoice(*r.source, !full);
    }
    voicesInUse_ = used;
    mostVoices_ = std::max(mostVoices_, used);
}

void AudioSystem::giveVoice(AudioSource& s, bool voiced) {
    // Acting on changes only keeps the device from restarting or fading a voice every frame.
    if (s.voiced_ == voiced) return;
    s.voiced_ = voiced;
    if (!voiced) {
        device_->sourceVoiceLost(s);
        return;
    }
    // Only a main voice is restarted; a source sounding just one-shots gets its flag back and no
    // device call.
    if (s.state_ == AudioSource::State::Stopped) return;
    device_->sourcePlay(s);
    if (s.isPaused()) device_->sourcePause(s);
}

void AudioSystem::advance(float realSeconds) {
    frameSeconds_ = std::max(0.f, realSeconds);
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        if (paused_ && !s->ignoreListenerPause) continue;
        // A negative pitch counts as 0, so the position holds instead of running backwards.
        s->advance(realSeconds * std::max(0.f, s->pitch));
    }
}

void AudioSystem::render() {
    // Advancing first lets clips that end this frame free their voices before the cap counts them,
    // and the device then sees the settled state.
    advance(Engine::get().time().unscaledDeltaTime);
    capVoices();
    device_->update(*this);
}

void AudioSystem::applicationPause(bool paused) {
    device_->applicationPause(paused);
}

void AudioSystem::add(AudioSource* s) {
    s->voiced_ = true;  // a source enabled again asks for a voice afresh
    slots::add(sources_, s, &AudioSource::registrySlot_);
}
void AudioSystem::remove(AudioSource* s) {
    // Source order carries no meaning, so removal may swap entries instead of shifting the rest.
    slots::removeSwap(sources_, s, &AudioSource::registrySlot_);
}
void AudioSystem::add(AudioListener* l) {
    slots::add(listeners_, l, &AudioListener::registrySlot_);
}
void AudioSystem::remove(AudioListener* l) {
    // Listeners keep their order: the first one hears.
    slots::removeStable(listeners_, l, &AudioListener::registrySlot_);
}

AudioSystem& audioSystem() {
    if (AudioSystem* sys = AudioSystem::find()) return *sys;
    return AudioSystem::install(Engine::get());
}

}  // namespace hv
