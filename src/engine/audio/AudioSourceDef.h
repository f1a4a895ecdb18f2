#pragma once

#include <string_view>

#include "engine/audio/AudioBus.h"

namespace hv {

class AudioSource;
class GameObject;
class Resources;

/// How a sound source of the game is set up: the beds under the engine, the engine itself, the
/// music, the sirens, the missions' calls. The defaults are AudioSource's own, but the source
/// never plays by itself when enabled: its owner calls play() (a bed glides in from silence, a
/// call sounds when something happens).
struct AudioSourceDef {
    std::string_view clip;  ///< resource path; empty for a source given its clip later
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;  ///< 0: plain 2D; 1: fully positioned and attenuated
    float minDistance = 1;
    float maxDistance = 500;
    AudioBus bus = AudioBus::Effects;
};

/// Adds an AudioSource set up by `def` to `at`, stopped, with its clip loaded from `res`
/// (none when the path is empty or not registered: the source then plays nothing).
AudioSource* addAudioSource(GameObject& at, const AudioSourceDef& def, Resources& res);
/// The same with the engine's resources.
AudioSource* addAudioSource(GameObject& at, const AudioSourceDef& def);

}  // namespace hv
