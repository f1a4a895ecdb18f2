#include "content/art/DriveMusicClip.h"

#include <algorithm>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace content::art {

namespace {

using hv::ClipSynth;
using hv::Note;

constexpr float kBeat = 0.6f;  // 100 beats a minute
constexpr int kBars = 8;

// Frequencies of the notes used, Hz.
constexpr float D2 = 73.42f, F2 = 87.31f, G2 = 98.f, A2 = 110.f, Bb2 = 116.54f, C3 = 130.81f;
constexpr float D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.f, A4 = 440.f, Bb4 = 466.16f,
                C5 = 523.25f, D5 = 587.33f;

void addInto(std::vector<float>& mix, const std::vector<float>& voice, float level) {
    if (mix.size() < voice.size()) mix.resize(voice.size(), 0.f);
    for (size_t i = 0; i < voice.size(); ++i)
        mix[i] += level * voice[i];
}

}  // namespace

std::shared_ptr<hv::AudioClip> driveMusicClip() {
    // One chord a bar: Dm, Bb, F, C, Dm, Gm, Bb, A.
    struct Chord {
        float root;
        float tones[3];
    };
    const Chord chords[kBars] = {
        {D2, {D4, F4, A4}}, {Bb2, {D4, F4, Bb4}}, {F2, {C5, F4, A4}},   {C3, {C5, E4, G4}},
        {D2, {D4, F4, A4}}, {G2, {D4, G4, Bb4}},  {Bb2, {D4, F4, Bb4}}, {A2, {E4, A4, C5}},
    };
    std::vector<Note> bass, arpeggio, brush;
    for (const Chord& c : chords) {
        // The bass walks root, root, fifth, root in quarter notes.
        for (float hz : {c.root, c.root, c.root * 1.5f, c.root})
            bass.push_back({hz, kBeat});
        // Eighth notes up and down the chord.
        for (int i : {0, 1, 2, 1, 0, 1, 2, 1})
            arpeggio.push_back({c.tones[i], kBeat / 2});
        // A brush on each off-beat, a rest on the beat.
        for (int i = 0; i < 4; ++i) {
            brush.push_back({0, kBeat / 2});
            brush.push_back({1, kBeat / 2});  // any frequency: it is noise
        }
    }
    const std::vector<Note> lead = {
        {0, 4 * kBeat},  {A4, 2 * kBeat}, {G4, kBeat},      {F4, kBeat},
        {0, 4 * kBeat},  {G4, kBeat},     {A4, kBeat},      {C5, 2 * kBeat},
        {D5, 3 * kBeat}, {C5, kBeat},     {Bb4, 2 * kBeat}, {A4, 2 * kBeat},
        {G4, 4 * kBeat}, {0, 2 * kBeat},  {E4, kBeat},      {A4, kBeat},
    };
    std::vector<float> mix;
    addInto(mix,
            ClipSynth::melody("drive-bass", hv::Waveform::Triangle, bass,
                              {0.01f, 0.15f, 0.6f, 0.06f}, 0.5f)
                ->samples(),
            1.f);
    addInto(mix,
            ClipSynth::melody("drive-arpeggio", hv::Waveform::Sine, arpeggio,
                              {0.005f, 0.12f, 0.25f, 0.05f}, 0.25f)
                ->samples(),
            1.f);
    addInto(mix,
            ClipSynth::melody("drive-lead", hv::Waveform::Triangle, lead,
                              {0.03f, 0.2f, 0.6f, 0.12f}, 0.22f)
                ->samples(),
            1.f);
    std::vector<float> hiss = ClipSynth::melody("drive-brush", hv::Waveform::Noise, brush,
                                                {0.002f, 0.06f, 0.f, 0.01f}, 0.25f)
                                  ->samples();
    ClipSynth::onePole(hiss, 4000.f, true);  // only the bright part of the noise: a brush
    addInto(mix, hiss, 1.f);
    // Every voice lasts the same eight bars, so the end runs into the start.
    mix.resize(ClipSynth::frames(kBars * 4 * kBeat), 0.f);
    ClipSynth::normalise(mix, 0.7f);
    return ClipSynth::clip("drive-music", std::move(mix));
}

}  // namespace content::art
