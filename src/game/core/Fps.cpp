/*
 * Counts update() calls until a second of game time has passed, then judges that count, publishes
 * it in nbFPS and starts a new one.
 */
#include "game/core/Fps.h"

#include "engine/core/Time.h"
#include "game/core/Config.h"

namespace game {

void Fps::start() {
    countLowFps = 0;
    lastTime = hv::Time::time();
    nbFPS = 0;
}

void Fps::update() {
    const float now = hv::Time::time();
    if (now - lastTime < 1.f) {
        ++currentFPS;
        return;
    }
    if (Config::LOW_FPS && currentFPS >= Config::constLowFps1 && !Config::forceLOWFPS) {
        // One counter serves both directions, since LOW_FPS decides which branch can raise it, and
        // each switch clears it.
        if (++countLowFps >= kSecondsToSwitch) {
            countLowFps = 0;
            Config::LOW_FPS = false;
        }
    } else if (!Config::LOW_FPS && currentFPS < Config::constLowFps1) {
        if (++countLowFps >= kSecondsToSwitch) {
            countLowFps = 0;
            if (currentFPS <= Config::constLowFps2) Config::VERY_LOW_FPS = true;
            Config::LOW_FPS = true;
        }
    }
    lastTime = now;
    nbFPS = currentFPS;
    currentFPS = 0;
}

}  // namespace game
