#include "engine/backend/sdl/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hv {

namespace {

// Buffers nobody played for this many frames are freed (about ten seconds at 60 Hz).
constexpr unsigned kBufferIdleFrames = 600;

// OpenAL is right-handed like OpenGL; the world is left-handed: mirror z on the way in.
void toAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Identifies a clip's contents cheaply, so a clip freed and another made at the same address
// is not mistaken for the first.
uint64_t fingerprint(const AudioClip& clip) {
    const std::vector<float>& s = clip.samples();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(s.size());
    mix(static_cast<uint64_t>(clip.frequency()));
    mix(static_cast<uint64_t>(clip.channels()));
    const size_t probes = std::min<size_t>(s.size(), 32);
    for (size_t i = 0; i < probes; ++i) {
        uint32_t bits;
        float f = s[i * s.size() / probes];
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    }
    return h;
}

bool heldByPause(const AudioSystem& system, const AudioSource& s) {
    return system.paused() && !s.ignoreListenerPause;
}

// The clip at `seconds` is away from zero: started there at full gain, it would jump.
bool startsMidWave(const AudioClip& clip, float seconds) {
    if (clip.frameCount() == 0) return false;
    const size_t frame = std::min(clip.frameCount() - 1,
                                  static_cast<size_t>(std::max(0.f, seconds) * clip.frequency()));
    const size_t at = frame * static_cast<size_t>(clip.channels());
    for (int c = 0; c < clip.channels(); ++c)
        if (std::fabs(clip.samples()[at + static_cast<size_t>(c)]) > 1e-3f) return true;
    return false;
}

ALint stateOf(unsigned id) {
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

// Velocity for the Doppler shift from two positions a frame apart. A jump no car makes (a
// camera cut, a respawn) counts as standing still rather than as a sonic boom.
Vector3 velocityOf(const Vector3& from, const Vector3& to, float dt) {
    constexpr float kFastest = 80.f;  // metres per second
    if (dt <= 0) return {};
    Vector3 v = (to - from) * (1.f / dt);
    return v.magnitude() > kFastest ? Vector3{} : v;
}

void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card ALSA (which OpenAL Soft tries) prints a screenful of
// errors; our one log line says it better. Both libraries stay quiet unless asked otherwise.
// Returns the library handle, to be closed after OpenAL is done with the library.
void* quietAudioLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return nullptr;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsa);
    return alsa;
}

}  // namespace

OpenAlDevice::OpenAlDevice(const std::string& deviceName) {
    alsa_ = quietAudioLibraries();
    ALCdevice* dev = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!dev) {
        Log::info("audio: no sound device could be opened; the game runs silent");
        return;
    }
    open(dev, nullptr);
}

OpenAlDevice::OpenAlDevice(Loopback lb) {
    alsa_ = quietAudioLibraries();
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* dev = openLoopback && render ? openLoopback(nullptr) : nullptr;
    if (!dev) {
        Log::info("audio: no loopback mixing in this OpenAL; the game runs silent");
        return;
    }
    // Plain stereo panning, no head model: what is rendered is the same on every machine.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 std::max(8000, lb.rate),
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    open(dev, attributes);
    if (context_) render_ = reinterpret_cast<void*>(render);
    capturing_ = lb.capture && render_;
}

void OpenAlDevice::open(void* device, const int* attributes) {
    auto* dev = static_cast<ALCdevice*>(device);
    ALCcontext* ctx = alcCreateContext(dev, attributes);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Log::info("audio: the sound device refused a context; the game runs silent");
        return;
    }
    device_ = dev;
    context_ = ctx;
    const ALCchar* n = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    name_ = n ? n : "";
    ALCint rate = 0;
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &rate);
    rate_ = rate;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(kDoppler);
    Log::info("audio: " + name_);
}

void OpenAlDevice::render(float* out, int frames) {
    if (frames <= 0) return;
    if (!render_) {
        std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
        return;
    }
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(static_cast<ALCdevice*>(device_), out,
                                                      frames);
}

OpenAlDevice::~OpenAlDevice() {
    shutdown();
    if (alsa_) dlclose(alsa_);
}

