#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioSource;
class Collider;
class GameObject;
class Resources;
}  // namespace hv

namespace content::world {

class DayNightCycle;

/// The countryside heard from where the camera is: birds while the sun is up, crickets at
/// night, running water near the rivers and the lake. Plain 2D beds on the ambience bus,
/// crossing over as the day turns and as the water comes near.
class CountrysideAmbience : public hv::Component {
public:
    float birdsLevel = 0.6f;
    float cricketsLevel = 0.5f;
    float waterLevel = 0.7f;
    float waterHearing = 70;  ///< metres from the water where it can no longer be heard
    hv::Ref<DayNightCycle> cycle;
    hv::Ref<hv::AudioSource> birds, crickets, water;

    /// Adds the three beds and the component to `ears` (the camera).
    static CountrysideAmbience* addTo(hv::GameObject& ears, DayNightCycle* cycle);
    /// Registers the clips (once).
    static void registerClips(hv::Resources& res);
    /// 0 at night .. 1 by day, from the sun's elevation in degrees (dawn and dusk in between).
    static float daylight(float sunElevation);
    /// Metres from the ears to the nearest water surface (a large number without water).
    float waterDistance() const;

    void start() override;
    void update() override;

private:
    std::vector<hv::Ref<hv::Collider>> waters_;
    float lookClock_ = 0;
    float waterNear_ = 0;
};

}  // namespace content::world
