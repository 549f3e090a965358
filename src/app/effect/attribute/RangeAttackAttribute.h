// Hurts every actor of the side the owner fought against inside a rectangle centred on the
// effect, once, at its start: walkers by the near edge of their feet, flyers by their hit point,
// the enemy base by its box and the own base by its shield ellipse (one hit, however the
// rectangle lies on it). Hero map skills spare towers and bases.
#pragma once

#include "app/effect/AttributeBase.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <memory>
#include <optional>
#include <vector>

class ActorBase;

class RangeAttackAttribute : public AttributeBase {
public:
    RangeAttackAttribute(EffectBase* effect, double timeNext, std::optional<double> damage,
                         std::optional<double> fixedDamage, std::optional<double> width,
                         std::optional<double> height);
    void Active() override;

    /// The actors the rectangle reaches on the side that `ownerSide` fights, living ones only.
    std::vector<std::shared_ptr<ActorBase>> FindTargets(std::optional<td::GroupType> ownerSide) const;

    /// What a skill may set after creating the effect, before it is first stepped.
    void SetDamage(double ratio) { m_damage = ratio; }
    void SetRange(double width, double height) {
        m_width = width;
        m_height = height;
    }

protected:
    bool IsInRange(ActorBase& actor, const engine::Rect& rect) const;

    std::optional<double> m_damage;
    std::optional<double> m_fixedDamage;
    std::optional<double> m_width;
    std::optional<double> m_height;
    bool m_bCanHurtBuildings = true;
};
