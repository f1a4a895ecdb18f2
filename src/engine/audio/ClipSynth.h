#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace hv {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// Attack–decay–sustain–release gain shape, seconds and 0..1 levels. The release ends the
/// clip: it starts at length − release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.01f;
};

/// One note of a melody.
struct Note {
    float frequency = 440;  ///< Hz; 0 is a rest
    float seconds = 0.2f;
};

/// Sounds made in code at start-up, so the game ships no audio files. Mono, 22 050 Hz unless
/// said otherwise; noise is seeded and repeatable.
struct ClipSynth {
    static constexpr int kRate = 22050;

    /// A steady tone of `frequency` Hz shaped by `env`, peak `volume`.
    static std::shared_ptr<AudioClip> tone(std::string name, Waveform w, float frequency,
                                           float seconds, Envelope env = {}, float volume = 0.8f);
    /// A tone gliding from `fromHz` to `toHz` (exponentially, as the ear hears pitch).
    static std::shared_ptr<AudioClip> sweep(std::string name, Waveform w, float fromHz, float toHz,
                                            float seconds, Envelope env = {}, float volume = 0.8f);
    /// Notes one after another, each with its own envelope.
    static std::shared_ptr<AudioClip> melody(std::string name, Waveform w,
                                             const std::vector<Note>& notes, Envelope env = {},
                                             float volume = 0.7f);

    /// Police siren, slow kind: rises and falls between about 650 and 1500 Hz in cycles of
    /// `cycleSeconds`; a whole number of cycles, so it loops without a seam.
    static std::shared_ptr<AudioClip> sirenWail(float cycleSeconds = 2.f, int cycles = 2);
    /// Police siren, fast kind: quick up-sweeps between about 700 and 1600 Hz, `rate` per second.
    static std::shared_ptr<AudioClip> sirenYelp(float rate = 6.f, float seconds = 2.f);
    /// Seamless engine loop: a rough fundamental of `baseHz` with harmonics and a slight throb;
    /// playing it with a higher pitch gives a faster engine.
    static std::shared_ptr<AudioClip> engineHum(float baseHz = 55.f, float seconds = 1.f);
    /// A short button click (about 30 ms).
    static std::shared_ptr<AudioClip> click();
    /// Rising major arpeggio, about 1.2 s.
    static std::shared_ptr<AudioClip> winJingle();
    /// Falling minor phrase, about 1.3 s.
    static std::shared_ptr<AudioClip> loseJingle();
};

}  // namespace hv
