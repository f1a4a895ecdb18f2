#include "game/player/FlipHelper.h"

#include "engine/core/Time.h"
#include "game/core/Config.h"

namespace game {

void FlipHelper::awake() {
    thisTransform = &transform();
}

void FlipHelper::update() {
    if (Config::Step != Config::stepInGame) return;
    const float now = hv::Time::time();
    hv::Transform& t = transform();
    if (t.up().y > 0) {
        m_LastTimeUp = now;
    } else if (now - m_LastTimeUp > MaxFlippedTime) {
        const float heading = t.eulerAngles().y;
        t.setPositionAndRotation(t.position() + hv::Vector3{0, 2, 0},
                                 hv::Quaternion::euler(0, heading, 0));
    }
}

}  // namespace game
