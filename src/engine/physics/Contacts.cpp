/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. collectPairs() reduces the
 * manifolds to one record per touching pair of colliders, sorts the records by key and compares
 * them with those of the step before to fill events. deliver() then walks events and calls the
 * components on both sides, so no callback runs while manifolds are being read. Records hold raw
 * ColliderState pointers, so purgePairs() has to drop them when a collider leaves.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace hv::detail {

namespace {

// Solid contacts count from this close (units), so resting bodies do not flicker in and out.
constexpr float kContactOffset = 0.02f;

ColliderState* stateFor(const btCollisionObject* obj, int index) {
    auto* e = static_cast<Entry*>(obj->getUserPointer());
    if (!e) return nullptr;
    if (!e->isBody) return static_cast<ColliderState*>(e);
    auto* b = static_cast<BodyState*>(e);
    // A single body hands Bullet its collider's own shape, so the index is not a compound child
    // index and the one solid is the answer. For a compound, the index is the position in solids.
    if (b->single) return b->solids.empty() ? nullptr : b->solids[0];
    return index >= 0 && index < static_cast<int>(b->solids.size()) ? b->solids[index] : nullptr;
}

Vector3 velocityOf(const ColliderState& cs) {
    // Static colliders, and bodies out of the world, count as standing still.
    if (!cs.body || !cs.body->inWorld) return {};
    // By the time contacts are collected the solver has already changed a dynamic body's velocity,
    // so the value saved before the step is used to give the speed of approach.
    return cs.body->kinematicInWorld ? toHv(cs.body->body->getLinearVelocity())
                                     : cs.body->preVelocity;
}

// A collider that left and came back has a new state with a new serial, so comparing serials
// rejects events recorded for its earlier stay.
bool stillIn(const Collider* c, uint32_t serial) {
    const ColliderState* cs = WorldState::stateOf(*c);
    return cs && cs->serial == serial;
}

template <class Fn>
void sendTo(GameObject& g, Fn&& fn) {
    if (g.isDestroyed() || !g.activeInHierarchy()) return;
    // Index loop: a callback may add components.
    for (size_t i = 0; i < g.components().size(); ++i) {
        Component* c = g.components()[i].get();
        if (!c->isDestroyed()) fn(*c);
    }
}

}  // namespace

void WorldState::collectPairs() {
    current.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        const size_t firstOfManifold = current.size();
        for (int p = 0; p < man->getNumContacts(); ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            ColliderState* c0 = stateFor(o0, pt.m_index0);
            ColliderState* c1 = stateFor(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (pt.getDistance() > (trigger ? 0.f : kContactOffset)) continue;
            const bool flip = c1->serial < c0->serial;
            ColliderState* a = flip ? c1 : c0;
            ColliderState* b = flip ? c0 : c1;
            // The lower serial fills the high half, so a pair has the same key whichever way round
            // Bullet reports it. Serials 7 and 3 give 3 << 32 | 7.
            const uint64_t key = (uint64_t(a->serial) << 32) | b->serial;
            PairRecord* rec = nullptr;
            // Looks only at records of this manifold; duplicates from other manifolds are merged
            // after the sort.
            for (size_t i = firstOfManifold; i < current.size(); ++i)
                if (current[i].key == key) rec = &current[i];
            if (!rec) {
                rec = &current.emplace_back();
                rec->key = key;
                rec->a = a;
                rec->b = b;
                rec->trigger = trigger;
                rec->relativeVelocity = velocityOf(*b) - velocityOf(*a);
            }
            // Bullet's normal points from body1 toward body0.
            const Vector3 n = toHv(pt.m_normalWorldOnB) * (flip ? -1.f : 1.f);
            // n points from b toward a once flipped, so this sums the push on a. Only the impulse
            // along the normal is counted, not friction. Points dropped from contacts below still
            // add their share here.
            rec->impulseOnA += n * pt.getAppliedImpulse();
            // The point is taken on b's surface, which is Bullet's side A when the pair was
            // flipped.
            PairContact contact{toHv(flip ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB()), n,
                                pt.getDistance()};
            if (rec->count < int(rec->contacts.size())) {
                rec->contacts[rec->count++] = contact;
            } else {
                // Keep the deepest points.
                auto shallowest = std::max_element(rec->contacts.begin(), rec->contacts.end(),
                                                   [](const PairContact& x, const PairContact& y) {
                                                       return x.separation < y.separation;
                                                   });
                // With separations -0.03, -0.01, 0 and 0.01 stored, a new -0.02 replaces the 0.01,
                // while a new 0.015 is dropped.
                if (contact.separation < shallowest->separation) *shallowest = contact;
            }
        }
    }
    std::stable_sort(current.begin(), current.end(),
                     [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
    // Pairs seen in several manifolds (compound against compound) become one.
    size_t out = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        // Sorting has put equal keys side by side, so comparing with the last kept record is
        // enough. Impulses add up; extra contacts are taken only while there is room.
        if (out > 0 && current[out - 1].key == current[i].key) {
            PairRecord& dst = current[out - 1];
            dst.impulseOnA += current[i].impulseOnA;
            for (int k = 0; k < current[i].count && dst.count < int(dst.contacts.size()); ++k)
                dst.contacts[dst.count++] = current[i].contacts[k];
            continue;
        }
        current[out++] = current[i];
    }
    current.resize(out);

    // Compare with the step before: enter, stay, exit, in pair order.
    events.clear();
    auto event = [this](ContactPhase phase, const PairRecord& r) {
        events.push_back({phase, r.trigger, r.a->collider, r.b->collider, r.a->serial, r.b->serial,
                          r.relativeVelocity, r.impulseOnA,
                          phase == ContactPhase::Exit ? 0 : r.count, r.contacts});
    };
    size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        // Both lists are sorted by unique key, so one walk pairs them up. Previous keys 1, 2
        // against current 2, 3 give Exit 1, Stay 2, Enter 3.
        if (j == previous.size() || (i < current.size() && current[i].key < previous[j].key)) {
            event(ContactPhase::Enter, current[i++]);
        } else if (i == current.size() || previous[j].key < current[i].key) {
            event(ContactPhase::Exit, previous[j++]);
        } else {
            if (current[i].trigger == previous[j].trigger) {
                event(ContactPhase::Stay, current[i]);
            } else {
                // A pair that switched between solid and trigger ends as the old kind and begins
                // as the new one, so each kind of callback gets its matching enter and exit.
                event(ContactPhase::Exit, previous[j]);
                event(ContactPhase::Enter, current[i]);
            }
            ++i;
            ++j;
        }
    }
    previous.swap(current);
}

void WorldState::deliver() {
    for (size_t e = 0; e < events.size(); ++e) {
        // Works on a copy, so ev stays valid if a callback leads to events being changed.
        const ContactEvent ev = events[e];
        for (int side = 0; side < 2; ++side) {
            if (!stillIn(ev.a, ev.serialA) || !stillIn(ev.b, ev.serialB)) break;
            Collider& self = side == 0 ? *ev.a : *ev.b;
            Collider& other = side == 0 ? *ev.b : *ev.a;
            const float sign = side == 0 ? 1.f : -1.f;
            Rigidbody* body = self.attachedRigidbody();
            GameObject* targets[2] = {&self.gameObject(), nullptr};
            // The body's object hears about contacts of its child colliders too, but is listed
            // only when it is a different object, so no component gets the same call twice.
            if (body && &body->gameObject() != &self.gameObject()) targets[1] = &body->gameObject();

            Collision col;
            if (!ev.trigger) {
                col.collider = &other;
                col.gameObject = &other.gameObject();
                col.rigidbody = other.attachedRigidbody();
                col.thisCollider = &self;
                col.relativeVelocity = ev.relativeVelocity * sign;
                col.impulse = ev.impulseOnA * sign;
                col.contactCount = ev.count;
                for (int k = 0; k < ev.count; ++k)
                    col.contacts[k] = {ev.contacts[k].point, ev.contacts[k].normal * sign,
                                       ev.contacts[k].separation};
            }
            for (GameObject* g : targets) {
                if (!g) continue;
                sendTo(*g, [&](Component& c) {
                    // Checked again for each component, because the callback just before may have
                    // disabled either collider.
                    if (!stillIn(ev.a, ev.serialA) || !stillIn(ev.b, ev.serialB)) return;
                    if (ev.trigger) {
                        if (ev.phase == ContactPhase::Enter) c.onTriggerEnter(other);
                        if (ev.phase == ContactPhase::Stay) c.onTriggerStay(other);
                        if (ev.phase == ContactPhase::Exit) c.onTriggerExit(other);
                    } else {
                        if (ev.phase == ContactPhase::Enter) c.onCollisionEnter(col);
                        if (ev.phase == ContactPhase::Stay) c.onCollisionStay(col);
                        if (ev.phase == ContactPhase::Exit) c.onCollisionExit(col);
                    }
                });
            }
        }
    }
    events.clear();
}

void WorldState::purgePairs(uint32_t serial) {
    // Reads the serials through the state pointers, so it must run before the ColliderState is
    // freed. With the record gone, the next comparison finds nothing to report as an exit.
    std::erase_if(previous, [serial](const PairRecord& p) {
        return p.a->serial == serial || p.b->serial == serial;
    });
}

}  // namespace hv::detail
