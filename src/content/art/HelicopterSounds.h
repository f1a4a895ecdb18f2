#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::art {

/// The helicopter's engine and rotors in flight: the blades' chop (four blades, 24 beats a
/// second) over a turbine whine and a low rumble, a seamless two-second loop, mono.
std::shared_ptr<hv::AudioClip> rotorLoopClip();
/// After the course: the turbine winding down and the chop slowing to a stop, about 4 s.
std::shared_ptr<hv::AudioClip> rotorStopClip();
/// A skid scraping on the car's roof, about 0.3 s.
std::shared_ptr<hv::AudioClip> skidScrapeClip();

}  // namespace content::art
