// Healing of the most wounded friend in range (a share of its maximum HP plus a fixed amount);
// the senior form (skill 1022) goes on along a chain of up to three more wounded friends, each
// 0.2 s after the one before with half the amount and a link from the unit healed before it.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <vector>

class AngelCure : public SkillBase {
public:
    /// A friend at or below this share of its maximum HP sets the skill off.
    static constexpr double kTriggerShare = 0.9;
    /// Units a senior cure heals at most.
    static constexpr int kChainLength = 4;
    /// Seconds between two heals of the chain.
    static constexpr float kChainDelay = 0.2f;
    static constexpr int kLinkEffect = 62;
    static constexpr int kHealEffect = 1020;
    static constexpr int kSound = 212;

    AngelCure(ActorBase* owner, int id, SkillInfo record);

    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// A living hero, soldier or monster within range.
    bool Check(ActorBase* actor) const;
    /// The wounded friends that pass Check, the most wounded first (on equal shares the one
    /// found first).
    std::vector<ActorBase*> FindWounded() const;
    /// Heals `target` after `delay` seconds (on the map node) by its maximum HP x `ratio` +
    /// `fixed`, with a link from `lastActor` when that is another unit.
    void Cure(ActorBase* lastActor, ActorBase* target, double ratio, double fixed, float delay);
    bool IsSenior() const { return m_bSenior; }

private:
    /// Heals the wounded taken at the cast.
    void _Heal();

    bool m_bSenior;
};
