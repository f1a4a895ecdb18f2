/*
 * Switches the engine-wide audio pause; the resume path leaves the pause as it stands while muted.
 */
#include "game/ui/GameAudio.h"

#include "engine/audio/AudioSystem.h"
#include "game/core/Config.h"

namespace game {

void setGameAudioPaused(bool paused) {
    if (hv::AudioSystem* a = hv::AudioSystem::find()) a->setPaused(paused);
}

void resumeGameAudioUnlessMuted() {
    if (!Config::muteAll) setGameAudioPaused(false);
}

}  // namespace game
