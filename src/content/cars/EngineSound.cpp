#include "content/cars/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

void EngineSound::awake() {
    if (!vehicle) vehicle = gameObject().getComponentInParent<hv::VehicleController>();
    if (!source) source = gameObject().getComponent<hv::AudioSource>();
}

void EngineSound::lateUpdate() {
    const hv::VehicleController* v = vehicle.get();
    hv::AudioSource* s = source.get();
    if (!v || !s) return;
    const float top = std::max(1.0f, v->maxSpeed);
    const float share = std::clamp(std::fabs(v->speed()) / top, 0.0f, 1.0f);
    s->pitch = idlePitch + (topPitch - idlePitch) * share;
    s->volume = idleVolume + (fullVolume - idleVolume) * std::clamp(v->motorInput, 0.0f, 1.0f);
    if (!s->isPlaying() && !s->isPaused()) s->play();
}

}  // namespace content
