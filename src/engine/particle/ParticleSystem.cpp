/*
 * Puts a ParticleEmitter into the node tree: update() passes it the current origin, and draw()
 * turns its particles into textured quads. The position type ties the two together, because draw()
 * must bring each birth point back from the space in which currentOrigin() measured it. Effects
 * created from one file share the cached texture, while each node's emitter has its own copy of
 * the description.
 */
#include "engine/particle/ParticleSystem.h"

#include "engine/particle/ParticleCache.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
/// Quads per draw call, so indices stay within 16 bits.
constexpr std::size_t kQuadsPerBatch = 16000;

// Clamping first keeps the rounded value within 0..255; 0.5 gives 127.5 and rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

Ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    ParticleCache::Entry entry = ParticleCache::getInstance().load(file);
    if (!entry.description) {
        return nullptr;
    }
    // The emitter copies the description, so setPositionType() and setStartSpin() leave the cached
    // one as it was.
    return createWithDescription(*entry.description, entry.texture);
}

Ptr<ParticleSystem> ParticleSystem::createWithDescription(const ParticleDescription& description,
                                                          std::shared_ptr<Texture> texture) {
    return make<ParticleSystem>(description, std::move(texture));
}

ParticleSystem::ParticleSystem(const ParticleDescription& description,
                               std::shared_ptr<Texture> texture)
    : m_emitter(description), m_texture(std::move(texture)) {}

// Defined here because the header only forward-declares Vertex, and destroying the vector needs
// the full type.
ParticleSystem::~ParticleSystem() = default;

// The result is stored as startPos in newborns, and draw() reads it by the type in force at that
// time, so choose the position type before the first birth.
Vec2 ParticleSystem::currentOrigin() const {
    switch (getPositionType()) {
        case ParticlePositionType::Free:
            return convertToWorldSpace({});
        case ParticlePositionType::Relative:
            return getPosition();
        case ParticlePositionType::Grouped:
            break;
    }
    return {};
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    m_emitter.update(dt, currentOrigin());
    if (m_autoRemove && m_emitter.isFinished() && getParent()) {
        // Holds a reference across the removal, since the parent's may be the last other one and
        // this method is still running on the node.
        Ptr<Node> self = getPtr();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    const auto& particles = m_emitter.particles();
    if (particles.empty()) {
        return;
    }
    // Particles born elsewhere are drawn where they were born, seen from the node's space now.
    AffineTransform toNode;
    // The corners below go through worldTransform, so birth points must first be in node space.
    // For Free the inverse cancels that transform, and the birth point stays put in the world
    // however the node has moved.
    switch (getPositionType()) {
        case ParticlePositionType::Free:
            toNode = worldTransform.inverted();
            break;
        case ParticlePositionType::Relative:
            toNode = getParentToNodeTransform();
            break;
        case ParticlePositionType::Grouped:
            break;
    }
    const bool grouped = getPositionType() == ParticlePositionType::Grouped;
    const Color3B& tint = getDisplayedColor();
    const float alpha = getDisplayedOpacity() / 255.f;
    const BlendMode blend =
        m_emitter.description().additive ? BlendMode::Additive : BlendMode::Alpha;
    for (std::size_t first = 0; first < particles.size(); first += kQuadsPerBatch) {
        // 20000 particles make batches of 16000 and 4000. A full batch has 64000 vertices, and
        // since the buffers are cleared for each batch, its indices start from 0 again and fit
        // uint16_t.
        std::size_t last = std::min(particles.size(), first + kQuadsPerBatch);
        m_vertices.clear();
        m_indices.clear();
        for (std::size_t i = first; i < last; ++i) {
            const Particle& p = particles[i];
            // Only the birth point goes through toNode; the offset p.pos follows the node's
            // present rotation and scale.
            Vec2 centre = grouped ? p.pos : p.pos + toNode.apply(p.startPos);
            float half = p.size * 0.5f;
            float r = -p.spin * kDegToRad;  // clockwise spin
            // Half edges of the quad, the second a quarter turn from the first. Size 10 without
            // spin gives (5, 0) and (0, 5), so the corners lie 5 away from the centre on each
            // axis.
            Vec2 ax(std::cos(r) * half, std::sin(r) * half);
            Vec2 ay(-ax.y, ax.x);
            Color4B color(toByte(p.color.r * tint.r / 255.f), toByte(p.color.g * tint.g / 255.f),
                          toByte(p.color.b * tint.b / 255.f), toByte(p.color.a * alpha));
            auto base = static_cast<uint16_t>(m_vertices.size());
            m_vertices.push_back({worldTransform.apply(centre - ax - ay), {0, 1}, color});
            m_vertices.push_back({worldTransform.apply(centre + ax - ay), {1, 1}, color});
            m_vertices.push_back({worldTransform.apply(centre + ax + ay), {1, 0}, color});
            m_vertices.push_back({worldTransform.apply(centre - ax + ay), {0, 0}, color});
            // Two triangles that share the diagonal from corner 0 to corner 2, so the four pushes
            // above must keep their order around the quad.
            for (uint16_t k : {0, 1, 2, 0, 2, 3}) {
                m_indices.push_back(static_cast<uint16_t>(base + k));
            }
        }
        renderer.drawTriangles(m_texture.get(), m_vertices.data(), m_vertices.size(),
                               m_indices.data(), m_indices.size(), blend);
    }
}

}  // namespace engine
