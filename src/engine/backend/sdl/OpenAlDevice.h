#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace hv {

/// The audio model played through OpenAL Soft. Gains come from the model (distance attenuation
/// and global volume included), so OpenAL's own distance model is off; positions only pan.
/// A 2D source (spatial blend 0) sits on the listener; blends in between move it part way.
/// Without a device (no sound card, no server) every call does nothing after one log line.
class OpenAlDevice : public AudioDevice {
public:
    /// Opens the default output (or `deviceName`); check available() afterwards.
    explicit OpenAlDevice(const std::string& deviceName = {});
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    /// True when a device and context were opened.
    bool available() const { return context_ != nullptr; }
    /// The device's name as OpenAL reports it (empty without one).
    const std::string& deviceName() const { return name_; }
    /// Voices (OpenAL sources) alive now, one-shots included.
    int voiceCount() const;
    /// Voices OpenAL reports as playing now.
    int playingVoiceCount() const;
    /// OpenAL errors seen so far (each is logged once).
    int errorCount() const { return errors_; }

    void sourcePlay(AudioSource& source) override;
    void sourceStop(AudioSource& source) override;
    void sourcePause(AudioSource& source) override;
    void sourceResume(AudioSource& source) override;
    void sourceSeek(AudioSource& source) override;
    void sourceOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void sourceReleased(AudioSource& source) override;
    void update(AudioSystem& system) override;
    void applicationPause(bool paused) override;

private:
    struct Buffer {
        unsigned id = 0;
        uint64_t version = 0;
        uint64_t fingerprint = 0;
        unsigned lastUse = 0;
    };
    struct OneShot {
        unsigned source = 0;
        float volumeScale = 1;
    };
    struct Voices {
        unsigned main = 0;
        bool held = false;  // paused by the global pause
        std::vector<OneShot> oneShots;
    };

    unsigned bufferFor(const AudioClip& clip);
    unsigned newSource();
    void freeSource(unsigned id);
    void check(const char* where);
    void evictBuffers();
    void shutdown();

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* alsa_ = nullptr;     // the sound library whose error printing is silenced
    std::string name_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<AudioSource*, Voices> voices_;
    std::vector<unsigned> retired_;  // buffers replaced while a voice may still use them
    std::vector<unsigned> pausedByApp_;
    std::vector<std::string> errorsSeen_;
    std::vector<unsigned> inUse_;  // scratch of evictBuffers()
    unsigned frame_ = 0;
    int errors_ = 0;
    bool appPaused_ = false;
    bool outOfVoicesLogged_ = false;
};

}  // namespace hv
