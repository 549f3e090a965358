// The root of everything that stands on the battle map and takes part in the fight: units
// (through Actor) and the buildings and map objects. It holds what they share: type, info id
// and side, the status flags that buffs and skills switch, the skeleton with the animation
// calls, the current enemy (by tag) with the count of its attackers, the enemy search, the call
// for assistance, bones, the colour stack and the counted buff effects shown on the actor.
//
// Identity is the node tag the registry gives; other objects keep tags and look the actor up
// again, so an actor that has left the registry reads as gone.
#pragma once

#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "native/SkeletonUnit.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EffectBase;
class Home;
class SkillBase;
class SkillManager;

class ActorBase : public engine::Node, public td::Damageable {
public:
    /// One entry of PlayAnimations.
    struct AnimationEntry {
        std::string aniName;
        bool isLoop = false;
        std::function<void()> callback;
    };
    /// A kept buff effect and how many buffs show it.
    struct BuffEffectEntry {
        engine::Ptr<EffectBase> effect;
        int count = 0;
    };
    /// The name of the single animation of the stand-in figure.
    static constexpr const char* kStandInAnimation = "standin";

    /// `type` and the skeleton file (without extension; empty for none). The subclass's
    /// CreateAnimation builds the skeleton: call InitAnimation() from the most derived
    /// constructor (a base constructor cannot reach the subclass's version).
    ActorBase(td::ActorType type, std::string skeletonFile);
    ~ActorBase() override;

    void onEnter() override;
    void onExit() override;
    /// Per-frame hook of the registry, for live actors; empty here.
    virtual void Update(float dt);
    /// Asks for the memory Update() reads, in steps the registry takes a few actors ahead: step
    /// 0 the actor's own fields, each later step what the one before brought in points to.
    /// Only a hint: nothing may change. Nothing here.
    virtual void PrefetchForUpdate(int step) const {}

    // ---- animation ----------------------------------------------------------------------------
    /// Plays `name` (replacing what plays). With a callback it runs on each event of
    /// `eventKind` of that animation; a missing animation calls it at once and logs; without
    /// a skeleton nothing happens.
    virtual void PlayAnimation(const std::string& name, bool loop = true,
                               std::function<void()> callback = {},
                               engine::AnimationEventKind eventKind =
                                   engine::AnimationEventKind::Complete);
    /// Queues several animations; only the last callback given stays registered.
    void PlayAnimations(const std::vector<AnimationEntry>& list);
    /// Change of form; nothing here (the callback is not called).
    virtual void Transform(std::function<void()> callback);
    /// Replaces the skeleton (without a file: the constructor's). A file that cannot be loaded
    /// gives the stand-in figure, so every animation still plays and completes.
    virtual void CreateAnimation(std::optional<std::string> file = std::nullopt);
    void SetTimeScale(float scale);
    bool FindAnimation(const std::string& name) const;
    void RemoveAnimation();
    void RegisterSkeletonHandler(native::SkeletonUnit::Handler handler,
                                 engine::AnimationEventKind kind);
    /// Lands `skill` for a skeleton event: "hit" strikes, "shoot" launches. The stand-in figure
    /// has no events, so it strikes once per cast (attack, skill and fire animations, not while
    /// it stands or runs): a projectile for a ranged skill, else a blow.
    void StrikeOnSkeletonEvent(SkillBase& skill, const std::string& event);
    native::SkeletonUnit* GetSkeleton() const { return m_pSkeleton.get(); }
    /// True while the actor shows the stand-in figure instead of its skeleton file.
    bool IsStandIn() const { return m_bStandIn; }
    /// The name of the animation last asked for (what the stand-in is playing for).
    const std::string& GetPlayingName() const { return m_strPlayingName; }

    // ---- enemy search -------------------------------------------------------------------------
    /// The enemy this actor should attack now, or null.
    ActorBase* FindEnemy(ActorBase* exclude = nullptr);
    /// Whether the candidate is in view, and the squared distance that ranks it.
    virtual std::pair<bool, double> IsInViewRange(ActorBase* candidate);
    /// Free soldiers of the own side near this actor take the same enemy.
    void CallAssist(ActorBase* enemy);

