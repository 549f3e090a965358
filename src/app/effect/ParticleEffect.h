// An effect that shows a particle system made from the entry's file + ".plist". Grouped, the
// system is the effect's child at its origin and its particles move with the effect; Relative
// (the default), it stands beside the effect under the same parent, follows the effect's
// position and z-order every step, and what it emitted stays where it was emitted. Visibility,
// rotation (as the particles' start spin) and the uniform scale go to the particle system; the
// effect node keeps its own.
#pragma once

#include "app/effect/EffectBase.h"

namespace engine {
class ParticleSystem;
}

class ParticleEffect : public EffectBase {
public:
    using PositionType = td::ParticlePositionType;

    ParticleEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                   const EffectInfo& entry);

    void onEnter() override;
    void Update(float dt) override;
    /// Also takes the particle system off at once: what it emitted vanishes with it.
    void SetRemove() override;
    void Discard() override;
    void StopEmitting() override;

    void setVisible(bool visible) override;
    void setRotation(float degrees) override;
    using EffectBase::setScale;
    void setScale(float scale) override;

    PositionType GetPositionType() const { return m_ePosType; }
    engine::ParticleSystem* GetParticle() const;

private:
    void DropParticle();

    PositionType m_ePosType;
};
