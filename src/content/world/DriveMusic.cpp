#include "content/world/DriveMusic.h"

#include <algorithm>

#include "content/art/DriveMusicClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace content::world {

void DriveMusic::registerClip(hv::Resources& res) {
    if (!res.hasAsset(kClip)) res.registerAsset(kClip, [] { return art::driveMusicClip(); });
}

DriveMusic* DriveMusic::addTo(hv::GameObject& ears) {
    hv::Resources& res = hv::Engine::get().resources();
    registerClip(res);
    // No clip yet: loadTune gives it one.
    hv::AudioSource* s =
        hv::addAudioSource(ears, {.volume = 0, .loop = true, .bus = hv::AudioBus::Music}, res);
    auto* music = ears.addComponent<DriveMusic>();
    music->source = s;
    // The tune takes about a tenth of a second to make: only a player who chose it waits for
    // it, while the world loads.
    if (game::Config::driveMusic) music->loadTune();
    return music;
}

bool DriveMusic::wanted() {
    return game::Config::driveMusic && game::RunState::isInPlay();
}

void DriveMusic::loadTune() {
    hv::AudioSource* s = source.get();
    if (s && !s->clip()) s->setClip(hv::Engine::get().resources().load<hv::AudioClip>(kClip));
}

void DriveMusic::update() {
    hv::AudioSource* s = source.get();
    if (!s) return;
    const float target = wanted() ? level : 0.f;
    if (target > 0) loadTune();
    const float step = level / std::max(0.01f, fadeSeconds) * hv::Time::unscaledDeltaTime();
    s->volume = target > s->volume ? std::min(target, s->volume + step)
                                   : std::max(target, s->volume - step);
    if (target > 0 && !s->isPlaying() && !s->isPaused()) s->play();
    // Faded out: the voice goes, and the tune starts from its beginning next time.
    if (target <= 0 && s->volume <= 0 && s->isPlaying()) s->stop();
}

}  // namespace content::world
