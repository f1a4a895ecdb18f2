#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioSource;
class VehicleController;
}  // namespace hv

namespace content {

/// The engine note of a car: a looping hum on the car's sound source, its pitch rising with
/// the speed and its volume with the throttle, heard in 3D from where the car is.
class EngineSound : public hv::Component {
public:
    float idlePitch = 0.6f;  ///< pitch standing still
    float topPitch = 1.9f;   ///< pitch at the car's top speed
    float idleVolume = 0.25f;
    float fullVolume = 0.6f;  ///< at full throttle

    hv::Ref<hv::VehicleController> vehicle;
    hv::Ref<hv::AudioSource> source;

    void awake() override;
    void lateUpdate() override;
};

}  // namespace content
