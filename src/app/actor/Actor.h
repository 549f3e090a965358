// The base of every unit that moves and fights on the battle map (heroes, soldiers, monsters and
// bosses, summoned units): its own copy of its record, hit points, a skill owner, a state
// machine (made by the subclass's InitState), the HP bar, touch and focus, path following and
// attack slots, and the combat numbers, damage intake, death and revival.
#pragma once

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorData.h"
#include "app/utils/constants/BattleEnums.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SkillManager;
class StateManager;
class BuffBase;
namespace engine {
class EventListenerTouchOneByOne;

}

class Actor : public ActorBase, public FocusNode {
public:
    /// Where nothing is: walk targets, path ends, the skill target.
    static constexpr engine::Vec2 kNoPoint{-1, -1};
    /// Seconds a unit waits for the skeleton's end of a cast or hook before it goes on anyway.
    static constexpr float kAnimationWaitLimit = 5.f;

    Actor(td::ActorType type, const ActorData& record);
    ~Actor() override;

    void onEnter() override;
    void onExit() override;
    void CreateAnimation(std::optional<std::string> file = std::nullopt) override;
    /// Creates the state machine with the kind's state set and enters Idle (subclasses).
    virtual void InitState() {}
    virtual void InitSkill();
    virtual void PlayEnterAni();
    virtual void AddTouch();
    void RemoveTouch();
    void Update(float dt) override;
    void PrefetchForUpdate(int step) const override;

    // ---- focus --------------------------------------------------------------------------------
    void ActiveFocus() override;
    void InactiveFocus() override;
    void DoFocus(const engine::Vec2& point) override;

    void PlayAnimation(const std::string& name, bool loop = true,
                       std::function<void()> callback = {},
                       engine::AnimationEventKind eventKind =
                           engine::AnimationEventKind::Complete) override;
    void CreateHPBar();
    void SetEnterEffect(int effectId, float delay = 0) {
        m_iEnterEffect = effectId;
        m_iEnterDelay = delay;
    }

    // ---- hit points and death -----------------------------------------------------------------
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    /// The change after invulnerability, map scaling and the buff reactions.
    double _HandleHpWithBuffs(double delta, bool isIndirect, ActorBase* attacker);
    void OnDead(ActorBase* attacker) override;
    void OnKillEnemy(int enemyTag) override;
    void SetRemove(bool remove) override;
    /// Revives the unit (for `side`) with `hp`: new HP bar, path rebuilt, Idle.
    void Alive(double hp, td::GroupType side);
    virtual void SetCurHp(double hp);
    double GetCurHp() const { return m_iCurHp; }
    /// Current over maximum HP in percent (what the HP bar shows); 0 when the maximum is 0.
    double GetHpPercent() const;
    bool IsDead() const override { return m_iCurHp <= 0; }
    /// Whether falling to 0 HP is a death the battle counts (ACTOR_DIED); a boss that only
    /// feigns death says no.
    virtual bool IsCountedDeath() const { return true; }

    // ---- enemy, ranges, permissions -----------------------------------------------------------
    void SetEnemy(ActorBase* enemy) override;
    std::pair<bool, double> IsInViewRange(ActorBase* enemy) override;
    bool IsInAttackRange(ActorBase* enemy) override;
    bool IsInAttackRangeForPos(ActorBase* enemy, const engine::Vec2& point);
    bool IsCanAttack() const override;
    bool IsCanAttacked() const override;

    // ---- record and numbers -------------------------------------------------------------------
    virtual void SetData(const ActorData& record);
    const ActorData& GetData() const { return m_pData; }
    td::CareerType GetCareerType() const override { return m_iCareerType; }
    void SetCareerType(td::CareerType career) { m_iCareerType = career; }
    const std::string& GetName() const { return m_pData.name; }
    double GetDataView() const override { return m_pData.view.value_or(0); }
    double GetAttackValue() const override;
    double GetDefense() const override;
    virtual double GetSpeed() const;
    virtual double GetViewRange() const;
    double GetRealMaxHp() const;
    double GetMaxHp() const;
    double GetAttackSpeed() const override;
    double GetCritRate() const override;
    double GetDodgeRate(td::CareerType attackerCareer) const override;
    double GetBlockRate() const;
    double GetHitRate() const override;
    double GetSuckHp() const;
    double GetReflect(td::CareerType attackerCareer) const;
    /// Hooks of the attack state around an attack series; the base calls back at once.
    virtual void BeforeAttack(std::function<void()> callback);
    virtual void AfterAttack(std::function<void()> callback);

    // ---- skills and states --------------------------------------------------------------------
    void Skill(int skillId, std::function<void()> endCallback = {}) override;
    void SelectPriorSkill() override;
    void SetCurSkill(int skillId, bool changeState) override;
    SkillBase* GetCurSkill() const override;
    int GetCurSkillId() const { return m_iCurSkillID; }
    void AddSkill(int skillId, std::optional<int> priority = std::nullopt);
    void RemoveSkill(int skillId);
    SkillManager* GetSkillManager() const override { return m_pSkillManager.get(); }
    void ChangeState(td::StateType type);
    StateManager* GetStateManager() const { return m_pStateManager.get(); }
    /// The current state's type, none before the state machine has one.
    std::optional<td::StateType> GetCurStateType() const;
    void UpdateEnemyAzimuth();
    int GetEnemyAzimuth() const { return m_pEnemyAzimuth; }
    void SetYXWave(bool flag) { m_bYXWave = flag; }
    bool GetYXWave() const { return m_bYXWave; }
    void SetAttractRes(bool flag) { m_bAttractRes = flag; }
    bool IsAttractRes() const { return m_bAttractRes; }
    int GetAttackSound() const { return m_attackSound; }

