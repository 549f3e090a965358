// Risers where the unit dies: monsters of the record's id (or, for id 1, a zombie copy of the
// unit with a share of its HP, its first normal attack and a limited life), spread on a small
// ring around the spot, on the fallen unit's side, walking its route.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <memory>

class DeadCallPassive : public SkillBase {
public:
    /// Radius of the ring the risers stand on.
    static constexpr double kSpawnRadius = 15;
    /// The monster id that stands for a zombie copy of the unit.
    static constexpr int kDeadBody = 1;
    /// The zombie buff on a copy.
    static constexpr int kZombieBuff = 97;
    static constexpr int kDefaultMonster = 6010;

    /// custom_data "monster#count;hpShare;life" (6010, 1, 0.5 and 30 where missing).
    DeadCallPassive(ActorBase* owner, int id, SkillInfo record);

    void Active() override { m_bActive = true; }
    void Inactive() override { m_bActive = false; }
    /// Works once, at the first update that finds the unit dead.
    void Update(float dt) override;
    void OnWork();
    /// The zombie copy of the unit (null when it cannot be made).
    std::shared_ptr<ActorBase> CreateDeadBody();

    int GetMonsterId() const { return m_iMonsterId; }
    int GetCount() const { return m_iCount; }
    double GetHpShare() const { return m_fHpShare; }
    double GetLife() const { return m_fLife; }

private:
    int m_iMonsterId = kDefaultMonster;
    int m_iCount = 1;
    double m_fHpShare = 0.5;
    double m_fLife = 30;
    bool m_bActive = false;
};
