/*
 * Runs particles from birth to death on the CPU. Each simulate step ages particles and drops the
 * expired ones, moves and recolours the survivors, then emits new ones through emitBurst, which
 * calls spawn within the limit of maxParticles. Particles born in a step therefore first move in
 * the next one.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace hv {

void ParticleEmitter::awake() {
    random_.seed(Engine::get().random().nextU32());
}

void ParticleEmitter::spawn() {
    Particle p;
    const Vector3 offset{random_.range(-emitterExtents.x, emitterExtents.x),
                         random_.range(-emitterExtents.y, emitterExtents.y),
                         random_.range(-emitterExtents.z, emitterExtents.z)};
    const Vector3 v = velocity + Vector3{random_.range(-randomVelocity.x, randomVelocity.x),
                                         random_.range(-randomVelocity.y, randomVelocity.y),
                                         random_.range(-randomVelocity.z, randomVelocity.z)};
    if (worldSpace) {
        p.position = transform().transformPoint(offset);
        p.velocity = transform().rotation() * v;
    } else {
        p.position = offset;
        p.velocity = v;
    }
    // The floor keeps the lifetime above zero, because simulate divides by it.
    p.lifetime = std::max(0.01f, lifetime + random_.range(-lifetimeVariation, lifetimeVariation));
    p.size = startSize;
    p.color = Color32::fromColor(startColor);
    particles_.push_back(p);
}

void ParticleEmitter::emitBurst(int count) {
    // Measured once before the loop, since each spawn raises the live count.
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        spawn();
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    Vector3 fall = Vector3::down() * (gravity * dt);
    // Local particles move in the emitter's axes, so world-down gravity is turned into those axes
    // first.
    if (!worldSpace) fall = transform().inverseTransformDirection(fall);
    // Damping 0.5 over 0.1 s keeps 0.95 of the velocity; the clamp makes a long step stop
    // particles rather than reverse them.
    const float keep = std::max(0.f, 1.f - damping * dt);
    for (Particle& p : particles_) {
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = startSize + (endSize - startSize) * t;
        p.color = Color32::fromColor(Color::lerp(startColor, endColor, t));
    }
    if (!emit) {
        emitDebt_ = 0;
        return;
    }
    // Carries fractions between steps: 10 per second at 0.016 s adds 0.16, so the seventh step
    // reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += std::max(0.f, emissionRate) * dt;
    const int due = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(due);
    // A full emitter does not save up particles for later.
    if (particleCount() >= maxParticles) emitDebt_ = 0;
    emitBurst(due);
}

void ParticleEmitter::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->add(this);
}

void ParticleEmitter::onDisable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->remove(this);
}

}  // namespace hv
