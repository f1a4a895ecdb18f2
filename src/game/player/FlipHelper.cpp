#include "game/player/FlipHelper.h"

#include "engine/core/Time.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace game {

namespace {
constexpr float kUprightMargin = 0.01f;  // about half a degree above lying on its side
}  // namespace

void FlipHelper::awake() {
    thisTransform = &transform();
}

void FlipHelper::update() {
    if (!RunState::isDriving()) return;
    const float now = hv::Time::time();
    hv::Transform& t = transform();
    // A car on its side reads a few millionths either way of level: that still counts as
    // overturned, so the test leaves a hair of margin above horizontal.
    if (t.up().y > kUprightMargin) {
        m_LastTimeUp = now;
    } else if (now - m_LastTimeUp > MaxFlippedTime) {
        const float heading = t.eulerAngles().y;
        t.setPositionAndRotation(t.position() + hv::Vector3{0, 2, 0},
                                 hv::Quaternion::euler(0, heading, 0));
    }
}

}  // namespace game
