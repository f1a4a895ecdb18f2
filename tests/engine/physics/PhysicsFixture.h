/*
 * Gives physics tests an engine with a physics world, builders for simple shapes and a component
 * that records contact callbacks. Builders return the live object, so a test can move it, add a
 * body or attach the recorder before it runs frames. Recorded entries build up in order of arrival
 * and are then searched by callback name.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Api.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

namespace hv::test {

/// Engine at one fixed step (0.02 s) per frame, with a physics world and a few builders.
class PhysicsTest : public ::testing::Test {
protected:
    Harness h{0.02f};
    // Must stay below h: members are initialised in order of declaration, and install needs the
    // finished engine.
    PhysicsWorld& phys = PhysicsWorld::install(h.engine());

    // gtest calls this before it destroys the fixture, so the objects go while engine and physics
    // world still exist.
    void TearDown() override { h.engine().world().clear(); }

    GameObject* ground(int layer = 9, float top = 0) {
        GameObject* g = createObject("Ground");
        g->setLayer(layer);
        // The box is 1 thick, so its centre lies half a unit below the wanted surface: top 0 gives
        // centre -0.5.
        g->transform().setPosition({0, top - 0.5f, 0});
        g->addComponent<BoxCollider>(Vector3{200, 1, 200});
        return g;
    }
    GameObject* ball(const Vector3& at, float radius = 0.5f, float mass = 1) {
        GameObject* g = createObject("Ball");
        g->transform().setPosition(at);
        g->addComponent<SphereCollider>(radius);
        g->addComponent<Rigidbody>()->setMass(mass);
        return g;
    }
    // Has no Rigidbody, so the box is static until a test adds one.
    GameObject* box(const std::string& name, const Vector3& at, const Vector3& size, int layer) {
        GameObject* g = createObject(name);
        g->setLayer(layer);
        g->transform().setPosition(at);
        g->addComponent<BoxCollider>(size);
        return g;
    }
};

/// Counts the contact callbacks its object receives.
class ContactLog : public Component {
public:
    // Trigger callbacks fill only the two names; the other fields keep their empty values.
    struct Entry {
        std::string what;
        std::string other;
        Vector3 relativeVelocity;
        int contacts = 0;
        Vector3 normal;
        Vector3 impulse;
    };
    std::vector<Entry> log;

    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : log)
            n += e.what == what ? 1 : 0;
        return n;
    }
    // Returns null if no such callback came. The pointer leads into the vector, so a later
    // callback may invalidate it: read it before running more frames.
    const Entry* first(const std::string& what) const {
        for (auto& e : log)
            if (e.what == what) return &e;
        return nullptr;
    }
    void onTriggerEnter(Collider& o) override { note("triggerEnter", o); }
    void onTriggerStay(Collider& o) override { note("triggerStay", o); }
    void onTriggerExit(Collider& o) override { note("triggerExit", o); }
    void onCollisionEnter(const Collision& c) override { note("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { note("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { note("collisionExit", c); }

private:
    void note(const std::string& what, Collider& o) {
        log.push_back({what, o.gameObject().name, {}, 0, {}, {}});
    }
    void note(const std::string& what, const Collision& c) {
        // The first contact is read only if there is one; otherwise the normal stays empty.
        log.push_back({what, c.gameObject->name, c.relativeVelocity, c.contactCount,
                       c.contactCount > 0 ? c.contacts[0].normal : Vector3{}, c.impulse});
    }
};

}  // namespace hv::test
