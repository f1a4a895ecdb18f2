#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace hv {
class AudioSource;
class GameObject;
class Resources;
class VehicleController;
}  // namespace hv

namespace content {

/// How a car's engine sounds over its speed and throttle.
struct EngineNote {
    float idlePitch = 0.6f;  ///< pitch standing still
    float topPitch = 2.0f;   ///< pitch at top speed
    float revPitch = 0.12f;  ///< added at full throttle: the engine under load
    float idleVolume = 0.35f;
    float fullVolume = 0.8f;  ///< at full throttle
    float gearDip = 0.4f;     ///< share of the volume lost for a moment at a gear change
    float minDistance = 5;    ///< full level within this distance
    float maxDistance = 120;  ///< no quieter beyond this
};

/// The engine of any car, the player's, the computer's and the traffic's: a looping engine clip
/// on the car's sound source, its pitch rising with speed (steadily: faster always sounds
/// faster), its volume with the throttle, dipping for a moment at a gear change. With a
/// vehicle controller it reads speed, throttle and gearbox; without one (a car moved along its
/// lane) it measures its own speed and hears speeding up as throttle.
class EngineSound : public hv::Component {
public:
    /// The engine loop every car shares.
    static constexpr const char* kClip = "sound/car-engine";

    EngineNote note;
    float topSpeed = 30;  ///< without a vehicle: the speed that gives topPitch (units/s)
    float level = 1;      ///< the source's volume at fullVolume
    /// Metres from the listener beyond which the engine gives its voice up (0: always heard).
    float hearing = 0;
    hv::Ref<hv::VehicleController> vehicle;
    hv::Ref<hv::AudioSource> source;
    /// Asked each frame when set: true while the engine is off (a traffic car knocked out of
    /// traffic). The note then runs down and fades out over stallSeconds and gives its voice
    /// up; it starts afresh when the answer is false again (the car back in traffic).
    std::function<bool()> switchedOff;
    float stallSeconds = 0.8f;

    /// Adds a looping positioned source playing kClip and an EngineSound driving it to `at`;
    /// `car` may be nullptr (the object's own motion is measured).
    static EngineSound* addTo(hv::GameObject& at, hv::VehicleController* car,
                              const EngineNote& note = {}, float level = 1);
    /// Registers kClip unless it is there.
    static void registerClip(hv::Resources& res);
    /// The pitch for a share 0..1 of top speed and a throttle 0..1.
    static float pitchFor(const EngineNote& n, float speedShare, float throttle);

    /// 1 while the engine runs, falling to 0 as it dies after being switched off.
    float running() const { return running_; }
    /// Speed (units/s) and throttle (0..1) heard at the last update.
    float heardSpeed() const { return speed_; }
    float heardThrottle() const { return throttle_; }

    void awake() override;
    void lateUpdate() override;

private:
    hv::Vector3 lastPosition_;
    bool placed_ = false;
    float speed_ = 0;
    float throttle_ = 0;
    float lastLoad_ = 0;
    float dip_ = 0;
    float running_ = 1;
};

}  // namespace content
