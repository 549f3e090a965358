// The base of every skill of a battle owner (a unit or a tower): its record and numbers, the
// cool-down and trigger-check gap, the cast animation, the melee blow on the owner's "hit"
// event, the projectile on its "shoot" event, the debuffs of what it hits and the knock-back.
// It is also the skill object that its effects call back (SkillObject).
//
// The skill holds its owner and its targets weakly (and the owner's tag), so neither keeps the
// other alive; effects may keep using a skill after its owner is gone, and every effect-facing
// operation works without an owner.
#pragma once

#include "app/actor/ActorList.h"
#include "app/effect/SkillObject.h"
#include "app/info/InfoTypes.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Actor;
class ActorBase;
class EffectBase;

class SkillBase : public std::enable_shared_from_this<SkillBase>, public SkillObject {
public:
    /// Seconds between two target searches of a skill whose search failed.
    static constexpr float CHECK_TIME_GAP = 1.f;
    /// Pixels a knock-back shortens its push by at each try until the line is walkable.
    static constexpr double kHitBackStep = 10;
    /// Knock-back speed in pixels per second.
    static constexpr double kHitBackSpeed = 500;

    SkillBase(ActorBase* owner, int id, SkillInfo record);
    ~SkillBase() override = default;
    SkillBase(const SkillBase&) = delete;
    SkillBase& operator=(const SkillBase&) = delete;

    /// Drops the owner and the held targets (the owner leaves the scene or drops the skill).
    virtual void OnExit();
    /// Advances the cool-down and the check timer (subclasses call this first).
    virtual void Update(float dt);
    /// Casts the skill; `endCallback` runs once when the cast is over (at once when nothing is
    /// cast). True when it cast. An override restarts the cool-down when it casts.
    virtual bool Execute(std::function<void()> endCallback = {});
    /// The skill's name floats over the owner when the record's `word` is neither "" nor "0".
    void ShowSkillName();
    /// The owner goes back to "stand" unless it is dead, trapped or hexed.
    virtual void ExecuteOver();

    // ---- passive skills (the manager calls these; active skills ignore them) -----------------
    virtual void Active() {}
    virtual void Inactive() {}
    /// The owner killed the actor with `enemyTag` (only the kill passives react).
    virtual void OnKillEnemy(int enemyTag) {}
    /// The owner takes direct damage (only the get-hurt passives react).
    virtual void OnGetHurt(ActorBase* attacker) {}

    /// The owner while it exists and the skill has not exited, else null.
    engine::Ptr<ActorBase> GetActor() const { return m_pActor.lock(); }
    /// The owner's current enemy, or null (also without an owner).
    ActorBase* GetOwnerEnemy() const;
    /// The owner as a unit (hero, soldier, monster, summoned unit), else null.
    Actor* GetUnit() const;
    int GetActorTag() const { return m_iActorTag; }
    int GetID() const { return m_Id; }
    td::SkillType GetType() const override { return m_eType; }
    const SkillInfo& GetData() const { return m_pData; }

    /// The record's cool-down times the owner's cool-down change (the record's alone without
    /// an owner).
    double GetCD() const;
    /// Seconds since the last cast (uncapped: a large value makes the skill ready).
    void SetCDTime(double seconds) { m_fStartTime = seconds; }
    /// Seconds since the last cast, capped at GetCD().
    double GetCDTime() const;
    bool IsCDOver() const { return m_fStartTime >= GetCD(); }
    /// Whether the skill may be used now: the check gap has passed and the cool-down is over.
    /// An override searches its targets after this test and calls ResetCheckTime() when the
    /// search fails.
    virtual bool IsTriggered();
    /// Closes the skill for the check gap (a failed target search).
    void ResetCheckTime() { m_iCheckTime = 0; }
    double GetAttackRange() const { return m_iAttackRange; }
    std::pair<double, double> GetDamageRange() const override {
        return {m_iDamageRangeW, m_iDamageRangeH};
    }
    void SetSkillRatio(double percent) { m_iSkillRatio = percent; }
    double GetSkillRatio() const override { return m_iSkillRatio; }
    double GetSkillFixed() const override { return m_iSkillFixed; }
    void SetPriority(int priority) { m_iPriority = priority; }
    int GetPriority() const { return m_iPriority; }
    /// Skills cannot be dodged; normal attacks can.
    bool IsMustHit() const override { return true; }

    /// The blow lands (the owner's "hit" event): the owner's enemy takes one hit.
    virtual void Hit();
    /// The projectile leaves (the owner's "shoot" event).
    virtual void Shoot();
    /// After a hit on `target` (null after a miss): the hit mark and the debuffs of group 1.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;
    /// Pushes `actor` away from the owner by up to `distance` pixels, shorter until the line is
    /// walkable.
    virtual void HitBack(ActorBase* actor, double distance);
    /// Where a hero map skill lands.
    engine::Vec2 GetSkillPos() const;

    // ---- helpers of the skill classes ---------------------------------------------------------
    /// The owner's position plus its bone "bone_shoot" (the owner's position without a bone).
    engine::Vec2 GetShootPos() const;
    /// A new effect of `id` with the owner as its owner, `target` and `position`, carrying this
    /// skill; not yet attached. Null for an id without an entry.
    engine::Ptr<EffectBase> CreateSkillEffect(int id, ActorBase* target,
                                              const engine::Vec2& position);
    /// The registry of the side the owner fights (by its effective side), or the enemy side's
    /// without an owner.
    const ActorList& GetOpposingActors() const;
    /// A whole number from `lo` to `hi`, both included, from the battle's random source.
    static int RandomInt(int lo, int hi);
    /// Adds each buff of `ids` to `actor` in list order; refused ones are skipped.
    static void AddBuffs(ActorBase* actor, const td::IdList& ids);
    /// The names of `skill_name` split at `separator`, empty pieces dropped.
    std::vector<std::string> GetAnimationNames(const char* separator = "#") const;
    /// Targets held between a search and a cast (weakly); the live ones in order.
    void SetTargets(const std::vector<ActorBase*>& targets);
    std::vector<ActorBase*> GetTargets() const;

protected:
    /// A cast declined: the end callback (if any) runs at once; false, for Execute to return.
    static bool Decline(const std::function<void()>& endCallback);
    /// Restarts nothing: plays `name` once on the owner and, when it completes (at once without
    /// an owner or such an animation), runs ExecuteOver and then `endCallback`.
    void PlayCastAnimation(const std::string& name, std::function<void()> endCallback);

    // What every frame's cool-down count reads stands first, beside the vtable pointer and
    // the shared count: a crowd's skills are stepped every frame.
    int m_Id;
    td::SkillType m_eType;
    std::weak_ptr<ActorBase> m_pActor;
    double m_fCD;
    double m_fStartTime;
    double m_iCheckTime = CHECK_TIME_GAP;
    int m_iActorTag;
    std::vector<std::weak_ptr<ActorBase>> m_vTargets;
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
