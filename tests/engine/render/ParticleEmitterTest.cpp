/*
 * Checks how many particles an emitter keeps alive, how they move and change with age, and that a
 * seed fixes the outcome. Tests set the emitter's public fields, advance the engine by whole
 * frames of 1/64 second and read the particle list. Rates and lifetimes are chosen so that births
 * and deaths fall on frame boundaries where exact counts are compared.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ParticleEmitter.h"

namespace hv {
namespace {

class ParticleEmitterTest : public test::RenderTest {
protected:
    ParticleEmitter* emitter(float rate = 64, float life = 0.5f) {
        GameObject* g = createObject("Fx");
        auto* e = g->addComponent<ParticleEmitter>();
        e->emissionRate = rate;
        e->lifetime = life;
        // High enough to stay out of the way: the default rate and lifetime keep only 64 × 0.5 =
        // 32 alive. Tests of the cap lower it.
        e->maxParticles = 1000;
        return e;
    }
};

TEST_F(ParticleEmitterTest, CountFollowsRateLifetimeAndEmissionSwitch) {
    ParticleEmitter* e = emitter(64, 0.5f);  // one particle per 1/64 s frame, 32 alive at most
    h.step(16);
    EXPECT_EQ(e->particleCount(), 16);
    h.step(48);
    // 64 have been born by now, but each lives 32 frames, so the first 32 are gone.
    EXPECT_EQ(e->particleCount(), 32);
    h.step(10);
    EXPECT_EQ(e->particleCount(), 32) << "steady state: as many born as die";

    e->emit = false;
    h.step(16);
    EXPECT_EQ(e->particleCount(), 16);
    h.step(16);
    EXPECT_EQ(e->particleCount(), 0);
    h.step(8);
    EXPECT_EQ(e->particleCount(), 0) << "no backlog builds up while off";

    e->emit = true;
    h.step(4);
    EXPECT_EQ(e->particleCount(), 4);
}

TEST_F(ParticleEmitterTest, MaxParticlesCapsEmissionAndBursts) {
    // Ten particles per frame: the cap of 25 is reached in the third frame, long before the 100
    // that ten frames would emit.
    ParticleEmitter* e = emitter(640, 10);
    e->maxParticles = 25;
    h.step(10);
    EXPECT_EQ(e->particleCount(), 25);
    e->emitBurst(100);
    EXPECT_EQ(e->particleCount(), 25);
    e->clearParticles();
    e->emit = false;
    // A burst works with emission switched off, and the cleared particles no longer count towards
    // the cap.
    e->emitBurst(7);
    EXPECT_EQ(e->particleCount(), 7);
}

TEST_F(ParticleEmitterTest, NothingMovesOrAgesAtTimeScaleZero) {
    ParticleEmitter* e = emitter();
    h.step(8);
    const auto before = e->particles();
    Time::setTimeScale(0);
    h.step(20);
    ASSERT_EQ(e->particleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(e->particles().front().age, before.front().age);
}

TEST_F(ParticleEmitterTest, MotionGravityAndColourOverLife) {
    // With a rate of 0 the burst is the only source. At half of the one-second life, size is
    // midway between 1 and 3, and alpha midway between 255 and 0.
    ParticleEmitter* e = emitter(0, 1);
    e->velocity = {0, 0, 2};
    e->gravity = 4;
    e->startColor = Color::white();
    e->endColor = {1, 1, 1, 0};
    e->startSize = 1;
    e->endSize = 3;
    e->gameObject().transform().setPosition({10, 0, 0});
    e->emitBurst(1);
    h.step(32);  // half a second
    ASSERT_EQ(e->particleCount(), 1);
    const Particle& p = e->particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-5f);
    EXPECT_NEAR(p.position.x, 10, 1e-5f);
    EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
    EXPECT_LT(p.position.y, -0.4f);  // about -g t² / 2 = -0.5 with explicit steps
    EXPECT_GT(p.position.y, -0.6f);
    EXPECT_NEAR(p.size, 2, 1e-4f);
    EXPECT_NEAR(p.color.a, 128, 1);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
    ParticleEmitter* world = emitter(0, 5);
    ParticleEmitter* local = emitter(0, 5);
    local->worldSpace = false;
    world->emitBurst(1);
    local->emitBurst(1);
    world->gameObject().transform().setPosition({50, 0, 0});
    local->gameObject().transform().setPosition({50, 0, 0});
    h.step();
    // Both read 0 for different reasons: this one stayed where it was born, while the other is
    // stored relative to an emitter now at 50.
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-5f);
    EXPECT_NEAR(local->particles()[0].position.x, 0, 1e-5f) << "stored in the emitter's space";
}

TEST(ParticleDeterminismTest, SameSeedSameParticles) {
    // Each run builds its own engine, so two runs have only the seed in common. Positions are
    // copied out before the world is cleared.
    auto run = [](uint64_t seed) {
        test::Harness h(1.f / 64.f);
        RenderSystem::install(h.engine());
        h.engine().random().seed(seed);
        auto* e = createObject("Fx")->addComponent<ParticleEmitter>();
        e->emissionRate = 40;
        // The random spreads give the seed something to act on; without a visible effect on
        // positions, seeds 7 and 8 could not differ.
        e->randomVelocity = {1, 2, 3};
        e->emitterExtents = {1, 1, 1};
        e->lifetimeVariation = 0.3f;
        h.step(30);
        std::vector<Vector3> out;
        for (const Particle& p : e->particles())
            out.push_back(p.position);
        h.engine().world().clear();
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace hv
