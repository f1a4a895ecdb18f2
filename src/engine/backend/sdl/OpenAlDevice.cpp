#include "engine/backend/sdl/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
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
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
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
    // The model computes distance attenuation; OpenAL only pans.
    alDistanceModel(AL_NONE);
    Log::info("audio: " + name_);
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

void OpenAlDevice::sourcePlay(AudioSource& source) {
    if (!context_ || !source.clip()) return;
    Voices& v = voices_[&source];
    if (!v.main) v.main = newSource();
    if (!v.main) return;
    ALuint id = v.main;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(bufferFor(*source.clip())));
    alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(id, AL_SEC_OFFSET, source.time());
    // Gain and position follow in update(), which runs before the frame's audio is mixed.
    alSourcef(id, AL_GAIN, 0);
    v.held = false;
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
    if (v.main) {
        alSourceStop(v.main);
        std::erase(pausedByApp_, v.main);
    }
    for (OneShot& o : v.oneShots)
        freeSource(o.source);
    v.oneShots.clear();
    check("stop");
}

void OpenAlDevice::sourcePause(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end() || !it->second.main) return;
    alSourcePause(it->second.main);
    std::erase(pausedByApp_, it->second.main);
    check("pause");
}

void OpenAlDevice::sourceResume(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end() || !it->second.main) return;
    if (appPaused_)
        pausedByApp_.push_back(it->second.main);
    else if (!it->second.held)
        alSourcePlay(it->second.main);
    check("resume");
}

void OpenAlDevice::sourceSeek(AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end() || !it->second.main) return;
    alSourcef(it->second.main, AL_SEC_OFFSET, source.time());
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
    freeSource(it->second.main);
    for (OneShot& o : it->second.oneShots)
        freeSource(o.source);
    voices_.erase(it);
    check("release");
}

void OpenAlDevice::update(AudioSystem& system) {
    if (!context_) return;
    ++frame_;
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
    }
    alListenerf(AL_GAIN, 1);

    for (auto& [source, v] : voices_) {
        const AudioSource& s = *source;
        // A 2D sound sits on the listener; blends move it part of the way to its object.
        float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
        Vector3 at = Vector3::lerpUnclamped(earPos, s.transform().position(), blend);
        toAl(at, p);
        float pitch = std::max(s.pitch, 0.001f);
        bool held = heldByPause(system, s);

        if (v.main) {
            alSourcefv(v.main, AL_POSITION, p);
            alSourcef(v.main, AL_PITCH, pitch);
            alSourcei(v.main, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
            // The model's gain is 0 while the pause holds the source; hold the voice too so it
            // continues where the model's position stands.
            alSourcef(v.main, AL_GAIN, system.effectiveGain(s));
            if (held != v.held && s.isPlaying() && !appPaused_) {
                if (held)
                    alSourcePause(v.main);
                else
                    alSourcePlay(v.main);
            }
            v.held = held;
        }

        float shotGain = held ? 0.f : s.gainAt(earPos) * system.volume();
        for (size_t i = 0; i < v.oneShots.size();) {
            OneShot& o = v.oneShots[i];
            ALint state = AL_STOPPED;
            alGetSourcei(o.source, AL_SOURCE_STATE, &state);
            bool waiting =
                std::find(pausedByApp_.begin(), pausedByApp_.end(), o.source) != pausedByApp_.end();
            if (state == AL_STOPPED && !waiting) {
                freeSource(o.source);
                v.oneShots.erase(v.oneShots.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            alSourcefv(o.source, AL_POSITION, p);
            alSourcef(o.source, AL_PITCH, pitch);
            alSourcef(o.source, AL_GAIN, shotGain * std::max(o.volumeScale, 0.f));
            if (held && state == AL_PLAYING) alSourcePause(o.source);
            if (!held && state == AL_PAUSED && !appPaused_) alSourcePlay(o.source);
            ++i;
        }
    }
    evictBuffers();
    check("update");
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

int OpenAlDevice::playingVoiceCount() const {
    if (!context_) return 0;
    int n = 0;
    auto count = [&](unsigned id) {
        ALint state = 0;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++n;
    };
    for (const auto& [src, v] : voices_) {
        if (v.main) count(v.main);
        for (const OneShot& o : v.oneShots)
            count(o.source);
    }
    return n;
}

}  // namespace hv
