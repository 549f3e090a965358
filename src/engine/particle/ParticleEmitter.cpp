/*
 * Simulates one effect's particles in a flat vector. update() first ages, moves or removes the
 * living ones, then turns elapsed time into births, and emit() rolls each newborn's values around
 * the description's base values. Changes per second are fixed at birth from the rolled lifetime,
 * so later updates just add them. One seeded generator serves all rolls, so the order of the
 * random11() calls is part of the result for a given seed.
 */
#include "engine/particle/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleDescription& description, uint32_t seed)
    : m_desc(description), m_rng(seed) {
    // A negative count would become a huge size_t, hence the max with 0.
    m_particles.reserve(static_cast<std::size_t>(std::max(0, m_desc.maxParticles)));
}

// The particles stay in the vector, so update() goes on ageing them until isFinished() turns true.
void ParticleEmitter::stop() {
    m_active = false;
    m_elapsed = m_desc.duration;
    m_emitCounter = 0.f;
}

void ParticleEmitter::reset() {
    m_active = true;
    m_elapsed = 0.f;
    m_emitCounter = 0.f;
    m_particles.clear();
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleDescription& d = m_desc;
    Particle p;
    p.timeToLive = d.life + d.lifeVar * random11();
    // Written as a negation so that NaN is refused too. Life 1 with variance 2 can roll -0.5, and
    // that birth is dropped. The divisions by timeToLive below rely on this test.
    if (!(p.timeToLive > 0.f)) {
        return;
    }
    p.pos = {d.sourcePosVar.x * random11(), d.sourcePosVar.y * random11()};
    p.startPos = origin;
    auto vary = [&](const Color4F& c, const Color4F& v) {
        return Color4F{clamp01(c.r + v.r * random11()), clamp01(c.g + v.g * random11()),
                       clamp01(c.b + v.b * random11()), clamp01(c.a + v.a * random11())};
    };
    Color4F start = vary(d.startColor, d.startColorVar);
    Color4F end = vary(d.endColor, d.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                    (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    p.size = std::max(0.f, d.startSize + d.startSizeVar * random11());
    // For -1 deltaSize keeps its 0. Otherwise a start of 10, an end of 4 and a life of 2 s give -3
    // per second.
    if (d.endSize != -1.f) {
        float endSize = std::max(0.f, d.endSize + d.endSizeVar * random11());
        p.deltaSize = (endSize - p.size) / p.timeToLive;
    }
    p.spin = d.startSpin + d.startSpinVar * random11();
    float endSpin = d.endSpin + d.endSpinVar * random11();
    p.deltaSpin = (endSpin - p.spin) / p.timeToLive;
    float angle = (d.angle + d.angleVar * random11()) * kDegToRad;
    if (d.mode == ParticleDescription::Mode::Gravity) {
        float speed = d.speed + d.speedVar * random11();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAccel + d.radialAccelVar * random11();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * random11();
    } else {
        p.radius = d.startRadius + d.startRadiusVar * random11();
        float endRadius = d.endRadius + d.endRadiusVar * random11();
        p.deltaRadius = (endRadius - p.radius) / p.timeToLive;
        p.angle = angle;
        // Converted here, so the field holds radians per second and update() can add it straight
        // to the radian angle.
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVar * random11()) * kDegToRad;
        // Replaces the scattered position set above, so sourcePosVar has no effect in radius mode.
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (!(dt > 0.f)) {
        return;
    }
    const bool gravityMode = m_desc.mode == ParticleDescription::Mode::Gravity;
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this pass. The vector is therefore not kept in birth order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (gravityMode) {
            // Outward direction from the birth origin and its quarter turn counter-clockwise: at
            // (3, 4) they are (0.6, 0.8) and (-0.8, 0.6).
            Vec2 radial = p.pos.normalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_desc.gravity;
            // Velocity changes before position, so this step already moves with the new speed.
            p.velocity += accel * dt;
            p.pos += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        ++i;
    }
    // Births come after the ageing loop, so a newborn is first moved by the next update.
    if (!m_active) {
        return;
    }
    if (m_desc.emissionRate > 0.f) {
        const double interval = 1.0 / m_desc.emissionRate;
        const auto max = static_cast<std::size_t>(m_desc.maxParticles);
        // The inner min keeps the unsigned subtraction from wrapping when the limit was lowered
        // below the living count.
        const std::size_t room = max - std::min(max, m_particles.size());
        m_emitCounter += dt;
        // At 20 births per second the interval is 0.05 s: a counter of 0.12 gives 2 births and
        // leaves 0.02 for the next update.
        double due = std::floor(m_emitCounter / interval);
        if (!(due >= 0.0)) {
            due = 0.0;  // an infinite counter over an infinite interval
        }
        // Limited while still a double, as a huge value would not fit the cast.
        auto births = static_cast<std::size_t>(std::min(due, double(room)));
        for (std::size_t i = 0; i < births; ++i) {
            emit(origin);
        }
        // A full emitter does not bank births for a later burst.
        m_emitCounter = static_cast<float>(std::min(m_emitCounter - births * interval, interval));
    }
    m_elapsed += dt;
    // Tested after the births, so the update that crosses the end still emits.
    if (m_desc.duration != -1.f && m_desc.duration < m_elapsed) {
        stop();
    }
}

}  // namespace engine
