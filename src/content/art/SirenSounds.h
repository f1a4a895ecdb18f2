#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::art {

// The police car's sounds, synthesised; each siren is a seamless loop.

/// Slow wail rising and falling over 2 s.
std::shared_ptr<hv::AudioClip> sirenWailClip();
/// Fast yelp, six sweeps a second.
std::shared_ptr<hv::AudioClip> sirenYelpClip();
/// Two-tone hi-lo, 0.55 s per tone.
std::shared_ptr<hv::AudioClip> sirenHiLoClip();
/// A short rising whoosh for the roadside camera's zoom.
std::shared_ptr<hv::AudioClip> zoomClip();

}  // namespace content::art
