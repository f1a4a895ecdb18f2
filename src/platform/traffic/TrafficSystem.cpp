/*
 * Runs a fixed pool of computer-driven cars around the player. start() builds the pool and the
 * list of spawn places; after that each physics step finds the player and camera, groups the cars
 * by lane, then moves every active car's lane position on and drives it, or takes it off the road.
 * Last, the number of cars is brought towards the wanted density, with new ones placed out of the
 * camera's sight. Cars are switched on and off rather than created and destroyed, and the turns at
 * junctions are shared state that a car must give back before it leaves.
 */
#include "platform/traffic/TrafficSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace traffic {

using hv::GameObject;
using hv::Vector3;

namespace {

/// Room kept in front of a stop line (units).
constexpr float kStopLineMargin = 1.0f;
/// The player's footprint, for the gap the drivers keep to it.
constexpr float kPlayerHalfLength = 2.3f;
constexpr float kPlayerHalfWidth = 0.95f;
/// Another car heading within this of a driver's own heading counts as traffic in front.
constexpr float kSameWayCos = 0.7f;
/// Below this a car counts as standing.
constexpr float kStandingSpeed = 0.3f;

float planar(const Vector3& a, const Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Signed angle (degrees) from planar direction a to b, positive to the right (clockwise seen
/// from above in the engine's left-handed frame).
float bearing(const Vector3& a, const Vector3& b) {
    // Facing +z (0, 0, 1) with a target towards +x (1, 0, 0), cross is 1 and dot is 0, which gives
    // +90.
    const float cross = a.z * b.x - a.x * b.z;
    const float dot = a.x * b.x + a.z * b.z;
    return std::atan2(cross, dot) * hv::mathf::RAD2DEG;
}

Vector3 flatForward(const GameObject& g) {
    Vector3 f = g.transform().forward();
    f.y = 0;
    const float m = f.magnitude();
    // A car standing on its nose or tail has almost no planar forward; a fixed direction avoids
    // dividing by nearly zero.
    return m > 1e-5f ? f / m : Vector3{0, 0, 1};
}

}  // namespace

TrafficSystem* TrafficSystem::find() {
    GameObject* g = GameObject::find(kObjectName);
    return g ? g->getComponent<TrafficSystem>() : nullptr;
}

void TrafficSystem::setDensity(int cars) {
    density_ = std::clamp(cars, 0, std::max(0, settings.poolSize));
}

TrafficDriver* TrafficSystem::car(int i) const {
    if (i < 0 || i >= static_cast<int>(pool_.size())) return nullptr;
    return pool_[static_cast<size_t>(i)].get();
}

void TrafficSystem::start() {
    if (started_) return;
    started_ = true;
    rng_.seed(settings.seed);
    // A negative density means that none was chosen, so the whole pool is used. The call below
    // clamps again, against the pool size in force now.
    if (density_ < 0) density_ = settings.poolSize;
    setDensity(density_);
    if (network) {
        // Both arrays are indexed by lane and junction number, so they are sized here from the
        // network and have to match it from then on.
        laneHead_.assign(network->lanes.size(), -1);
        junctions_.assign(static_cast<size_t>(std::max(0, network->junctionCount)), Junction{});
        buildSlots();
    }
    makePool();
}

void TrafficSystem::makePool() {
    if (carTemplates.empty() || !network || network->empty()) return;
    pool_.reserve(static_cast<size_t>(settings.poolSize));
    poolObjects_.reserve(static_cast<size_t>(settings.poolSize));
    for (int i = 0; i < settings.poolSize; ++i) {
        // Templates are dealt out in turn: with 3 templates, car 4 gets template 1.
        const std::string& path = carTemplates[static_cast<size_t>(i) % carTemplates.size()];
        GameObject* g =
            hv::instantiate(path, {0, -500, 0}, hv::Quaternion::identity(), &transform());
        if (!g) continue;
        TrafficDriver* d = g->getComponent<TrafficDriver>();
        if (!d) d = g->addComponent<TrafficDriver>();
        // The number comes from the pool's size and not from `i`, because a failed instantiate is
        // skipped. This keeps a car's number equal to its index in the pool.
        d->carNumber_ = static_cast<int>(pool_.size());
        d->active_ = false;
        g->setActive(false);
        pool_.push_back(d);
        poolObjects_.push_back(g);
        // Called last, when the car is already numbered, stored and switched off.
        if (onPoolCar) onPoolCar(*d);
    }
}

void TrafficSystem::buildSlots() {
    slots_.clear();
    const TrafficNetwork& net = *network;
    for (size_t i = 0; i < net.lanes.size(); ++i) {
        const TrafficLane& l = net.lanes[i];
        if (!l.spawnable) continue;
        // Places keep the margin from both ends: with a margin of 10 and a spacing of 20, a lane
        // of 55 gets places at 10 and 30. A lane shorter than two margins gets none. The spacing
        // must be above 0 for the loop to end.
        for (float s = settings.slotEndMargin; s <= l.length() - settings.slotEndMargin;
             s += settings.slotSpacing)
            slots_.push_back({static_cast<int>(i), s});
    }
    nearSlots_.clear();
    nearSlots_.reserve(slots_.size());
    slotTimer_ = settings.slotRefresh;  // the first step finds the places near the player
}

void TrafficSystem::updateFocus() {
    GameObject* g = focus.get();
    if (!g) {
        // A look-up by name walks the scene: once a second at most, while the player is gone.
        g = player_.get();
        if (!g && now_ >= nextPlayerLookup_) {
            nextPlayerLookup_ = now_ + 1;
            g = GameObject::find("Player");
            player_ = g;
        }
    }
    // The last step's state is kept for the jump test, so a player who has just appeared after
    // being absent does not count as having jumped.
    const bool was = focus_.present;
    const Vector3 before = focus_.position;
    focus_.present = g && g->activeInHierarchy();
    if (focus_.present) {
        focus_.position = g->transform().position();
        // Put somewhere new (a respawn, a mission's start): the cars there make way, out of
        // sight of the camera that jumps with the player.
        if (was && planar(before, focus_.position) > settings.jumpDistance)
            for (auto& r : pool_)
                if (TrafficDriver* d = r.get();
                    d && d->active_ &&
                    planar(d->transform().position(), focus_.position) < settings.jumpClear)
                    recycle(*d);
        const hv::Rigidbody* rb = g->getComponent<hv::Rigidbody>();
        focus_.velocity = rb ? rb->velocity() : Vector3{};
        // A position that is not finite is treated as no player, which keeps it out of the
        // distance tests that follow.
        if (!finite(focus_.position)) focus_.present = false;
    }
    const hv::Camera* cam = hv::Camera::main();
    haveCamera_ = cam != nullptr;
    if (cam) {
        cameraPos_ = cam->transform().position();
        Vector3 f = cam->transform().forward();
        f.y = 0;
        cameraFwd_ = f.magnitude() > 1e-5f ? f.normalized() : Vector3{0, 0, 1};
    }
}

bool TrafficSystem::inView(const Vector3& p, float maxDistance) const {
    // Without a camera nothing counts as seen, so cars may appear and vanish anywhere the other
    // tests allow.
    if (!haveCamera_) return false;
    const Vector3 to{p.x - cameraPos_.x, 0, p.z - cameraPos_.z};
    const float d = to.magnitude();
    if (d > maxDistance) return false;
    // This close, a place counts as seen in any direction; it also keeps the division below away
    // from zero.
    if (d < 8) return true;
    const float cosAngle = (to.x * cameraFwd_.x + to.z * cameraFwd_.z) / d;
    // Compares cosines, so larger means nearer to the view's middle: with a half angle of 60 the
    // limit is 0.5, and a place 45 degrees off (0.71) is in view.
    return cosAngle > std::cos(settings.viewHalfAngle * hv::mathf::DEG2RAD);
}

void TrafficSystem::refreshNearSlots() {
    nearSlots_.clear();
    // The list stays empty without a player, and trySpawn() then does nothing.
    if (!focus_.present) return;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Vector3 p = network->pointAt(slots_[i].lane, slots_[i].along);
        const float d = planar(p, focus_.position);
        if (d >= settings.spawnMin && d <= settings.spawnMax)
            nearSlots_.push_back(static_cast<int>(i));
    }
}

// Crashed cars are still active, so they block a place too, as does the player.
bool TrafficSystem::clearAround(const Vector3& p, float radius) const {
    for (size_t i = 0; i < pool_.size(); ++i) {
        const TrafficDriver* d = pool_[i].get();
        if (!d || !d->active_) continue;
        if (planar(d->transform().position(), p) < radius) return false;
    }
    return !focus_.present || planar(focus_.position, p) >= radius;
}

TrafficDriver* TrafficSystem::spawnAt(int lane, float along) {
    if (!network || !network->valid(lane) ||
        network->lanes[static_cast<size_t>(lane)].points.size() < 2)
        return nullptr;
    for (size_t i = 0; i < pool_.size(); ++i) {
        TrafficDriver* d = pool_[i].get();
        GameObject* g = poolObjects_[i].get();
        if (!d || !g || d->active_) continue;
        const TrafficLane& l = network->lanes[static_cast<size_t>(lane)];
        along = std::clamp(along, 0.0f, l.length());
        const Vector3 p = network->pointAt(lane, along);
        const Vector3 t = network->tangentAt(lane, along);
        g->transform().setPosition(p + Vector3{0, 0.1f, 0});
        g->transform().setRotation(hv::Quaternion::lookRotation(t));
        // Resetting sets the lane and empties the route, so it has to come before fillRoute(),
        // which draws successors from that lane.
        d->resetFor(lane, along);
        d->active_ = true;
        // Set directly and not through setNear(), so no range handler is called for the placement
        // itself.
        d->near_ = false;
        fillRoute(*d);
        // Switched on last, when position, lane and route are already those of the new trip.
        g->setActive(true);
        ++stats_.spawned;
        return d;
    }
    return nullptr;
}

// Takes a car off the road; a car that is already off is left alone. The junction turn goes back
// first, otherwise its count would stay raised and block other approaches. The far-range handler
// runs while the object is still switched on.
void TrafficSystem::recycle(TrafficDriver& d) {
    if (!d.active_) return;
    leaveJunction(d);
    d.setNear(false);
    d.active_ = false;
    d.lane_ = -1;
    d.gameObject().setActive(false);
    ++stats_.recycled;
}

void TrafficSystem::clear() {
    for (auto& r : pool_)
        if (TrafficDriver* d = r.get()) recycle(*d);
}

void TrafficSystem::trySpawn(int attempts) {
    if (nearSlots_.empty()) return;
    for (int a = 0; a < attempts; ++a) {
        const int pick =
            nearSlots_[static_cast<size_t>(rng_.range(0, static_cast<int>(nearSlots_.size())))];
        const Slot& s = slots_[static_cast<size_t>(pick)];
        const Vector3 p = network->pointAt(s.lane, s.along);
        const float d = planar(p, focus_.position);
        // Measured again because the near list is renewed only every `slotRefresh` seconds and the
        // player has moved since.
        if (d < settings.spawnMin || d > settings.spawnMax) continue;
        if (inView(p, settings.viewDistance)) continue;
        if (!clearAround(p, settings.clearRadius)) continue;
        if (spawnAt(s.lane, s.along)) return;
    }
}

// Threads the cars of each lane into a linked list of pool indices. If cars 2 and 5 are on one
// lane, the head is 5, its next is 2 and that one's next is -1. Order in a list says nothing about
// order on the road. Crashed cars are left out; obstacleAhead() finds them by sight.
void TrafficSystem::rebuildLanes() {
    std::fill(laneHead_.begin(), laneHead_.end(), -1);
    for (size_t i = 0; i < pool_.size(); ++i) {
        TrafficDriver* d = pool_[i].get();
        if (!d || !d->active_ || d->crashed || !network->valid(d->lane_)) continue;
        d->nextInLane_ = laneHead_[static_cast<size_t>(d->lane_)];
        laneHead_[static_cast<size_t>(d->lane_)] = static_cast<int>(i);
    }
}

void TrafficSystem::fixedUpdate() {
    if (!network || pool_.empty()) return;
    const float dt = hv::Time::deltaTime();
    now_ += dt;
    updateFocus();
    slotTimer_ += dt;
    if (slotTimer_ >= settings.slotRefresh) {
        slotTimer_ = 0;
        refreshNearSlots();
    }
    rebuildLanes();

    stats_.active = stats_.crashed = 0;
    for (size_t i = 0; i < pool_.size(); ++i) {
        TrafficDriver* d = pool_[i].get();
        GameObject* g = poolObjects_[i].get();
        if (!d || !g || !d->active_) continue;
        const Vector3 pos = g->transform().position();
        // Comparisons with NaN are false, so the distance test below would not remove such a car.
        if (!finite(pos) || !finite(g->transform().forward())) {
            recycle(*d);
            continue;
        }
        // Without a player the distance is 0, so no car is too far away and all of them count as
        // near.
        const float toFocus = focus_.present ? planar(pos, focus_.position) : 0.0f;
        if (toFocus > settings.despawn) {
            recycle(*d);
            continue;
        }
        if (d->crashed) {
            // A wreck gives up its turn at once, so that the others do not wait for it at the
            // junction. It stays as an obstacle until its time is up and the camera is not
            // looking.
            leaveJunction(*d);
            d->crashedFor_ += dt;
            if (d->crashedFor_ > settings.crashLinger && !inView(pos, settings.viewDistance)) {
                recycle(*d);
                continue;
            }
            d->setNear(toFocus < tuning.nearRange);
            ++stats_.active;
            ++stats_.crashed;
            continue;
        }
        if (!advance(*d, pos)) {
            recycle(*d);
            continue;
        }
        // Catches a car pushed well away from its lane. The distance along the lane was renewed by
        // advance() just above, so this measures the true offset.
        if (planar(pos, network->pointAt(d->lane_, d->along_)) > settings.lostDistance &&
            !inView(pos, settings.viewDistance)) {
            recycle(*d);
            continue;
        }
        drive(*d, *g, dt);
        // Two ranges keep the state from flickering at the edge: with 60 and 75, a car 70 away
        // stays near if it was near and far if it was far.
        if (d->near_ ? toFocus > tuning.farRange : toFocus < tuning.nearRange)
            d->setNear(!d->near_);
        // Waiting at a signal is excluded, since a long red light is not a blockage.
        if (d->stoppedFor_ > settings.stuckSeconds && d->hold_ != TrafficDriver::Hold::Signal &&
            !inView(pos, settings.viewDistance)) {
            recycle(*d);
            continue;
        }
        ++stats_.active;
    }

    if (focus_.present && stats_.active < density_) {
        // At most `spawnsPerStep` cars are added per step, each with six tries at a random place,
        // so a large shortage is made up over several steps.
        const int want = std::min(settings.spawnsPerStep, density_ - stats_.active);
        for (int k = 0; k < want; ++k)
            trySpawn(6);
    }
    // Fewer wanted than on the road: the farthest from the player go first, out of sight.
    if (stats_.active > density_) {
        // One car goes per step, and none while every candidate is in view. The distance starts at
        // -1 so that a car at distance 0 can still be chosen.
        TrafficDriver* farthest = nullptr;
        float best = -1;
        for (auto& r : pool_) {
            TrafficDriver* d = r.get();
            if (!d || !d->active_) continue;
            const float dist = planar(d->transform().position(), focus_.position);
            if (dist > best && !inView(d->transform().position(), settings.viewDistance)) {
                best = dist;
                farthest = d;
            }
        }
        if (farthest) recycle(*farthest);
    }
}

// --- Driving ------------------------------------------------------------------------------

void TrafficSystem::fillRoute(TrafficDriver& d) {
    // Fills the empty entries and leaves choices already made, so a car keeps to the turn it has
    // been preparing for. The route stays short when a lane has no successor.
    for (size_t k = 0; k < d.route_.size(); ++k) {
        if (d.route_[k] >= 0) continue;
        const int base = k == 0 ? d.lane_ : d.route_[k - 1];
        if (!network->valid(base)) return;
        const std::vector<int>& next = network->lanes[static_cast<size_t>(base)].next;
        if (next.empty()) return;
        d.route_[k] = next[static_cast<size_t>(rng_.range(0, static_cast<int>(next.size())))];
    }
}

// Renews the car's distance along its lane and moves it on to the next lanes of its route when it
// has passed the end. False means it has nowhere to go, and the caller then recycles it.
bool TrafficSystem::advance(TrafficDriver& d, const Vector3& pos) {
    if (!network->valid(d.lane_)) return false;
    d.along_ = network->project(d.lane_, pos, d.along_);
    // Past the end of its lane the car is on the next one of its route.
    for (int guard = 0; guard < 3; ++guard) {
        const TrafficLane& l = network->lanes[static_cast<size_t>(d.lane_)];
        // The projection cannot go beyond the lane's end, so a small tolerance is needed to tell
        // that the end has been reached.
        if (d.along_ < l.length() - 0.05f) break;
        const int next = d.route_[0];
        if (!network->valid(next)) return false;  // the end of a dead end
        const bool wasConnector = l.connector;
        d.lane_ = next;
        // The route shifts forward by one: {4, 9, 12} becomes {9, 12, -1}, and fillRoute() draws
        // just the last entry.
        d.route_ = {d.route_[1], d.route_[2], -1};
        fillRoute(d);
        // The old distance belongs to the previous lane, so the search starts again from 0.
        d.along_ = network->project(d.lane_, pos, 0);
        // The turn is given back on reaching a road lane; passing from one connector to another
        // keeps it.
        if (wasConnector && !network->lanes[static_cast<size_t>(d.lane_)].connector)
            leaveJunction(d);
    }
    return true;
}

// Walks `distance` forward along the lane and route. From 40 on a lane of 50, a distance of 25
// gives s = 65, which is 15 on the next lane. Where the route stops, the answer is the end of its
// last lane. The car's own lane must be valid.
int TrafficSystem::laneAhead(const TrafficDriver& d, float distance, float& alongOut) const {
    int lane = d.lane_;
    float s = d.along_ + distance;
    for (size_t k = 0; k <= d.route_.size(); ++k) {
        const float len = network->lanes[static_cast<size_t>(lane)].length();
        if (s <= len || k == d.route_.size() || !network->valid(d.route_[k])) {
            alongOut = std::min(s, len);
            return lane;
        }
        s -= len;
        lane = d.route_[k];
    }
    alongOut = s;
    return lane;
}

Vector3 TrafficSystem::pointAhead(const TrafficDriver& d, float distance) const {
    float s = 0;
    const int lane = laneAhead(d, distance, s);
    return network->pointAt(lane, s);
}

float TrafficSystem::curveSpeed(const TrafficDriver& d) const {
    // Sharpness of the way ahead measured over short stretches; each limit is eased by the
    // room there is to brake for it.
    constexpr float kStretch = 6;
    constexpr float kSamples[] = {0, 7, 15, 26};
    float wanted = 1e9f;
    for (float at : kSamples) {
        float s0 = 0, s1 = 0;
        const int l0 = laneAhead(d, at, s0);
        const int l1 = laneAhead(d, at + kStretch, s1);
        const Vector3 t0 = network->tangentAt(l0, s0);
        const Vector3 t1 = network->tangentAt(l1, s1);
        // A quarter turn within one stretch is 1.57 / 6 = 0.26 radians per unit, which allows
        // sqrt(3.5 / 0.26) = about 3.7 with the default tuning. If it begins 15 units ahead, the
        // limit now is sqrt(13.4 + 2 * 6 * 15) = about 13.9.
        const float turn = std::fabs(bearing(t0, t1)) * hv::mathf::DEG2RAD;
        const float k = turn / kStretch;
        // Straight road sets no limit and would divide by nearly zero; if all samples are
        // straight, the huge starting value is returned.
        if (k < 1e-4f) continue;
        const float v = std::sqrt(tuning.lateralAccel / k);
        wanted = std::min(wanted, std::sqrt(v * v + 2 * tuning.plannedDecel * at));
    }
    return wanted;
}

SignalState TrafficSystem::signalOf(int group) const {
    return signals ? signals(group) : SignalState::Green;
}

// Asks for a turn at a junction. True means that the car was counted in, and it must later be
// counted out by leaveJunction(). Cars of one approach may be inside together. A refused approach
// is noted as waiting, which stops the others from keeping the junction for ever. A number outside
// the list needs no turn.
bool TrafficSystem::enterJunction(int junction, int approach) {
    if (junction < 0 || junction >= static_cast<int>(junctions_.size())) return true;
    Junction& j = junctions_[static_cast<size_t>(junction)];
    // A waiter has to keep asking: after half a second without a request its claim lapses, so a
    // recycled car cannot block the junction.
    const bool otherWaiting = j.waiting >= 0 && j.waiting != approach && now_ - j.waitSeen < 0.5f;
    if (j.count == 0 && !otherWaiting) {
        j.count = 1;
        j.approach = approach;
        j.since = now_;
        if (j.waiting == approach) j.waiting = -1;
        return true;
    }
    // More cars of the same approach may join, until another approach waits and the turn has
    // lasted longer than `junctionTurn`. The start time is not renewed here, so the turn runs from
    // its first car.
    if (j.count > 0 && j.approach == approach &&
        !(otherWaiting && now_ - j.since > settings.junctionTurn)) {
        ++j.count;
        return true;
    }
    // The junction is empty but promised to the waiting approach, so this one holds back without
    // replacing the claim.
    if (j.count == 0 && otherWaiting) return false;
    // Queue as the next approach when none waits yet (or the waiter has gone).
    if (j.waiting < 0 || j.waiting == approach || now_ - j.waitSeen >= 0.5f) {
        j.waiting = approach;
        j.waitSeen = now_;
    }
    return false;
}

bool TrafficSystem::playerNear(int junction) const {
    if (!focus_.present || junction < 0 ||
        junction >= static_cast<int>(network->junctionCentres.size()))
        return false;
    // The player goes first: inside the junction, or coming at it within a few seconds.
    const Vector3 c = network->junctionCentres[static_cast<size_t>(junction)];
    const Vector3 to{c.x - focus_.position.x, 0, c.z - focus_.position.z};
    const float d = to.magnitude();
    if (d < settings.playerJunctionRadius) return true;
    // The part of the player's velocity that points at the centre. With a radius of 10, a lead of
    // 2 seconds and a closing speed of 8, the player counts from 10 + 8 * 2 = 26 units away.
    const float closing = d > 1e-3f ? (focus_.velocity.x * to.x + focus_.velocity.z * to.z) / d : 0;
    return closing > 1 && d < settings.playerJunctionRadius + closing * settings.playerJunctionLead;
}

// Does nothing for a car that holds no turn, so it can be called on every way out. The last car to
// leave clears the approach, which frees the junction.
void TrafficSystem::leaveJunction(TrafficDriver& d) {
    if (d.holding_ < 0) return;
    if (d.holding_ < static_cast<int>(junctions_.size())) {
        Junction& j = junctions_[static_cast<size_t>(d.holding_)];
        j.count = std::max(0, j.count - 1);
        if (j.count == 0) j.approach = -1;
    }
    d.holding_ = -1;
}

// Finds whether the car must stop at the end of its lane. It is more than a query: when the
// junction is free it takes the turn and records it in `holding_`.
TrafficSystem::Obstacle TrafficSystem::stopLine(TrafficDriver& d) {
    Obstacle o;
    const TrafficLane& l = network->lanes[static_cast<size_t>(d.lane_)];
    const float toEnd = l.length() - d.along_;
    const float line = toEnd - d.halfLength - kStopLineMargin;
    // A lane that leads nowhere (odd data: the world's dead ends turn round) is driven to its
    // end, where the car is taken off the road.
    if (!network->valid(d.route_[0])) return o;
    // A car that is crossing or already holds a turn goes on, whatever the signal shows by now.
    if (l.connector || d.holding_ >= 0) return o;
    const float v = d.speed_;
    // Braking distance plus some room: at 12 units per second, 144 / 12 + 2.3 + 8 = 22.3. Asking
    // no earlier keeps distant cars from claiming a turn.
    const float reach = v * v / (2 * tuning.plannedDecel) + d.halfLength + 8;
    if (toEnd > reach) return o;
    if (l.signal >= 0) {
        // Assumes firmer braking than planned: at 12 units per second a car needs 144 / 18 = 8
        // units, and with less than that it drives through on yellow.
        const SignalState s = signalOf(l.signal);
        // Yellow stops those that can still stop before the line.
        const bool canStop = line > v * v / (2 * 9.0f);
        if (s == SignalState::Red || (s == SignalState::Yellow && canStop)) {
            o.gap = line;
            o.why = TrafficDriver::Hold::Signal;
            return o;
        }
    }
    const bool intoJunction = network->lanes[static_cast<size_t>(d.route_[0])].connector;
    if (intoJunction && l.junction >= 0) {
        // Tested before enterJunction(), so a car that gives way to the player does not take a
        // turn while it stands.
        if (playerNear(l.junction)) {
            o.gap = line;
            o.why = TrafficDriver::Hold::Player;
        } else if (enterJunction(l.junction, l.approach)) {
            d.holding_ = l.junction;
        } else {
            o.gap = line;
            o.why = TrafficDriver::Hold::Junction;
        }
    }
    return o;
}

TrafficSystem::Obstacle TrafficSystem::obstacleAhead(const TrafficDriver& d,
                                                     const GameObject& car) const {
    Obstacle best;
    const float range = tuning.followRange;
    // Cars on this lane and the next ones of the route.
    int lane = d.lane_;
    // Distance from this car to the start of the lane being searched, negative for its own lane.
    // At 40 on a lane of 50 it is -40, then 10. A car at 5 on the next lane is 15 ahead, and with
    // two half lengths of 2.3 the gap is 10.4.
    float base = -d.along_;
    for (size_t k = 0; k <= d.route_.size() && network->valid(lane) && base < range; ++k) {
        for (int j = laneHead_[static_cast<size_t>(lane)]; j >= 0;) {
            const TrafficDriver* o = pool_[static_cast<size_t>(j)].get();
            // The next index is read before the tests below, so that skipping a car still moves
            // the loop on.
            j = o ? o->nextInLane_ : -1;
            if (!o || o == &d) continue;
            if (k == 0 && o->along_ <= d.along_) continue;
            const float gap = base + o->along_ - d.halfLength - o->halfLength;
            if (gap < best.gap) {
                best.gap = gap;
                best.speed = o->speed_;
                best.why = TrafficDriver::Hold::Car;
                best.car = o->carNumber_;
            }
        }
        base += network->lanes[static_cast<size_t>(lane)].length();
        lane = k < d.route_.size() ? d.route_[k] : -1;
    }
    // What is in front by sight: cars of other lanes merging in, crashed cars, the player.
    const Vector3 c = car.transform().position();
    const Vector3 f = flatForward(car);
    const Vector3 r{f.z, 0, -f.x};
    auto consider = [&](const Vector3& p, const Vector3& heading, float speedAlong, float halfLen,
                        float halfWid, bool anyHeading, TrafficDriver::Hold why, int number) {
        const Vector3 rel{p.x - c.x, 0, p.z - c.z};
        const float ahead = rel.x * f.x + rel.z * f.z;
        if (ahead <= 0 || ahead > range) return;
        const float side = std::fabs(rel.x * r.x + rel.z * r.z);
        // The path is as wide as both cars plus half a unit: two cars of half width 0.9 are in
        // each other's way up to 2.3 units aside.
        if (side > d.halfWidth + halfWid + 0.5f) return;
        // Oncoming and crossing cars are ignored unless `anyHeading` is set, as it is for wrecks
        // and the player, who block the way however they face.
        if (!anyHeading && heading.x * f.x + heading.z * f.z < kSameWayCos) return;
        const float gap = ahead - d.halfLength - halfLen;
        if (gap < best.gap) {
            best.gap = gap;
            best.speed = std::max(0.0f, speedAlong);
            best.why = why;
            best.car = number;
        }
    };
    for (size_t i = 0; i < pool_.size(); ++i) {
        const TrafficDriver* o = pool_[i].get();
        if (!o || o == &d || !o->active_) continue;
        const GameObject& og = o->gameObject();
        const Vector3 p = og.transform().position();
        // A cheap box test that spares distant cars the heading calculation.
        if (std::fabs(p.x - c.x) > range || std::fabs(p.z - c.z) > range) continue;
        const Vector3 of = flatForward(og);
        // Only the part of the other car's speed along this car's heading counts; a wreck counts
        // as standing.
        consider(p, of, o->crashed ? 0.0f : o->speed_ * (of.x * f.x + of.z * f.z), o->halfLength,
                 o->halfWidth, o->crashed, TrafficDriver::Hold::Car, o->carNumber_);
    }
    if (focus_.present) {
        const Vector3 v = focus_.velocity;
        consider(focus_.position, f, v.x * f.x + v.z * f.z, kPlayerHalfLength, kPlayerHalfWidth,
                 true, TrafficDriver::Hold::Player, -1);
    }
    return best;
}

void TrafficSystem::drive(TrafficDriver& d, GameObject& car, float dt) {
    // The car reports driver units, so 10 becomes 15 world units per second. This has to come
    // first, because stopLine() and the followers' gap tests read `speed_`.
    d.speed_ = d.askSpeed() * kDriverUnit;
    const float v = std::max(0.0f, d.speed_);
    const TrafficLane& lane = network->lanes[static_cast<size_t>(d.lane_)];

    // Steering: pure pursuit of a point ahead on the lane.
    const Vector3 pos = car.transform().position();
    const Vector3 f = flatForward(car);
    // The faster the car, the farther ahead it aims: 4 + 0.45 * 10 = 8.5 units at speed 10, with
    // an upper limit of 14.
    const float look = std::clamp(tuning.lookAheadMin + tuning.lookAheadPerSpeed * v,
                                  tuning.lookAheadMin, tuning.lookAheadMax);
    const Vector3 target = pointAhead(d, look);
    const Vector3 to{target.x - pos.x, 0, target.z - pos.z};
    const float dist = std::max(0.5f, to.magnitude());
    const float alpha = bearing(f, to) * hv::mathf::DEG2RAD;
    // A point abeam or behind (a car knocked off its line) is turned to at full lock: the
    // pursuit arc's sine would fade to nothing as the point comes round behind.
    const float curvature =
        std::fabs(alpha) < 1.5707963f ? 2 * std::sin(alpha) / dist : (alpha < 0 ? -1e3f : 1e3f);
    // At speed 10 with the target 8.5 away and 10 degrees to the right, curvature is 0.041, the
    // yaw rate about 23 degrees per second and steering 23 / 150 = 0.16. The floor of 3 keeps a
    // standing car's wheels turned towards its target.
    const float yawRate = std::max(v, 3.0f) * curvature * hv::mathf::RAD2DEG;
    const float steering = std::clamp(yawRate / tuning.fullSteerYawRate, -1.0f, 1.0f);

    // Speed: the lowest of the lane's limit, the curves ahead and what is in front.
    float wanted = lane.speedLimit;
    TrafficDriver::Hold why = TrafficDriver::Hold::None;
    int leader = -1;
    const float curve = curveSpeed(d);
    if (curve < wanted) {
        wanted = curve;
        why = TrafficDriver::Hold::Curve;
    }
    auto follow = [&](const Obstacle& o) {
        if (o.why == TrafficDriver::Hold::None) return;
        const float atRest =
            o.why == TrafficDriver::Hold::Player ? tuning.playerGap : tuning.minGap;
        // At speed 10, 20 units behind a car doing 8, room is 20 - 3 - 9 = 8 and the allowed speed
        // is sqrt(64 + 96) = about 12.6. Once the room is used up, the car brakes to a stop.
        const float room = o.gap - atRest - tuning.headway * v;
        const float allowed =
            room <= 0 ? 0.0f : std::sqrt(o.speed * o.speed + 2 * tuning.plannedDecel * room);
        if (allowed < wanted) {
            wanted = allowed;
            why = o.why;
            leader = o.car;
        }
    };
    follow(obstacleAhead(d, car));
    // Called once per step because it may take a junction turn. Its gap already includes the
    // stop-line margin, so no resting gap or headway is subtracted below.
    const Obstacle line = stopLine(d);
    if (line.why != TrafficDriver::Hold::None) {
        const float room = line.gap;
        const float allowed = room <= 0 ? 0.0f : std::sqrt(2 * tuning.plannedDecel * room);
        if (allowed < wanted) {
            wanted = allowed;
            why = line.why;
            leader = -1;
        }
    }
    // Pedals are fully on or off. Up to `speedMargin` above the wanted speed the car still
    // accelerates, and a wanted speed near 0 keeps the brake on even at a standstill.
    const bool braking = wanted < 0.2f || v > wanted + tuning.speedMargin;
    const float brake = braking ? 1.0f : 0.0f;
    const float throttle = braking ? 0.0f : 1.0f;
    // A reason is reported only when it costs more than half a unit of speed, so slight easing
    // does not count as holding back.
    d.hold_ = wanted < lane.speedLimit - 0.5f ? why : TrafficDriver::Hold::None;
    d.leader_ = d.hold_ == TrafficDriver::Hold::Car ? leader : -1;
    const bool upSideDown = car.transform().up().y < 0;
    d.command(steering, brake, throttle, upSideDown, dt);
    // Any movement above the standing speed restarts the count that fixedUpdate() uses to find
    // stuck cars.
    d.stoppedFor_ = v < kStandingSpeed ? d.stoppedFor_ + dt : 0.0f;
}

}  // namespace traffic
