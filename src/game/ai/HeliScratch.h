#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioSource;
struct Collision;
}  // namespace hv

namespace game {

/// The scrape of the player's car against the helicopter: at most once every 0.95 seconds,
/// while driving.
class HeliScratch : public hv::Component {
public:
    static constexpr float kPause = 0.95f;

    hv::Ref<hv::AudioSource> myAudio;  ///< set in the scene
    float timeBTW2Plop = 0;            ///< seconds since the sound last played

    void start() override;
    void update() override;
    void onCollisionEnter(const hv::Collision& c) override;
};

}  // namespace game