void OpenAlDevice::shutdown() {
    if (!context_) return;
    for (auto& [src, v] : voices_) {
        if (v.main) freeSource(v.main);
        for (OneShot& o : v.oneShots)
            freeSource(o.source);
    }
    voices_.clear();
    for (Fading& f : fading_)
        freeSource(f.id);
    fading_.clear();
    for (auto& [clip, b] : buffers_)
        alDeleteBuffers(1, &b.id);
    for (unsigned id : retired_)
        alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlDevice::check(const char* where) {
    ALenum e = alGetError();
    if (e == AL_NO_ERROR) return;
    ++errors_;
    std::string key = std::string(where) + ":" + std::to_string(e);
    if (std::find(errorsSeen_.begin(), errorsSeen_.end(), key) != errorsSeen_.end()) return;
    errorsSeen_.push_back(key);
    const ALchar* text = alGetString(e);
    Log::info(std::string("audio: OpenAL error in ") + where + ": " + (text ? text : "?"));
}

unsigned OpenAlDevice::bufferFor(const AudioClip& clip) {
    if (clip.frameCount() == 0) return 0;
    Buffer& b = buffers_[&clip];
    uint64_t fp = fingerprint(clip);
    if (b.id == 0 || b.version != clip.version() || b.fingerprint != fp) {
        if (b.id) retired_.push_back(b.id);
        ALuint id = 0;
        alGenBuffers(1, &id);
        std::vector<int16_t> pcm = clip.toPcm16();
        alBufferData(id, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
        check("buffer upload");
        b.id = id;
        b.version = clip.version();
        b.fingerprint = fp;
    }
    b.lastUse = frame_;
    return b.id;
}

unsigned OpenAlDevice::newSource() {
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        if (!outOfVoicesLogged_) Log::info("audio: out of OpenAL voices; some sounds are dropped");
        outOfVoicesLogged_ = true;
        return 0;
    }
    return id;
}

void OpenAlDevice::freeSource(unsigned id) {
    if (!id) return;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
    std::erase(pausedByApp_, id);
}

void OpenAlDevice::retire(unsigned id, const AudioSource* owner, bool adoptable) {
    if (!id) return;
    // OpenAL Soft glides from the voice's level to zero over the next mixing period; the voice
    // is stopped once that has been mixed. Music waiting to be taken over keeps its level.
    if (!adoptable) alSourcef(id, AL_GAIN, 0);
    std::erase(pausedByApp_, id);
    ALint buffer = 0;
    alGetSourcei(id, AL_BUFFER, &buffer);
    fading_.push_back({id, static_cast<unsigned>(buffer), owner ? owner->objectId() : ObjectId{}, 0,
                       adoptable, false});
}

bool OpenAlDevice::adopt(AudioSource& source, Voices& v, unsigned buffer) {
    if (!source.loop || source.bus != AudioBus::Music) return false;
    auto it = std::find_if(fading_.begin(), fading_.end(), [&](const Fading& f) {
        return f.adoptable && f.buffer == buffer && !(f.owner == source.objectId()) &&
               stateOf(f.id) == AL_PLAYING;
    });
    if (it == fading_.end()) return false;
    if (v.main) retire(v.main, &source, false);
    v.main = it->id;
    v.ending = false;
    v.quietFor = 0;
    fading_.erase(it);
    ALfloat offset = 0;
    alGetSourcef(v.main, AL_SEC_OFFSET, &offset);
    source.followDevice(offset);
    return true;
}

void OpenAlDevice::sourcePlay(AudioSource& source) {
    if (!context_ || !source.clip()) return;
    Voices& v = voices_[&source];
    const unsigned buffer = bufferFor(*source.clip());
    if (adopt(source, v, buffer)) return;
    // A voice still sounding (a restart, a tail) fades out on its own; the new start is fresh.
    if (v.main && stateOf(v.main) != AL_STOPPED && stateOf(v.main) != AL_INITIAL) {
        retire(v.main, &source, false);
        v.main = 0;
    }
    if (!v.main) v.main = newSource();
    if (!v.main) return;
    ALuint id = v.main;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(id, AL_SEC_OFFSET, source.time());
    // Gain and position follow in update(), which runs before the frame's audio is mixed.
    // OpenAL Soft does not always glide a fresh voice in from silence (the siren, a loop that
    // starts mid-wave, jumped in at its level as a chase began): a clip that starts away from
    // zero is mixed once silent and then glides up, as every later gain change does.
    alSourcef(id, AL_GAIN, 0);
    v.ending = false;
    v.quietFor = 0;
    v.silentStart = startsMidWave(*source.clip(), source.time());
    if (!appPaused_)
        alSourcePlay(id);
    else
        pausedByApp_.push_back(id);
    check("play");
}

void OpenAlDevice::sourceStop(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Voices& v = it->second;
    retire(v.main, &source, false);
    v.main = 0;
    for (OneShot& o : v.oneShots)
        retire(o.source, &source, false);
    v.oneShots.clear();
    check("stop");
}

// The voices go as a stop's do; the model keeps the source's place for when it comes back.
void OpenAlDevice::sourceVoiceLost(AudioSource& source) {
    sourceStop(source);
}

void OpenAlDevice::sourceEnded(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it != voices_.end()) it->second.ending = true;
}

