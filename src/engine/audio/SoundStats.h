#pragma once

#include <string>
#include <vector>

namespace hv {

/// What a stretch of stereo sound measures like, for listening tests by numbers.
struct SoundStats {
    float seconds = 0;
    float peak = 0;         ///< largest sample of either channel, 0..1 (full scale)
    float rms = 0;          ///< root mean square of both channels
    float correlation = 0;  ///< of left and right: 1 the same, 0 unrelated (0 for silence)
    float largestStep = 0;  ///< largest jump between neighbouring samples of one channel
    float quietestRms = 0;  ///< rms of the quietest tenth of a second (a gap shows here)

    /// Decibels relative to full scale of a level (−120 for silence).
    static float dbfs(float level);
};

/// Measures interleaved stereo at `rate` frames per second.
SoundStats measureStereo(const std::vector<float>& stereo, int rate);

/// What counts as a click: a short block whose largest step between neighbouring samples is
/// `ratio` times the average of the two blocks beside it and at least `floor` of full scale.
/// The sound around a click makes no such jump, so the ear hears the jump on its own; a sound
/// that starts sharply and goes on as it started (a burst of noise) is no click.
struct ClickRule {
    float blockSeconds = 0.005f;
    float ratio = 3;
    float floor = 0.02f;
};

/// Seconds from the start of every click in interleaved stereo at `rate` (either channel).
std::vector<float> findClicks(const std::vector<float>& stereo, int rate,
                              const ClickRule& rule = {});

/// Writes interleaved stereo as a 16-bit PCM WAV file; false when it cannot be written.
bool writeStereoWav(const std::string& path, const std::vector<float>& stereo, int rate);

}  // namespace hv
