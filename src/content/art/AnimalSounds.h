#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace hv {
class Engine;
}

namespace content::art {

// The animals' voices, synthesised: a voiced tone with its own pitch and loudness curves,
// harmonics and breath noise. Resource paths of the clips:
inline constexpr const char* kBoarGruntSound = "sound/boar-grunt";
inline constexpr const char* kBoarSquealSound = "sound/boar-squeal";
inline constexpr const char* kWolfHowlSound = "sound/wolf-howl";
inline constexpr const char* kWolfGrowlSound = "sound/wolf-growl";
inline constexpr const char* kWolfYelpSound = "sound/wolf-yelp";
inline constexpr const char* kSheepBleatSounds[3] = {"sound/sheep-bleat1", "sound/sheep-bleat2",
                                                     "sound/sheep-bleat3"};
inline constexpr const char* kBirdChirpSounds[3] = {"sound/bird-chirp1", "sound/bird-chirp2",
                                                    "sound/bird-chirp3"};
inline constexpr const char* kBirdWingsSound = "sound/bird-wings";
/// An animal of the herd has gone; and the last one.
inline constexpr const char* kHerdGoneSound = "sound/herd-gone";
inline constexpr const char* kHerdDoneSound = "sound/herd-done";

/// Registers every clip above.
void registerAnimalSounds(hv::Engine& engine);

}  // namespace content::art
