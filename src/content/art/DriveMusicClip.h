#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::art {

/// Music for the road, under the engine: a calm groove in D minor at 100 beats a minute,
/// eight bars that loop without a seam: a round triangle bass, soft chord arpeggios and a
/// sparse lead, with a brush of noise on the off-beats.
std::shared_ptr<hv::AudioClip> driveMusicClip();

}  // namespace content::art
