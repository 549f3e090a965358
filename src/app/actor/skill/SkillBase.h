// The base of every skill of a battle owner (a unit or a tower): its record and numbers, the
// cool-down and trigger-check gap, the cast animation, the melee blow on the owner's "hit"
// event and the projectile on its "shoot" event.
#pragma once

#include "app/effect/SkillObject.h"
#include "app/info/InfoTypes.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ActorBase;
class EffectBase;

class SkillBase : public std::enable_shared_from_this<SkillBase>, public SkillObject {
public:
    /// Seconds between two target searches of a skill whose search failed.
    static constexpr float CHECK_TIME_GAP = 1.f;

    SkillBase(ActorBase* owner, int id, SkillInfo record);
    virtual ~SkillBase() = default;

    /// Drops the owner and the held targets (the owner leaves the scene).
    virtual void OnExit();
    /// Advances the cool-down and the check timer.
    virtual void Update(float dt);
    /// Casts the skill; `endCallback` runs once when the cast is over. True when it cast.
    virtual bool Execute(std::function<void()> endCallback = {});
    void ShowSkillName();
    /// The owner goes back to "stand" unless it is dead, trapped or hexed.
    virtual void ExecuteOver();

    /// The owner while it exists and the skill has not exited, else null.
    engine::Ptr<ActorBase> GetActor() const { return m_pActor.lock(); }
    int GetID() const { return m_Id; }
    td::SkillType GetType() const { return m_eType; }
    const SkillInfo& GetData() const { return m_pData; }

    /// The record's cool-down times the owner's cool-down change.
    double GetCD() const;
    void SetCDTime(double seconds) { m_fStartTime = seconds; }
    double GetCDTime() const;
    bool IsCDOver() const { return m_fStartTime >= GetCD(); }
    /// Whether the skill may be used now: the check gap has passed and the cool-down is over.
    virtual bool IsTriggered();
    double GetAttackRange() const { return m_iAttackRange; }
    std::pair<double, double> GetDamageRange() const { return {m_iDamageRangeW, m_iDamageRangeH}; }
    void SetSkillRatio(double percent) { m_iSkillRatio = percent; }
    virtual double GetSkillRatio() const { return m_iSkillRatio; }
    double GetSkillFixed() const { return m_iSkillFixed; }
    void SetPriority(int priority) { m_iPriority = priority; }
    int GetPriority() const { return m_iPriority; }
    virtual bool IsMustHit() const { return false; }

    /// The blow lands (the owner's "hit" event).
    virtual void Hit();
    /// The projectile leaves (the owner's "shoot" event).
    virtual void Shoot();
    /// After a hit on `target` (null after a miss).
    virtual void DidHit(ActorBase* target, EffectBase* effect = nullptr);
    virtual void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect);
    /// Pushes `actor` away from the owner by up to `distance` pixels.
    virtual void HitBack(ActorBase* actor, double distance);
    /// Where a hero map skill lands.
    engine::Vec2 GetSkillPos() const;

protected:
    int m_Id;
    td::SkillType m_eType;
    std::weak_ptr<ActorBase> m_pActor;
    int m_iActorTag;
    std::vector<std::weak_ptr<ActorBase>> m_vTargets;
    double m_fCD;
    double m_fStartTime;
    double m_iCheckTime = CHECK_TIME_GAP;
    double m_iAttackRange;
    double m_iAtkRangeSQ;
    double m_iSkillRatio;
    double m_iSkillFixed;
    double m_iDamageRangeW;
    double m_iDamageRangeH;
    int m_atkEffect;
    int m_trackEffect;
    int m_hurtEffect;
    SkillInfo m_pData;
    int m_iPriority = 0;
};
