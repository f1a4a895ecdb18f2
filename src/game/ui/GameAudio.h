#pragma once

namespace game {

/// Holds (true) or releases (false) every sound of the game through the engine's global audio
/// pause; nothing happens without an audio system.
void setGameAudioPaused(bool paused);

/// Releases the audio unless the player muted all sound (Config::muteAll).
void resumeGameAudioUnlessMuted();

}  // namespace game