// Pauses and resumes are carried out in update(), where the voice's level glides first.
void OpenAlDevice::sourcePause(AudioSource&) {}
void OpenAlDevice::sourceResume(AudioSource&) {}

void OpenAlDevice::sourceSeek(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end() || !it->second.main) return;
    Voices& v = it->second;
    if (stateOf(v.main) == AL_PLAYING) {
        // A jump in a sounding clip is a cut: the old place fades out, the new one fades in.
        retire(v.main, &source, false);
        v.main = 0;
        sourcePlay(source);
        return;
    }
    alSourcef(v.main, AL_SEC_OFFSET, source.time());
    check("seek");
}

void OpenAlDevice::sourceOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    if (!context_) return;
    unsigned buffer = bufferFor(clip);
    if (!buffer) return;
    unsigned id = newSource();
    if (!id) return;
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(id, AL_LOOPING, AL_FALSE);
    alSourcef(id, AL_GAIN, 0);
    voices_[&source].oneShots.push_back({id, volumeScale});
    if (!appPaused_)
        alSourcePlay(id);
    else
        pausedByApp_.push_back(id);
    check("one-shot");
}

void OpenAlDevice::sourceReleased(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Voices& v = it->second;
    const bool music = source.loop && source.bus == AudioBus::Music;
    if (v.main) retire(v.main, &source, music && stateOf(v.main) == AL_PLAYING);
    for (OneShot& o : v.oneShots)
        retire(o.source, &source, false);
    voices_.erase(it);
    check("release");
}

void OpenAlDevice::updateFading(float dt) {
    std::erase_if(fading_, [&](Fading& f) {
        f.age += dt;
        if (f.adoptable && f.age >= kAdoptSeconds) {
            // Nobody took the music over: it fades like any other voice from here.
            f.adoptable = false;
            f.age = 0;
            f.mixed = false;
            alSourcef(f.id, AL_GAIN, 0);
        }
        const bool done = !f.adoptable && f.mixed && f.age >= kFadeSeconds;
        f.mixed = true;
        if (done || stateOf(f.id) == AL_STOPPED) {
            freeSource(f.id);
            return true;
        }
        return false;
    });
}

