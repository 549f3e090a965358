// A hero's sprites: one summoned unit per monster id of `custom_data` ("ids#ids;attack
// ratio;life"), each with that share of the hero's own attack, living that long and never
// attacked, set around the skill point a third of a turn apart.
#pragma once

#include "app/actor/ActorData.h"
#include "app/actor/skill/Summon.h"

#include <optional>

class SummonSprite : public Summon {
public:
    /// The buff that keeps a sprite from being attacked.
    static constexpr int kPeaceBuff = 476;
    /// Distance of the sprites from the skill point.
    static constexpr float kSpriteDistance = 50.f;

    SummonSprite(ActorBase* owner, int id, SkillInfo record);

    void DoSummon() override;
    /// The record of one sprite of `monsterId`; none for a monster the table lacks.
    std::optional<ActorData> MakeData(int monsterId) const;

    const td::IdList& GetMonsterIds() const { return vMonsterId; }
    double GetAtkRatio() const { return atkRatio; }
    double GetLife() const { return life; }

private:
    td::IdList vMonsterId;
    double atkRatio = 0.5;
    double life = 10;
};
