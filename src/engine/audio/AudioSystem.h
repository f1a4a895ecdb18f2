#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Vector3.h"

namespace hv {

class Engine;
class AudioSource;
class AudioListener;

/// The audio model's hub: lists of enabled sources and listeners, the global pause and volume,
/// and the device. Each frame in render() (step 7 of the frame order in Engine.h, after the
/// GUI pass) sources advance by the real frame time, then the device's update() runs.
class AudioSystem : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    /// Adds the audio system to `engine` (once; later calls return the same one) and lists the
    /// sources and listeners already enabled. Call at start-up, outside frame phases.
    static AudioSystem& install(Engine& engine);
    /// The current engine's audio system, or nullptr when not installed.
    static AudioSystem* find();

    /// Global pause: holds every source except those with ignoreListenerPause. Play calls
    /// during the pause start their sources held.
    void setPaused(bool paused) { paused_ = paused; }
    /// The global pause is on.
    bool paused() const { return paused_; }
    /// Global volume 0..1 (clamped).
    void setVolume(float v);
    /// Global volume.
    float volume() const { return volume_; }
    /// Level (clamped to 0..1) and mute of one mixer bus.
    void setBusLevel(AudioBus bus, float level);
    void setBusMuted(AudioBus bus, bool muted);
    const AudioBusLevels& buses() const { return buses_; }

    /// Replaces the device (nullptr: the silent headless one); the new device hears about the
    /// sources already playing.
    void setDevice(std::unique_ptr<AudioDevice> device);
    /// The device in use (owned by the audio system).
    AudioDevice& device() { return *device_; }

    /// Enabled sources (unordered) and listeners (in enable order).
    const std::vector<AudioSource*>& sources() const { return sources_; }
    const std::vector<AudioListener*>& listeners() const { return listeners_; }
    /// The first enabled listener, or nullptr.
    AudioListener* listener() const;
    /// World position of listener(), or the origin.
    Vector3 listenerPosition() const;
    /// What `source` sounds like now: its gainAt(listener) × global volume, 0 while held by
    /// the global pause or not playing its main voice.
    float effectiveGain(const AudioSource& source) const;
    /// What the mixer applies on top of the distance model: the source's own gain × its bus ×
    /// the global volume; 0 while held by the global pause or not playing its main voice.
    float mixGain(const AudioSource& source) const;
    /// The same for the source's one-shots, which sound whether or not the main voice plays.
    float oneShotGain(const AudioSource& source) const;
    /// How loud `source` would be heard now with a voice: its gainAt(listener) × its bus × the
    /// global volume, whatever it plays.
    float audibility(const AudioSource& source) const;

    /// At most `voices` voices sound at once (a source's main voice, playing or paused, and
    /// each of its one-shots count one); 0 lifts the cap. Each frame the least audible sources
    /// beyond it give their voices up, fading, and take them back when they are among the
    /// loudest again; meanwhile they play on silently, so a loop comes back where it would be.
    void setVoiceCap(int voices) { voiceCap_ = std::max(0, voices); }
    int voiceCap() const { return voiceCap_; }
    /// Voices kept by the last frame's cap, and the most kept in one frame so far.
    int voicesInUse() const { return voicesInUse_; }
    int mostVoicesInUse() const { return mostVoices_; }
    /// Applies the voice cap now (render() does this each frame, before the device's update).
    void capVoices();

    /// The real seconds of the last advance (the frame's length for the device's fades).
    float frameSeconds() const { return frameSeconds_; }

    /// Advances every source by `realSeconds` × its pitch (render() does this each frame).
    void advance(float realSeconds);
    void render() override;
    void applicationPause(bool paused) override;

    // Called by the components.
    void add(AudioSource* s);
    /// Unlisting, from the components' onDisable.
    void remove(AudioSource* s);
    void add(AudioListener* l);
    void remove(AudioListener* l);

    /// Voices allowed unless setVoiceCap() says otherwise: room for the car, the siren, the
    /// music, the countryside and the nearest traffic, well within what a mixer carries.
    static constexpr int kDefaultVoiceCap = 32;

private:
    struct Ranked {
        AudioSource* source;
        float score;
        int voices;
    };
    void giveVoice(AudioSource& s, bool voiced);

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<Ranked> ranked_;  // scratch of capVoices()
    AudioBusLevels buses_;
    int voiceCap_ = kDefaultVoiceCap;
    int voicesInUse_ = 0;
    int mostVoices_ = 0;
    float volume_ = 1;
    float frameSeconds_ = 0;
    bool paused_ = false;
};

/// The current engine's audio system, installed on first use. Prefer installing at start-up:
/// do not make the first call from inside another subsystem's hook.
AudioSystem& audioSystem();

}  // namespace hv
