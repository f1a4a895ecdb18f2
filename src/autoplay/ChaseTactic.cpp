#include "autoplay/ChaseTactic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "autoplay/TacticKit.h"
#include "content/world/RoadGraph.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"

namespace autoplay {

using hv::Vector3;

game::AIMain* ChaseTactic::target(TacticFrame& frame) const {
    const Vector3 car = frame.car.transform().position();
    game::AIMain* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (game::AIMain* ai :
         frame.mission.transform().root().gameObject().getComponentsInChildren<game::AIMain>()) {
        if (ai->isFinnish) continue;
        const float d = planar(car, ai->transform().position());
        if (d < bestD) {
            bestD = d;
            best = ai;
        }
    }
    return best;
}

void ChaseTactic::plan(TacticFrame& frame) {
    game::AIMain* ai = target(frame);
    if (!ai) return;
    const Vector3 car = frame.car.transform().position();
    const Vector3 at = ai->transform().position();
    const hv::Rigidbody* body = ai->gameObject().getComponent<hv::Rigidbody>();
    const Vector3 v = body ? body->velocity() : Vector3{};
    const float d = planar(car, at);
    nextAim_ = frame.now + (d > kClose ? kReaim : kReaim * 0.4f);
    ThroughOptions options;
    options.runOut = 30;
    onRoads_ = d > kClose && frame.now >= directUntil_;
    if (onRoads_) {
        // Where it will be by the time the car is there, along the roads.
        options.directLeg = 0;
        // Spun round by a ram, the car turns back after the next one rather than going the
        // long way round the roads.
        options.turnBackCost = kTurnBack;
        driveThrough(frame, {{at + v * std::min(3.0f, d / 40.0f)}}, options);
        // Slowing on the way in, the car arrives at a pace it can still steer beside it.
        frame.driver.capSpeed(v.magnitude() + kCatchUp + kApproach * (d - kClose));
        return;
    }
    // A push from straight behind only rides its bumper (it keeps its own top speed): come up
    // beside its tail, then turn into it there so that it spins round.
    Vector3 fwd = ai->transform().forward();
    fwd.y = 0;
    fwd = fwd.normalized();
    const Vector3 right = content::world::rightOf(fwd);
    const Vector3 rel = car - at;
    const float lon = Vector3::dot(rel, fwd), lat = Vector3::dot(rel, right);
    if (std::fabs(lat) > 0.5f) side_ = lat > 0 ? 1.0f : -1.0f;
    const float pace = v.magnitude();
    Vector3 aim;
    float cap = std::numeric_limits<float>::infinity();
    if (lon < -kBeside) {
        aim = at - fwd * 1.0f + right * (side_ * kAlongside) + v * 0.6f;
        cap = pace + kCatchUp;
    } else if (lon <= kBeside * 0.4f) {
        aim = at + fwd * 0.5f - right * (side_ * kAlongside) + v * 0.25f;
        // Held at about its pace, so that the push lasts: at speed the wheels turn a few
        // degrees only, and a car that runs on past lets go of it before it spins.
        cap = pace + kHoldOn;
    } else {
        aim = at - fwd * 2.0f + right * (side_ * kAlongside) + v * 0.6f;
        cap = std::max(0.0f, pace - kCatchUp);
    }
    options.directLeg = 1e6f;
    driveThrough(frame, {{aim}}, options);
    frame.driver.capSpeed(cap);
}

bool ChaseTactic::steer(TacticFrame& frame) {
    const bool inPlay = game::Config::Step == game::Config::stepInGame;
    const float speed = frame.driver.speed();
    if (std::fabs(speed) < 0.5f && inPlay) {
        if (stuckSince_ < 0) stuckSince_ = frame.now;
    } else {
        stuckSince_ = -1;
    }
    bool wedged = stuckSince_ >= 0 && frame.now - stuckSince_ > kStuckSeconds;
    if (backing_ && (wedged || frame.now >= nextAim_)) {
        // Backed out, or blocked behind as well: forward again.
        backing_ = false;
        wedged = false;
        stuckSince_ = -1;
        nextAim_ = frame.now;
    }
    if (backing_) return false;
    if (!wedged && frame.now >= nextAim_) plan(frame);

    const hv::Transform& t = frame.car.transform();
    const Vector3 at = t.position();
    const DrivePath& path = frame.driver.path();
    const Vector3 wanted = path.empty() ? at : path.ahead(frame.driver.progress(), 8);
    const Vector3 toWanted{wanted.x - at.x, 0, wanted.z - at.z};
    // Wedged against a wreck or the scenery, or crawling with the way on behind (a ram spun
    // the car round, and between barriers there is no room to turn in one go): back up.
    const bool facingAway = inPlay && onRoads_ && std::fabs(speed) < kTurnRound &&
                            Vector3::dot(toWanted, t.forward()) < -0.3f * toWanted.magnitude();
    if (!wedged && !facingAway) return false;
    // Backing away from the side the way on lies swings the nose toward it, so a turn goes on
    // from where it stopped, as in a three-point turn.
    const Vector3 right = t.right();
    const float away = Vector3::dot(toWanted, right) > 0 ? -1.0f : 1.0f;
    SpeedLimits limits;
    limits.topSpeed = 6;
    frame.driver.follow(
        &frame.car,
        DrivePath({at, at - t.forward() * kBackSwing + right * (away * kBackSwing)}, limits), true);
    backing_ = true;
    stuckSince_ = -1;
    nextAim_ = frame.now + kBackOut;
    // Then straight for the gangster a moment: the way to the nearest road may be the wall the
    // car just backed away from.
    if (wedged) directUntil_ = nextAim_ + kHeadFor;
    return false;
}

void ChaseTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("wrecked").value(static_cast<int>(game::Config::currentScore));
    j.key("decided").value(static_cast<int>(game::Config::currentScore2));
}

}  // namespace autoplay
