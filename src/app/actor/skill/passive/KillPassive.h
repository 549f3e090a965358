// Monsters that appear where the unit kills an enemy, on the unit's side, walking its route.
#pragma once

#include "app/actor/skill/SkillBase.h"

class KillPassive : public SkillBase {
public:
    /// The enter effect of each monster.
    static constexpr int kEnterEffect = 18;
    /// The spread around the fallen enemy: a whole number 1..20 minus 10 on each axis.
    static constexpr int kScatter = 20;
    static constexpr int kDefaultMonster = 6010;

    /// custom_data "monster#count" (6010 and 1 where missing).
    KillPassive(ActorBase* owner, int id, SkillInfo record);

    void Active() override { m_bActive = true; }
    void Inactive() override { m_bActive = false; }
    void OnKillEnemy(int enemyTag) override { OnWork(enemyTag); }
    void OnWork(int enemyTag);

    int GetMonsterId() const { return m_iMonsterId; }
    int GetCount() const { return m_iCount; }

private:
    int m_iMonsterId = kDefaultMonster;
    int m_iCount = 1;
    bool m_bActive = false;
};
