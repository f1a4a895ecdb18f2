#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace hv {

/// The audio model played through OpenAL Soft. Gains come from the model (volume, bus, global
/// volume); distance is OpenAL's inverse-distance-clamped model between each source's min and
/// max distance, scaled by its spatial blend, with a subtle Doppler shift. A 2D source (spatial
/// blend 0) sits on the listener; blends in between move it part way.
///
/// Nothing starts or stops at full level: a stopped, paused, held, restarted or released voice
/// fades to silence over kFadeSeconds before OpenAL stops it (OpenAL Soft glides every gain
/// change over one mixing period), and a voice starts from silence. A looping music voice left
/// behind by a scene plays on for kAdoptSeconds: the next scene's music source playing the same
/// clip takes it over where it stands, so the music crosses scene switches unbroken.
///
/// Without a device (no sound card, no server) every call does nothing after one log line.
class OpenAlDevice : public AudioDevice {
public:
    /// Seconds a voice fades before it is stopped.
    static constexpr float kFadeSeconds = 0.03f;
    /// Seconds a released music voice plays on, waiting for a new source to take it over,
    /// before it fades like any other (a scene switch takes a frame or a few).
    static constexpr float kAdoptSeconds = 0.25f;
    /// OpenAL's Doppler factor: a hint of pitch change, not a cartoon.
    static constexpr float kDoppler = 0.3f;

    /// Mixing without a sound card into memory, on demand: render() produces the samples.
    /// With `capture`, every update() mixes the frame's length of sound into capture(), so a
    /// run of frames leaves behind what a listener would have heard.
    struct Loopback {
        int rate = 48000;
        bool capture = false;
    };

    /// Opens the default output (or `deviceName`); check available() afterwards.
    explicit OpenAlDevice(const std::string& deviceName = {});
    /// Opens a loopback device (stereo float at `lb.rate`); check available() afterwards.
    explicit OpenAlDevice(Loopback lb);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    /// True when a device and context were opened.
    bool available() const { return context_ != nullptr; }
    /// The device's name as OpenAL reports it (empty without one).
    const std::string& deviceName() const { return name_; }
    /// Voices (OpenAL sources) alive now, one-shots included.
    int voiceCount() const;
    /// The most voices playing after one update, not counting those fading out nor the last
    /// frame's worth of a clip that ended: what the mixer had to mix at once.
    int mostVoicesMixed() const { return mostMixed_; }
    /// Voices OpenAL reports as playing now; without `withEndings`, not those running out the
    /// last samples of a clip the model has ended.
    int playingVoiceCount(bool withEndings = true) const;
    /// OpenAL errors seen so far (each is logged once).
    int errorCount() const { return errors_; }
    /// Voices fading out or waiting to be taken over.
    int fadingVoiceCount() const { return static_cast<int>(fading_.size()); }
    /// A loopback device: render() mixes.
    bool loopback() const { return render_ != nullptr; }
    /// Output frames per second.
    int sampleRate() const { return rate_; }
    /// Loopback only: mixes the next `frames` stereo frames (interleaved left, right) into
    /// `out`; without a loopback device `out` is zeroed.
    void render(float* out, int frames);
    /// What update() mixed so far with Loopback::capture (interleaved stereo at sampleRate()).
    const std::vector<float>& capture() const { return capture_; }
    /// Forgets the captured sound.
    void clearCapture() { capture_.clear(); }

    void sourcePlay(AudioSource& source) override;
    void sourceStop(AudioSource& source) override;
    void sourceEnded(AudioSource& source) override;
    void sourcePause(AudioSource& source) override;
    void sourceResume(AudioSource& source) override;
    void sourceSeek(AudioSource& source) override;
    void sourceOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void sourceVoiceLost(AudioSource& source) override;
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
        bool ending = false;       // the model ended the clip: the voice runs out at its last gain
        float quietFor = 0;        // seconds the main voice has been fading toward a pause
        bool silentStart = false;  // mixed once at zero gain, then glides up
        Vector3 lastAt;            // where the voice was heard last frame, for its velocity
        bool placed = false;       // lastAt holds a position
        std::vector<OneShot> oneShots;
    };
    struct Fading {
        unsigned id = 0;
        unsigned buffer = 0;
        ObjectId owner;
        float age = 0;
        bool adoptable = false;  // a looping music voice of a released source
        bool mixed = false;      // an update passed since the fade began
    };

    void open(void* device, const int* attributes);
    void retire(unsigned id, const AudioSource* owner, bool adoptable);
    bool adopt(AudioSource& source, Voices& v, unsigned buffer);
    void updateFading(float dt);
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
    std::vector<Fading> fading_;
    std::vector<unsigned> pausedByApp_;
    std::vector<std::string> errorsSeen_;
    std::vector<unsigned> inUse_;  // scratch of evictBuffers()
    void* render_ = nullptr;       // alcRenderSamplesSOFT of a loopback device
    bool capturing_ = false;
    double captureCarry_ = 0;  // frames owed to capture() below one whole frame
    std::vector<float> capture_;
    int rate_ = 0;
    Vector3 lastEar_;
    bool earPlaced_ = false;
    unsigned frame_ = 0;
    int errors_ = 0;
    int mostMixed_ = 0;
    bool appPaused_ = false;
    bool outOfVoicesLogged_ = false;
};

}  // namespace hv
