#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::art {

/// The roadside radar's camera shutter: a sharp click as the blades open, a lower clack as
/// they close 70 ms later, with a faint spring ring between. About 0.16 s, mono.
std::shared_ptr<hv::AudioClip> shutterClip();

}  // namespace content::art
