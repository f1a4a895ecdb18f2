#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::art {

// The countryside's sound beds, synthesised loops of a few seconds.

/// Birdsong: scattered chirps and trills over a little air, for the day.
std::shared_ptr<hv::AudioClip> birdsClip();
/// Crickets: trains of bright pulses, for the night.
std::shared_ptr<hv::AudioClip> cricketsClip();
/// Water running and lapping, near rivers and the lake.
std::shared_ptr<hv::AudioClip> waterClip();

}  // namespace content::art