void OpenAlDevice::update(AudioSystem& system) {
    if (!context_) return;
    ++frame_;
    const float dt = system.frameSeconds();
    updateFading(dt);
    Vector3 earPos = system.listenerPosition();
    ALfloat p[3];
    if (AudioListener* l = system.listener()) {
        const Transform& t = l->transform();
        ALfloat orient[6];
        toAl(t.forward(), orient);
        toAl(t.up(), orient + 3);
        toAl(earPos, p);
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_ORIENTATION, orient);
        toAl(earPlaced_ ? velocityOf(lastEar_, earPos, dt) : Vector3{}, p);
        alListenerfv(AL_VELOCITY, p);
        lastEar_ = earPos;
        earPlaced_ = true;
    }
    alListenerf(AL_GAIN, 1);

    const ALfloat origin[3] = {0, 0, 0};
    for (auto& [source, v] : voices_) {
        const AudioSource& s = *source;
        // A 2D sound sits on the listener; blends move it part of the way to its object and
        // let the distance model act as far as the blend says.
        const float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
        const Vector3 at = Vector3::lerpUnclamped(earPos, s.transform().position(), blend);
        const Vector3 velocity = v.placed ? velocityOf(v.lastAt, at, dt) : Vector3{};
        v.lastAt = at;
        v.placed = true;
        const float pitch = std::max(s.pitch, 0.001f);
        const bool held = heldByPause(system, s);
        const float ref = std::max(0.01f, s.minDistance);
        auto place = [&](unsigned id) {
            alSourcei(id, AL_SOURCE_RELATIVE, blend > 0 ? AL_FALSE : AL_TRUE);
            if (blend > 0) {
                toAl(at, p);
                alSourcefv(id, AL_POSITION, p);
                toAl(velocity, p);
                alSourcefv(id, AL_VELOCITY, p);
            } else {
                alSourcefv(id, AL_POSITION, origin);
                alSourcefv(id, AL_VELOCITY, origin);
            }
            alSourcef(id, AL_REFERENCE_DISTANCE, ref);
            alSourcef(id, AL_MAX_DISTANCE, std::max(ref, s.maxDistance));
            alSourcef(id, AL_ROLLOFF_FACTOR, blend);
            alSourcef(id, AL_PITCH, pitch);
        };

        if (v.main) {
            place(v.main);
            const ALint state = stateOf(v.main);
            if (v.ending) {
                // The clip runs out at the level it had; nothing more to steer.
                if (state == AL_STOPPED) v.ending = false;
            } else if (s.isPlaying() && !held) {
                alSourcei(v.main, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
                alSourcef(v.main, AL_GAIN, v.silentStart ? 0.f : system.mixGain(s));
                v.silentStart = false;
                v.quietFor = 0;
                if (state == AL_PAUSED && !appPaused_) alSourcePlay(v.main);
            } else {
                // Paused by the source or held by the global pause: glide down, then hold the
                // voice where the model's position stands.
                alSourcef(v.main, AL_GAIN, 0);
                if (state == AL_PLAYING) {
                    if (v.quietFor >= kFadeSeconds) alSourcePause(v.main);
                    v.quietFor += dt;
                }
            }
        }

        const float shotGain = system.oneShotGain(s);
        for (size_t i = 0; i < v.oneShots.size();) {
            OneShot& o = v.oneShots[i];
            const ALint state = stateOf(o.source);
            bool waiting =
                std::find(pausedByApp_.begin(), pausedByApp_.end(), o.source) != pausedByApp_.end();
            if (state == AL_STOPPED && !waiting) {
                freeSource(o.source);
                v.oneShots.erase(v.oneShots.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            place(o.source);
            alSourcef(o.source, AL_GAIN, shotGain * std::max(o.volumeScale, 0.f));
            if (held && state == AL_PLAYING && v.quietFor >= kFadeSeconds) alSourcePause(o.source);
            if (!held && state == AL_PAUSED && !appPaused_) alSourcePlay(o.source);
            ++i;
        }
        if (held && !v.main) v.quietFor += dt;
        if (!held && !v.main) v.quietFor = 0;
    }
    mostMixed_ = std::max(mostMixed_, playingVoiceCount(false));
    evictBuffers();
    check("update");
    if (capturing_) {
        captureCarry_ += static_cast<double>(dt) * rate_;
        const auto frames = static_cast<int>(captureCarry_);
        captureCarry_ -= frames;
        const size_t at = capture_.size();
        capture_.resize(at + static_cast<size_t>(frames) * 2);
        render(capture_.data() + at, frames);
    }
}

void OpenAlDevice::evictBuffers() {
    if (frame_ % 60 != 0 && retired_.empty()) return;
    std::vector<unsigned>& inUse = inUse_;
    inUse.clear();
    for (auto& [src, v] : voices_) {
        ALint b = 0;
        if (v.main) {
            alGetSourcei(v.main, AL_BUFFER, &b);
            inUse.push_back(static_cast<ALuint>(b));
        }
        for (OneShot& o : v.oneShots) {
            alGetSourcei(o.source, AL_BUFFER, &b);
            inUse.push_back(static_cast<ALuint>(b));
        }
    }
    for (const Fading& f : fading_)
        inUse.push_back(f.buffer);
    auto used = [&](unsigned id) {
        return std::find(inUse.begin(), inUse.end(), id) != inUse.end();
    };
    std::erase_if(retired_, [&](unsigned id) {
        if (used(id)) return false;
        alDeleteBuffers(1, &id);
        return true;
    });
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (frame_ - it->second.lastUse > kBufferIdleFrames && !used(it->second.id)) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlDevice::applicationPause(bool paused) {
    if (!context_ || paused == appPaused_) return;
    appPaused_ = paused;
    if (paused) {
        for (auto& [src, v] : voices_) {
            auto hold = [&](unsigned id) {
                ALint state = 0;
                alGetSourcei(id, AL_SOURCE_STATE, &state);
                if (state == AL_PLAYING) {
                    alSourcePause(id);
                    pausedByApp_.push_back(id);
                }
            };
            if (v.main) hold(v.main);
            for (OneShot& o : v.oneShots)
                hold(o.source);
        }
    } else {
        for (unsigned id : pausedByApp_)
            alSourcePlay(id);
        pausedByApp_.clear();
    }
    check("application pause");
}

int OpenAlDevice::voiceCount() const {
    int n = 0;
    for (const auto& [src, v] : voices_)
        n += (v.main ? 1 : 0) + static_cast<int>(v.oneShots.size());
    return n;
}

int OpenAlDevice::playingVoiceCount(bool withEndings) const {
    if (!context_) return 0;
    int n = 0;
    auto count = [&](unsigned id) {
        ALint state = 0;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++n;
    };
    for (const auto& [src, v] : voices_) {
        if (v.main && (withEndings || !v.ending)) count(v.main);
        for (const OneShot& o : v.oneShots)
            count(o.source);
    }
    return n;
}

}  // namespace hv
