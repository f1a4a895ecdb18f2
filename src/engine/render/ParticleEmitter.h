#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace hv {

/// One live particle. Position and velocity are in world space, or in the emitter's local
/// space when the emitter simulates locally (the renderer then applies the object's matrix).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1;      ///< world units, edge of the camera-facing square
    float age = 0;       ///< seconds lived
    float lifetime = 1;  ///< seconds it lives
    Color32 color;       ///< current colour, blended from start to end colour over its life
};

/// Emits and simulates particles in the model, so headless runs see the same counts as the
/// screen; the renderer draws each as a camera-facing square with `material` (nullptr: a soft
/// additive dot). Simulation runs once per frame on game (scaled) time, in
/// RenderSystem::beginGUI. Randomness comes from the emitter's own generator, seeded from the
/// engine's generator when the emitter is created, so runs with the same seed repeat exactly.
class ParticleEmitter : public Component {
public:
    bool emit = true;             ///< emits continuously at emissionRate
    float emissionRate = 10;      ///< particles per second
    float lifetime = 1;           ///< seconds
    float lifetimeVariation = 0;  ///< each particle lives lifetime ± up to this (at least 0.01)
    float startSize = 1;
    float endSize = 1;  ///< size blends from startSize to endSize over a life
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Vector3 velocity;        ///< start velocity, emitter's local axes, units per second
    Vector3 randomVelocity;  ///< plus a uniform random ± this per axis (local axes)
    Vector3 emitterExtents;  ///< particles start uniformly inside this local half-size box
    float gravity = 0;       ///< downward (world −Y) acceleration, units per second²
    float damping = 0;       ///< fraction of velocity lost per second (0 none, 1 all)
    int maxParticles = 200;  ///< emission pauses while this many live
    bool worldSpace = true;  ///< particles stay where emitted when the emitter moves
    std::shared_ptr<Material> material;

    /// Emits `count` particles at once (up to maxParticles), whatever `emit` says.
    void emitBurst(int count);
    /// Removes every live particle.
    void clearParticles() { particles_.clear(); }
    /// Live particles (what the renderer draws).
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances by `dt` seconds: ages and moves particles, drops dead ones, emits new ones.
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    void spawn();

    std::vector<Particle> particles_;
    Random random_;
    float emitDebt_ = 0;  // fractional particles owed by the emission rate
    int registrySlot_ = -1;
};

}  // namespace hv
