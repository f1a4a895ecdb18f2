#include "game/missions/CourseStar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/missions/StarCourse.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
}

void CourseStar::onTriggerEnter(hv::Collider& other) {
    if (taken_ || other.gameObject().layer() != kPlayerLayer) return;
    // The object goes inactive at once, but a second collider of the car may already be queued
    // in the same step's callbacks: the flag keeps the star from counting twice.
    taken_ = true;
    gameObject().setActive(false);
    if (StarCourse* main = controller()) main->getStar();
}

}  // namespace game
