#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hv {

class AudioDevice;

/// Plays clips at the object's position. The model keeps the play position: each frame
/// (AudioSystem::render) a playing, unpaused source advances by real (unscaled) frame time ×
/// pitch, wrapping when looping and stopping (time back to 0) at the end otherwise. The frame
/// in which a clip starts does not count: the clip began at the moment of play(), so the first
/// render finds it at its first sample, and a clip ends no earlier than its length. Time scale
/// does not slow sounds; the global pause (AudioSystem::setPaused) freezes every source except
/// those with ignoreListenerPause.
///
/// Disabling the component or its object stops it; enabling it with playOnAwake plays the clip.
class AudioSource : public Component {
public:
    float volume = 1;  ///< 0..1 (clamped when used)
    float pitch = 1;   ///< playback rate; values below 0 count as 0
    bool loop = false;
    bool mute = false;                 ///< silent, but the position still advances
    bool playOnAwake = true;           ///< play when enabled
    float spatialBlend = 0;            ///< 0: plain 2D sound; 1: fully positioned and attenuated
    float minDistance = 1;             ///< full volume within this distance (world units)
    float maxDistance = 500;           ///< attenuation stops here
    bool ignoreListenerPause = false;  ///< keeps playing during the global pause
    int priority = 128;  ///< 0 most important .. 256 least, for devices with few voices
    AudioBus bus = AudioBus::Effects;  ///< the mixer group whose level and mute apply

    /// The main clip (shared, not owned).
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changes the clip; a playing or paused source stops first.
    void setClip(std::shared_ptr<AudioClip> c);

    /// Playing or paused: starts over from 0. Stopped: starts from time() (0 unless set while
    /// stopped). Nothing without a clip.
    void play();
    /// Stops the main voice and one-shots; time goes back to 0.
    void stop();
    /// Holds the position; unPause() continues.
    void pause();
    /// Continues after pause(); nothing otherwise.
    void unPause();
    /// Playing (also while the global pause holds it); false when paused or stopped.
    bool isPlaying() const { return state_ == State::Playing; }
    /// Held by pause().
    bool isPaused() const { return state_ == State::Paused; }

    /// Play position in seconds.
    float time() const { return time_; }
    /// Sets the play position, clamped to the clip (0 without a clip).
    void setTime(float seconds);

    /// Plays `c` once on top of whatever plays, at volumeScale × volume; it does not change
    /// clip(), time() or isPlaying(). Nothing without a clip.
    void playOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    /// One-shot voices still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    /// False while the voice cap holds the source silent (AudioSystem::setVoiceCap): it plays
    /// on in the model and is heard again when it is among the loudest.
    bool hasVoice() const { return voiced_; }

    /// Gain after volume and mute, before distance and bus.
    float ownGain() const;
    /// Gain after volume, mute and distance attenuation for a listener at `listener` (inverse
    /// distance, clamped between min and max distance, blended by spatialBlend); the global
    /// volume and pause are not included.
    float gainAt(const Vector3& listener) const;

    /// Advances by `seconds` of play (already scaled by pitch by the caller: AudioSystem).
    void advance(float seconds);
    /// Takes the play position from the device when it knows better (a voice carried over from
    /// another scene): no device call.
    void followDevice(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
        bool fresh = true;  // started this frame: the next advance does not count
    };
    void release();
    AudioDevice* voiceDevice() const;

    std::shared_ptr<AudioClip> clip_;
    std::vector<Voice> oneShots_;
    State state_ = State::Stopped;
    float time_ = 0;
    bool fresh_ = false;  // play() ran since the last advance
    bool voiced_ = true;  // the voice cap lets the device sound it
    int registrySlot_ = -1;
};

}  // namespace hv
