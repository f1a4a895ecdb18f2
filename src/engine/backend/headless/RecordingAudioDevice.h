#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Object.h"

namespace hv {

/// Headless audio device that writes down what it was asked to play, for tests and the
/// headless runner's report ("the siren started", "the click sounded").
class RecordingAudioDevice : public AudioDevice {
public:
    enum class Kind { Play, Stop, Pause, Resume, Seek, OneShot, VoiceLost, Released };
    struct Event {
        Kind kind;
        std::string clip;    ///< clip name ("" without a clip)
        std::string object;  ///< name of the source's object
        ObjectId source;
        float time = 0;    ///< source's play position at the call
        float volume = 1;  ///< a one-shot's volume scale (1 for the other kinds)
    };

    /// Puts a recording device into the current engine's audio system (installed if missing)
    /// and returns it; the audio system owns it.
    static RecordingAudioDevice& install();

    /// Every call so far, oldest first.
    const std::vector<Event>& events() const { return events_; }
    /// Number of events of `kind`, for clip `clip` when not empty.
    int count(Kind kind, std::string_view clip = {}) const;
    /// Forgets the events.
    void clear() { events_.clear(); }
    /// Frames the device was updated.
    int updates() const { return updates_; }

    void sourcePlay(AudioSource& s) override { record(Kind::Play, s, nullptr); }
    void sourceStop(AudioSource& s) override { record(Kind::Stop, s, nullptr); }
    /// A clip that ran out is written down as a stop: the source went quiet either way.
    void sourceEnded(AudioSource& s) override { record(Kind::Stop, s, nullptr); }
    void sourcePause(AudioSource& s) override { record(Kind::Pause, s, nullptr); }
    void sourceResume(AudioSource& s) override { record(Kind::Resume, s, nullptr); }
    void sourceSeek(AudioSource& s) override { record(Kind::Seek, s, nullptr); }
    void sourceOneShot(AudioSource& s, const AudioClip& c, float volumeScale) override {
        record(Kind::OneShot, s, &c);
        events_.back().volume = volumeScale;
    }
    void sourceVoiceLost(AudioSource& s) override { record(Kind::VoiceLost, s, nullptr); }
    void sourceReleased(AudioSource& s) override { record(Kind::Released, s, nullptr); }
    void update(AudioSystem&) override { ++updates_; }

private:
    void record(Kind k, AudioSource& s, const AudioClip* clip);
    std::vector<Event> events_;
    int updates_ = 0;
};

}  // namespace hv