    // ---- identity, side, enemy ----------------------------------------------------------------
    virtual void SetID(int id) { m_Id = id; }
    virtual int GetID() const { return m_Id; }
    void SetType(td::ActorType type) { m_eType = type; }
    td::ActorType GetType() const override { return m_eType; }
    void SetGroupType(td::GroupType group) { m_eGroupType = group; }
    /// Self or Enemy: neutral and side-less actors count as Enemy; swapped while charmed.
    td::GroupType GetGroupType() const override;
    std::optional<td::GroupType> GetRealGroupType() const { return m_eGroupType; }
    virtual void SetRemove(bool remove);
    bool IsRemove() const { return m_bRemove; }
    bool IsInScene() const { return m_bIsInScene; }
    /// The registry's once-per-pass mark: false when the actor was already updated in `pass`.
    bool MarkUpdated(uint64_t pass) {
        if (m_iUpdatedPass == pass) {
            return false;
        }
        m_iUpdatedPass = pass;
        return true;
    }
    /// The actor stored as enemy, looked up in the registry; null when none or gone.
    ActorBase* GetEnemy() const;
    std::optional<int> GetEnemyTag() const { return m_iEnemyTag; }
    virtual void SetEnemy(ActorBase* enemy);
    void AddAttackActorNum() { ++m_iAttackActorNum; }
    void DecAttackActorNum() { --m_iAttackActorNum; }
    int GetAttackActorNum() const { return m_iAttackActorNum; }

    // ---- status flags -------------------------------------------------------------------------
    void SetCanAttack(bool flag) { m_bAttack = flag; }
    virtual bool IsCanAttack() const;
    void SetCanAttacked(bool flag) { m_bAttacked = flag; }
    virtual bool IsCanAttacked() const;
    void SetTrapped(bool trapped) { m_iTrapped += trapped ? 1 : -1; }
    bool IsTrapped() const { return m_iTrapped > 0; }
    void SetIsHex(bool flag) { m_bIsHex = flag; }
    bool IsHex() const { return m_bIsHex; }
    void SetIsZombie(bool flag) { m_bIsZombie = flag; }
    bool IsZombie() const { return m_bIsZombie; }
    void SetBeingHitback(bool flag) { m_bBeingHitback = flag; }
    bool IsBeingHitback() const { return m_bBeingHitback; }
    void SetHurtless(bool flag) { m_bHurtless = flag; }
    bool IsHurtless() const { return m_bHurtless; }
    void SetIsPeace(bool flag) { m_bIsPeace = flag; }
    virtual bool IsPeace() const { return m_bIsPeace; }
    void SetIsHiding(bool flag) { m_bIsHiding = flag; }
    bool IsHiding() const { return m_bIsHiding; }
    void SetIsCharmed(bool flag) { m_bIsCharmed = flag; }
    bool IsCharmed() const { return m_bIsCharmed; }
    void SetIsTaunted(bool flag) { m_bIsTaunted = flag; }
    bool IsTaunted() const { return m_bIsTaunted; }
    void SetSkillCDVary(double change) { m_iSkillCDVary += change; }
    double GetSkillCDVary() const { return m_iSkillCDVary; }
    void SetSkillRatioVary(double change) { m_iSkillRatioVary += change; }
    double GetSkillRatioVary() const { return m_iSkillRatioVary; }
    void SetIsNothingnessState(bool flag) { m_bIsNothingnessState = flag; }
    bool IsNothingnessState() const { return m_bIsNothingnessState; }
    void SetBehaveType(td::BehaveType type) { m_eBehaveType = type; }
    td::BehaveType GetBehaveType() const { return m_eBehaveType; }

