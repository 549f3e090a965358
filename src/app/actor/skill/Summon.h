// Summons: the caster plays its cast and one second later the summoned actors stand on the map
// (the cool-down starts over then, and the cast ends). This class brings one monster of the
// record's `custom_data` beside a monster caster, on the caster's side and along its road; the
// shadow, the sprites and the tower derive from it and bring their own actors.
#pragma once

#include "app/actor/skill/SkillBase.h"

class Summon : public SkillBase {
public:
    static constexpr int kSummonSound = 312;
    /// The enter effect of every summoned unit.
    static constexpr int kEnterEffect = 18;
    /// Seconds from the cast to the summoning.
    static constexpr float kSummonDelay = 1.f;
    /// Distance of a summoned monster from its caster.
    static constexpr float kMonsterDistance = 30.f;

    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// A "hit" event in the cast strikes nothing: the summoned actors do the fighting.
    void Hit() override {}
    /// Brings what the skill summons (each class its own).
    virtual void DoSummon();

protected:
    /// Whether a summon joins the enemy side: the caster's effective side.
    bool IsEnemySide() const;
    /// Puts a summoned actor on the map at `point`, on its tile and at the depth of its y.
    static void PlaceSummoned(const std::shared_ptr<ActorBase>& actor, const engine::Vec2& point);
};
