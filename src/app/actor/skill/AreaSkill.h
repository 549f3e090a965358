// A hero's map skill: its record's effect strikes the skill point; when that effect is a field,
// whoever stands in it gets the record's second buff group for as long as it stays (checked by
// the field's collide watch), and a new cast replaces the field. The ratio follows the caster's
// skill-ratio change of the cast and is halved on arena and guild-war maps. Every impact tells
// the level scripting where it landed (map props react to it).
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <memory>
#include <optional>

class BuffBase;

class AreaSkill : public SkillBase {
public:
    using SkillBase::SkillBase;

    /// The base cast, then the field of the record's effect at the skill point (the previous
    /// field goes).
    bool Execute(std::function<void()> endCallback = {}) override;
    double GetSkillRatio() const override;
    /// The base's hit work; an impact without an actor sends MapGunFire.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
    /// The field's check: leavers lose its buffs, newcomers get the second buff group.
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;
    /// A "shoot" event in the cast launches nothing.
    void Shoot() override {}

    /// The current field, null when none stands.
    EffectBase* GetTerrainEffect() const;
    std::optional<engine::Vec2> GetSkillPoint() const { return m_skillPos; }

protected:
    /// The start of a cast that strikes the skill point its own way (no field): the base cast
    /// and the skill point taken. The caster, when it lives, a map stands and the record has an
    /// effect; else null and the cast does no more.
    engine::Ptr<ActorBase> BeginStrike(std::function<void()> endCallback);

    /// The buffs one field gave, by the tag of the actor that got them.
    using TerrainBuffs = std::map<int, std::vector<std::weak_ptr<BuffBase>>>;
    /// A field and what it gave: each field takes back only its own buffs when it goes.
    struct Terrain {
        std::weak_ptr<EffectBase> effect;
        TerrainBuffs buffs;
    };

    /// The buffs of the field that reported `effect` (the current one when none is given), or
    /// null when that field is no longer current.
    TerrainBuffs* TerrainOf(const EffectBase* effect);
    /// Every buff the field gave ends.
    static void OnClearTerrain(TerrainBuffs& buffs);
    /// The actors no longer listed lose the field's buffs.
    static void ClearLeavers(TerrainBuffs& buffs, const std::vector<ActorBase*>& actors);
    /// Adds every buff of `ids` to the actor and returns those it took.
    static std::vector<std::shared_ptr<BuffBase>> GiveBuffs(ActorBase* actor,
                                                            const td::IdList& ids);

    std::optional<engine::Vec2> m_skillPos;
    double m_skillRatioVary = 0;
    std::shared_ptr<Terrain> m_pTerrain;  ///< the field of the last cast while it stands
};