    // ---- hooks (the base answers) -------------------------------------------------------------
    td::CareerType GetCareerType() const override { return td::CareerType::Non; }
    /// The death hook (also for a unit sold from its card, without attacker).
    virtual void OnDead(ActorBase* attacker);
    void OnKillEnemy(int enemyTag) override;
    double GetAttackValue() const override { return 0; }
    virtual bool IsCanBuffed() const { return true; }
    virtual bool IsCanBeMoved() const { return true; }
    double GetDodgeRate(td::CareerType attacker) const override;
    double GetHitRate() const override { return 100; }
    double GetCritRate() const override { return 0; }
    // Actors without hit points: never dead, defence 0, changes do nothing.
    double GetDefense() const override { return 0; }
    bool IsDead() const override { return false; }
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    /// The skill owner's current skill (units and towers), null in the base.
    virtual SkillBase* GetCurSkill() const { return nullptr; }
    virtual void SetCurSkill(int skillId, bool changeState);
    /// The `view` of the actor's record (a skill of distance -1 reaches that far); 0 here.
    virtual double GetDataView() const { return 0; }
    // What the states and skills of a skill owner (units and towers) call; the base owns no
    // skills: nothing in range, no interval, nothing to choose or cast.
    virtual SkillManager* GetSkillManager() const { return nullptr; }
    /// Chooses the current skill and tests the enemy against its attack range.
    virtual bool IsInAttackRange(ActorBase* /*enemy*/) { return false; }
    /// Seconds between two attacks.
    virtual double GetAttackSpeed() const { return 0; }
    virtual void SelectPriorSkill() {}
    /// Casts skill `skillId` when it is ready; `endCallback` runs once when the cast ends.
    virtual void Skill(int /*skillId*/, std::function<void()> /*endCallback*/ = {}) {}

    // ---- formulas' view -----------------------------------------------------------------------
    int GetDataId() const override { return m_Id; }
    int getTag() const override { return Node::getTag(); }
    engine::Vec2 getPosition() const override { return Node::getPosition(); }

    // ---- geometry, colour, buff effects -------------------------------------------------------
    engine::Size GetContentSize() const override;
    engine::Node* FindBoneNode(const std::string& bone) const;
    engine::Vec2 FindBonePos(const std::string& bone) const override;
    virtual engine::Vec2 GetBeHitPos();
    double GetRelativeScale() const { return m_relativeScale; }
    /// Places the actor; every placing by the battle logic goes through it.
    virtual void setPosition(const engine::Vec2& point);
    void setPosition(float x, float y) { setPosition(engine::Vec2(x, y)); }
    /// Pushes a colour on the stack and tints; without one re-applies the top colour.
    void SetColor(std::optional<engine::Color3B> color = std::nullopt);
    /// Tints the skeleton only, leaving the stack alone.
    void setColor(const engine::Color3B& color) override;
    void UnsetColor(const engine::Color3B& color);
    const std::vector<engine::Color3B>& GetColors() const { return m_vColors; }
    void AddBuffEffect(int effectId);
    void RemoveBuffEffect(int effectId);
    void HideBuffEffects();
    void ShowBuffEffects();
    const std::map<int, BuffEffectEntry>& GetBuffEffects() const { return m_vBuffEffects; }

    /// The own base the registry reported when this actor was built (null when gone or none).
    Home* GetOwnHome() const;

protected:
    /// Builds the skeleton through the most derived CreateAnimation and notes the own base.
    void InitAnimation();
    /// The candidate test of the search.
    bool _CheckCanBeEnemy(ActorBase* candidate, ActorBase* exclude);
    /// The name the skeleton plays for `name` (the stand-in plays its one animation).
    const std::string& _SkeletonName(const std::string& name) const;

    // The registry's pass reads these of every actor every frame: they stand first.
    td::ActorType m_eType;
    int m_Id = 0;
    std::optional<td::GroupType> m_eGroupType;
    bool m_bRemove = false;
    bool m_bIsInScene = false;
    uint64_t m_iUpdatedPass = 0;
    bool m_bAttack = true;
    bool m_bAttacked = true;
    bool m_bHurtless = false;
    int m_iTrapped = 0;
    bool m_bIsHex = false;
    bool m_bIsZombie = false;
    bool m_bIsPeace = false;
    bool m_bIsHiding = false;
    bool m_bIsCharmed = false;
    bool m_bIsTaunted = false;
    bool m_bBeingHitback = false;
    td::BehaveType m_eBehaveType = td::BehaveType::Non;
    double m_iSkillCDVary = 0;
    double m_iSkillRatioVary = 0;
    bool m_bIsNothingnessState = false;
    engine::Ptr<native::SkeletonUnit> m_pSkeleton;
    std::string m_strSkeletonFile;
    bool m_bHaveZBMRun = false;
    bool m_bStandIn = false;
    std::string m_strPlayingName;
    double m_relativeScale = 1;
    std::optional<int> m_iEnemyTag;
    int m_iAttackActorNum = 0;
    std::vector<engine::Color3B> m_vColors;
    std::map<int, BuffEffectEntry> m_vBuffEffects;
    std::weak_ptr<ActorBase> m_home;
};
