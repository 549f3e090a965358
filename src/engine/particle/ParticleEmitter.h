// The particle simulation of one effect, without drawing: births at the emission rate up to
// the maximum count, motion in gravity or radius mode, size, spin and colour over each
// particle's life. ParticleSystem wraps it in a node.
#pragma once

#include "engine/base/Types.h"
#include "engine/particle/ParticleDescription.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

struct Particle {
    Vec2 pos;       ///< offset from where the particle was born relative to the emitter
    Vec2 startPos;  ///< the emitter's origin at birth (its space depends on the position type)
    Color4F color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float spin = 0.f, deltaSpin = 0.f;  ///< degrees, clockwise
    float timeToLive = 0.f;
    // gravity mode
    Vec2 velocity;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    // radius mode
    float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleDescription& description, uint32_t seed = 1);

    /// The description in use; changes apply to particles born afterwards.
    ParticleDescription& description() { return m_desc; }
    const ParticleDescription& description() const { return m_desc; }

    /// Advances by dt: ages and moves the particles, then emits; `origin` is the emitter's
    /// origin in the space the position type keeps particles in.
    void update(float dt, Vec2 origin);
    /// Stops emitting; living particles play out.
    void stop();
    /// Starts emitting again from the beginning and drops the living particles.
    void reset();
    bool isActive() const { return m_active; }
    /// Not emitting and no particle left.
    bool isFinished() const { return !m_active && m_particles.empty(); }

    const std::vector<Particle>& particles() const { return m_particles; }

private:
    void emit(Vec2 origin);
    float random11() { return m_dist(m_rng); }

    ParticleDescription m_desc;
    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0.f;
    float m_emitCounter = 0.f;
    std::minstd_rand m_rng;
    std::uniform_real_distribution<float> m_dist{-1.f, 1.f};
};

}  // namespace engine
