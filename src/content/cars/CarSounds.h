#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioClip;
class AudioSource;
class GameObject;
class Resources;
class VehicleController;
struct Collision;
class Collider;
}  // namespace hv

namespace content {

/// Levels and thresholds of the player car's sounds around the engine.
struct CarSoundTuning {
    float squealFrom = 0.25f;  ///< wheel skid where the tyres start to squeal
    float squealLevel = 0.7f;
    float rollingLevel = 0.45f;
    float rollingTopSpeed = 25;  ///< speed of the loudest rolling bed (units/s)
    float windFrom = 6;          ///< speed where the wind starts (units/s)
    float windTopSpeed = 40;     ///< speed of the loudest wind
    float windLevel = 0.6f;
    float knockFrom = 1.5f;  ///< closing speed of the lightest knock heard (units/s)
    float crashFrom = 9;     ///< closing speed where a knock becomes a crash
    float glassFrom = 14;    ///< closing speed where glass breaks too
    float loudest = 20;      ///< closing speed of the loudest crash
};

/// What a driven car sounds like besides its engine: tyres squealing when they slide, a rolling
/// bed that roughens off the road, wind rising with speed, knocks and crashes as hard as the
/// contact, a splash into water, and on the player's car the horn while its key is held.
class CarSounds : public hv::Component {
public:
    CarSoundTuning tuning;
    hv::Ref<hv::VehicleController> vehicle;
    hv::Ref<hv::AudioSource> tyres, road, gravel, wind, knocks, horn;
    std::shared_ptr<hv::AudioClip> bump, crash, glass, splash;

    /// Builds the sources on children of `car` and the component on `car`; `horn` for the car
    /// the player drives (the horn key sounds it).
    static CarSounds* addTo(hv::GameObject& car, hv::VehicleController* vehicle,
                            const CarSoundTuning& tuning = {}, bool horn = true);
    /// Registers the clips (once).
    static void registerClips(hv::Resources& res);
    /// Volume 0..1 of a knock with closing speed `speed`: 0 below knockFrom, growing to 1.
    static float impactVolume(const CarSoundTuning& t, float speed);

    /// The wheels stood on open ground (grass, dirt) rather than a road at the last look.
    bool offRoad() const { return offRoad_; }

    void update() override;
    void onCollisionEnter(const hv::Collision& c) override;
    void onTriggerEnter(hv::Collider& other) override;

private:
    void lookAtGround();
    float surfaceClock_ = 0;
    float knockClock_ = 0;
    float splashClock_ = 0;
    bool offRoad_ = false;
};

}  // namespace content
