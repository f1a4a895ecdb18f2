#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

/// The siren: plays one clip drawn at random from `a` on the object's sound source.
class Siren : public hv::Component {
public:
    std::vector<std::shared_ptr<hv::AudioClip>> a;  ///< set in the scene

    /// Draws a clip (a new one on every call) and plays it.
    void Play();
    void Stop();

    void start() override;
};

}  // namespace game
