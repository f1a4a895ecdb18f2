#include "content/art/SirenSounds.h"

#include <vector>

#include "engine/audio/ClipSynth.h"

namespace content::art {

std::shared_ptr<hv::AudioClip> sirenWailClip() {
    return hv::ClipSynth::sirenWail(2.f, 2);
}

std::shared_ptr<hv::AudioClip> sirenYelpClip() {
    return hv::ClipSynth::sirenYelp(6.f, 2.f);
}

std::shared_ptr<hv::AudioClip> sirenHiLoClip() {
    // Short attack and release on each tone, so the change of pitch and the loop do not click.
    const hv::Envelope env{0.01f, 0, 1, 0.01f};
    std::vector<hv::Note> notes;
    for (int i = 0; i < 2; ++i) {
        notes.push_back({960, 0.55f});
        notes.push_back({720, 0.55f});
    }
    auto clip = hv::ClipSynth::melody("siren-hilo", hv::Waveform::Triangle, notes, env, 0.75f);
    return clip;
}

std::shared_ptr<hv::AudioClip> zoomClip() {
    return hv::ClipSynth::sweep("camera-zoom", hv::Waveform::Noise, 400, 1800, 0.35f,
                                {0.05f, 0.1f, 0.5f, 0.15f}, 0.35f);
}

}  // namespace content::art
