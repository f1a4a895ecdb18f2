#pragma once

#include "engine/core/Component.h"

namespace game {

/// Frame-rate monitor: counts frames per second of game time and switches Config::LOW_FPS on
/// after the fourth second below Config::constLowFps1 (also VERY_LOW_FPS when that second had
/// at most constLowFps2 frames) and off after the fourth second at or above it, unless the
/// player pinned the low mode (Config::forceLOWFPS). The counted seconds need not be
/// consecutive; VERY_LOW_FPS, once set, stays for the process.
class Fps : public hv::Component {
public:
    static constexpr int kSecondsToSwitch = 4;

    float lastTime = 0;
    int nbFPS = 0;
    int currentFPS = 0;
    int countLowFps = 0;

    void start() override;
    void update() override;
};

}  // namespace game
