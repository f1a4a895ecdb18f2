/*
 * Predicts whether an animal will cross the car's path and holds the brakes when asked. animalsOf
 * turns the boars and wolves under a mission into positions and velocities, and mustGiveWay
 * compares them with the car's straight course in the ground plane. brakeToStand then writes the
 * input axes. No state is kept between calls, so a caller takes a new snapshot for each decision.
 */
#include "autoplay/AnimalWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/SanglierOne.h"
#include "game/ai/WolfOne.h"

namespace autoplay {

using hv::Vector3;

namespace {
/// Physics steps a second: the animals' speeds are per step.
constexpr float kStepsPerSecond = 50;
/// Half the car's length, and the speed counted on when it stands (it will move off slowly).
constexpr float kCarHalfLength = 2.6f;
constexpr float kCrawl = 2;
}  // namespace

std::vector<MovingAnimal> animalsOf(hv::GameObject& mission, bool movingOnly) {
    std::vector<MovingAnimal> out;
    for (const game::SanglierOne* boar : mission.getComponentsInChildren<game::SanglierOne>()) {
        if (boar->isDead) continue;
        const bool moving = boar->isActivate && (boar->typeMoveSlow || boar->typeMoveFast);
        if (movingOnly && !moving) continue;
        // A step speed of 0.1 becomes 5 units per second. A standing animal gets zero velocity and
        // still counts as an obstacle.
        const Vector3 v =
            moving ? boar->transform().forward() * (boar->vitesseXZ * kStepsPerSecond) : Vector3{};
        out.push_back({boar->transform().position(), v});
    }
    for (const game::WolfOne* wolf : mission.getComponentsInChildren<game::WolfOne>()) {
        if (wolf->isOut) continue;
        const bool moving = wolf->stepAnim == 2;
        if (movingOnly && !moving) continue;
        const Vector3 v =
            moving ? wolf->transform().forward() * (wolf->currentSpeedMove * kStepsPerSecond)
                   : Vector3{};
        out.push_back({wolf->transform().position(), v});
    }
    return out;
}

bool mustGiveWay(const hv::GameObject& car, float speed, const std::vector<MovingAnimal>& animals,
                 const GiveWay& rule) {
    const Vector3 at = car.transform().position();
    Vector3 fwd = car.transform().forward();
    fwd.y = 0;
    fwd = fwd.normalized();
    const Vector3 right{fwd.z, 0, -fwd.x};
    // The floor also keeps the divisions by v finite. With the default rule a standing car reaches
    // 5 + 1.2 + 0.22, about 6.4 units; at 20 units per second it is about 39.
    const float v = std::max(speed, kCrawl);
    const float reach = rule.margin + v * rule.reaction + v * v / (2 * rule.braking);
    const float w = rule.laneHalfWidth;
    for (const MovingAnimal& a : animals) {
        const Vector3 rel = a.at - at;
        const float ahead = Vector3::dot(rel, fwd);
        if (ahead < 0 || ahead > reach) continue;
        // When the car covers the animal's line across its way...
        const float carFrom = std::max(0.0f, ahead - kCarHalfLength) / v;
        // At speed 10 an animal 20 ahead gives the car a window from 1.74 to 2.26 seconds.
        const float carTo = (ahead + kCarHalfLength) / v;
        // ...and when the animal is in the strip the car drives through.
        const float across = Vector3::dot(rel, right);
        const float drift = Vector3::dot(a.velocity, right);
        float inFrom = 0, inTo = 1e9f;
        // Too little sideways motion to divide by: inside the strip the animal counts as staying
        // there, outside it is ignored.
        if (std::fabs(drift) < 0.2f) {
            if (std::fabs(across) >= w) continue;
        } else {
            // The sign of the drift decides which edge comes first, hence the min and max. From
            // 6.8 left of the car, drifting right at 2, the animal is in the strip from 2 to 4.8
            // seconds.
            const float t1 = (-w - across) / drift, t2 = (w - across) / drift;
            inFrom = std::min(t1, t2);
            inTo = std::max(t1, t2);
        }
        // Those two example windows overlap, so the car gives way. The last test drops an animal
        // that has already left the strip, which the slack could otherwise still count.
        if (inTo + rule.slack < carFrom || inFrom - rule.slack > carTo || inTo < 0) continue;
        return true;
    }
    return false;
}

void brakeToStand(TacticFrame& frame) {
    const hv::Rigidbody* body = frame.car.getComponent<hv::Rigidbody>();
    const float forward =
        body ? Vector3::dot(body->velocity(), frame.car.transform().forward()) : 0.0f;
    hv::Input& input = frame.engine.input();
    // Below 0.3 the axis goes to zero, since holding it back on a standing car would start it in
    // reverse.
    input.holdAxis("Vertical", forward > 0.3f ? -1.0f : 0.0f);
    input.holdAxis("Horizontal", 0);
}

}  // namespace autoplay