    // ---- movement, paths, attack slots --------------------------------------------------------
    /// Walks through the points in order; `endCallback` runs once at the last one.
    void SetPathList(std::vector<engine::Vec2> points, std::function<void()> endCallback);
    const std::vector<engine::Vec2>& GetPathList() const { return m_PathVec; }
    virtual void StopMove();
    /// The run animation for a step toward `point`, and the facing.
    virtual void MoveAction(const engine::Vec2& point);
    void SetDirType(td::DirType dir);
    td::DirType GetDirType() const { return m_eDirType; }
    const std::vector<std::string>& GetCanMoveBlocks() const { return m_canMoveBlockIds; }
    void SetCanMoveBlocks(std::vector<std::string> blocks) {
        m_canMoveBlockIds = std::move(blocks);
    }
    /// Map points from the unit to `point` with its extra road types open; empty: unreachable.
    virtual std::vector<engine::Vec2> FindPath(const engine::Vec2& point);
    /// The next point along the unit's path and whether it is reached by a transfer.
    std::pair<engine::Vec2, bool> GetNextMovePos();
    /// The point from which the unit should attack `enemy`.
    engine::Vec2 GetHole(ActorBase* enemy);
    void setPosition(const engine::Vec2& point) override;
    using ActorBase::setPosition;

    void SetTempTargetPos(const engine::Vec2& point) { m_TempTargetPos = point; }
    engine::Vec2 GetTempTargetPos() const { return m_TempTargetPos; }
    void SetFinalTargetPos(const engine::Vec2& point) { m_FinalTargetPos = point; }
    engine::Vec2 GetFinalTargetPos() const { return m_FinalTargetPos; }
    void SetPath(std::shared_ptr<const std::vector<engine::Vec2>> tiles) {
        m_vPath = std::move(tiles);
    }
    void SetPath(std::vector<engine::Vec2> tiles) {
        m_vPath = std::make_shared<const std::vector<engine::Vec2>>(std::move(tiles));
    }
    const std::shared_ptr<const std::vector<engine::Vec2>>& GetPath() const { return m_vPath; }
    void SetPathId(int pathId, bool inverted = false) {
        m_iPathId = pathId;
        m_bInverted = inverted;
    }
    int GetPathId() const { return m_iPathId; }
    void SetInverted(bool inverted) { m_bInverted = inverted; }
    /// The stored direction, flipped while the unit is charmed.
    bool GetInverted() const { return m_bInverted != IsCharmed(); }
    void SetCurPathCount(int index) { m_iCurPathCount = index; }
    int GetCurPathCount() const { return m_iCurPathCount; }

    /// The tile key the unit is recorded on in the occupancy, none when it is on none.
    std::optional<int> GetOccupiedTile() const { return m_iOccupiedTile; }
    /// Moves the unit's occupancy record to `key` (none: off the map).
    void MoveOccupancy(std::optional<int> key);
    /// The occupancy key of the tile under a map point.
    static std::optional<int> TileKeyOf(const engine::Vec2& point);

protected:
    /// Makes the state machine with the states of `set` and enters `first`.
    void StartStates(td::StatesType set, td::StateType first);
    /// The walk step of one frame along the walk list.
    void _WalkStep(float dt);
    /// Buffs of `type` held by the unit, oldest first (empty when none).
    const std::vector<std::shared_ptr<BuffBase>>& _Buffs(td::BuffType type) const;
    double _SumBuffs(td::BuffType type, bool absolute) const;
    void _OnSkeletonEvent(const std::string& event);

    engine::Vec2 m_TempTargetPos = kNoPoint;
    engine::Vec2 m_FinalTargetPos = kNoPoint;
    double m_iCurHp = 0;
    td::DirType m_eDirType = td::DirType::Right;
    std::function<void()> m_MoveEndCallback;
    int m_iCurPathCount = 1;
    int m_iPathId = 0;
    bool m_bInverted = false;
    int m_iCurSkillID = 0;
    ActorData m_pData;
    std::vector<engine::Vec2> m_PathVec;
    td::CareerType m_iCareerType = td::CareerType::Non;
    bool m_bAttractRes = false;
    int m_iEnterEffect = 2003;
    float m_iEnterDelay = 0;
    std::vector<std::string> m_canMoveBlockIds;
    int m_attackSound = 0;
    int m_pEnemyAzimuth = 3;
    bool m_bYXWave = true;
    bool m_bDebug = false;

    engine::Ptr<engine::Node> m_pHpBar;  ///< the HP bar of the battle interface, once it exists
    std::unique_ptr<StateManager> m_pStateManager;
    std::unique_ptr<SkillManager> m_pSkillManager;
    engine::Ptr<EffectBase> m_chosenEffect;
    std::shared_ptr<const std::vector<engine::Vec2>> m_vPath;
    std::optional<int> m_iOccupiedTile;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_touchListener;
};
