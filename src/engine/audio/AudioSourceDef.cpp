#include "engine/audio/AudioSourceDef.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hv {

AudioSource* addAudioSource(GameObject& at, const AudioSourceDef& def, Resources& res) {
    auto* s = at.addComponent<AudioSource>();
    s->playOnAwake = false;
    s->volume = def.volume;
    s->pitch = def.pitch;
    s->loop = def.loop;
    s->spatialBlend = def.spatialBlend;
    s->minDistance = def.minDistance;
    s->maxDistance = def.maxDistance;
    s->bus = def.bus;
    // An empty path asks for nothing: a tune made only when wanted is not made here.
    if (!def.clip.empty()) s->setClip(res.load<AudioClip>(def.clip));
    return s;
}

AudioSource* addAudioSource(GameObject& at, const AudioSourceDef& def) {
    return addAudioSource(at, def, Engine::get().resources());
}

}  // namespace hv
