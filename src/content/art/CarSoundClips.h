#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content::art {

// The sounds of a car on the move, synthesised. Loops join without a seam; one-shots have a
// short attack and release.

/// Engine loop at about 40 firings a second; pitched up with the revs.
std::shared_ptr<hv::AudioClip> engineLoopClip();
/// Tyres sliding: a rubbery squeal.
std::shared_ptr<hv::AudioClip> tyreSquealClip();
/// The rolling bed of tyres on tarmac.
std::shared_ptr<hv::AudioClip> rollingRoadClip();
/// Tyres on grass and dirt: a rougher, crunchier bed.
std::shared_ptr<hv::AudioClip> rollingGravelClip();
/// Air rushing past the body.
std::shared_ptr<hv::AudioClip> windClip();
/// A soft knock of the body: kerbs, bumps, a light touch.
std::shared_ptr<hv::AudioClip> bumpClip();
/// A hard crash: crumpling metal.
std::shared_ptr<hv::AudioClip> crashClip();
/// Breaking glass, over a hard crash.
std::shared_ptr<hv::AudioClip> glassClip();
/// Driving into water.
std::shared_ptr<hv::AudioClip> splashClip();
/// The car's two-tone horn (a loop, held as long as the key).
std::shared_ptr<hv::AudioClip> hornClip();

}  // namespace content::art
