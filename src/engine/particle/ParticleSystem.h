// The particle-effect node: emits and draws the particles a ParticleDescription describes,
// can stop emitting (the living particles play out) and removes itself when done if asked.
#pragma once

#include "engine/core/Node.h"
#include "engine/particle/ParticleEmitter.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
struct Vertex;

class ParticleSystem : public Node {
public:
    /// The effect in `file` (path with ".plist", see ParticleCache); null when it cannot be
    /// loaded.
    static Ptr<ParticleSystem> create(const std::string& file);
    /// `texture` null draws plain squares.
    static Ptr<ParticleSystem> createWithDescription(const ParticleDescription& description,
                                                     std::shared_ptr<Texture> texture = nullptr);

    ParticleSystem(const ParticleDescription& description, std::shared_ptr<Texture> texture);
    ~ParticleSystem() override;

    /// Stops emitting; the living particles play out.
    void stopSystem() { m_emitter.stop(); }
    /// Emits again from the start, dropping the living particles.
    void resetSystem() { m_emitter.reset(); }
    bool isActive() const { return m_emitter.isActive(); }
    std::size_t getParticleCount() const { return m_emitter.particles().size(); }

    /// When set, the node removes itself from its parent once it emits no more and its last
    /// particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    void setPositionType(ParticlePositionType type) { m_emitter.description().positionType = type; }
    ParticlePositionType getPositionType() const { return m_emitter.description().positionType; }
    /// Spin of new particles at birth, degrees clockwise.
    void setStartSpin(float degrees) { m_emitter.description().startSpin = degrees; }
    float getStartSpin() const { return m_emitter.description().startSpin; }

    const ParticleEmitter& emitter() const { return m_emitter; }

    /// Advances the simulation; removes the node when finished and auto-remove is set.
    void update(float dt) override;
    /// Schedules the per-frame update.
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    /// The emitter's origin in the space the position type keeps particles in.
    Vec2 currentOrigin() const;

    ParticleEmitter m_emitter;
    std::shared_ptr<Texture> m_texture;
    bool m_autoRemove = false;
    std::vector<Vertex> m_vertices;  ///< scratch for draw
    std::vector<uint16_t> m_indices;
};

}  // namespace engine
