#pragma once

#include <cstdint>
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

/// Sounds made in code at start-up, so the game ships no audio files. Mono, 44 100 Hz unless
/// said otherwise; noise is seeded and repeatable. Square and saw waves are band-limited
/// (PolyBLEP): no partial folds back below the Nyquist frequency as an alias tone.
struct ClipSynth {
    static constexpr int kRate = 44100;
    /// The noise's seed unless one is given: the same sound every time.
    static constexpr uint32_t kSeed = 0x5eed;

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

    /// A short button click (about 30 ms).
    static std::shared_ptr<AudioClip> click();
    /// Rising major arpeggio, about 1.2 s.
    static std::shared_ptr<AudioClip> winJingle();
    /// Falling minor phrase, about 1.3 s.
    static std::shared_ptr<AudioClip> loseJingle();

    // Building blocks for sounds of one's own; sample vectors are mono at kRate.

    /// Frames in `seconds` (never negative).
    static size_t frames(float seconds);
    /// A waveform following one frequency (Hz) per frame. `loopable` stretches the frequencies
    /// a little so the phase closes on a whole cycle: the clip loops without a click.
    static std::vector<float> follow(Waveform w, std::vector<float> hz, bool loopable,
                                     uint32_t seed = kSeed);
    /// White noise in −1..1, repeatable for a seed.
    static std::vector<float> noise(size_t frames, uint32_t seed);
    /// One-pole low-pass (`highPass` false) or high-pass at `hz`, in place.
    static void onePole(std::vector<float>& s, float hz, bool highPass = false);
    /// Shapes `s` by `env` (the release ends at the last frame) and scales it by `volume`.
    static void shape(std::vector<float>& s, const Envelope& env, float volume = 1);
    /// Makes a loop of the first size − `fade` frames: the tail after it is cross-faded into
    /// the start, so the end runs on into the beginning without a seam.
    static void seamLoop(std::vector<float>& s, size_t fade);
    /// Scales the loudest sample to `peak` (nothing for silence).
    static void normalise(std::vector<float>& s, float peak);
    /// Scales to a root mean square of `level`, then softly limits peaks to about 0.95.
    static void normaliseRms(std::vector<float>& s, float level);
    /// A mono clip of the samples at kRate.
    static std::shared_ptr<AudioClip> clip(std::string name, std::vector<float> samples);
};

}  // namespace hv
