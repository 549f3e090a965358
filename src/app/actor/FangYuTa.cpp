/*
 * Gives a building its hit points and attack on construction, then its HP bar, building states and
 * skills once it enters the scene. In a frame the skill manager is updated before the state
 * manager, and both stop as soon as the hit points reach 0. Range checks pick the current skill
 * first, and named events in the skeleton's animation let that skill strike. The skill manager
 * exists only from onEnter() on, so the methods that use it test for null.
 */
#include "app/actor/FangYuTa.h"

#include "app/GameDataManager.h"
#include "app/actor/BuildingHp.h"
#include "app/actor/BuildingLinks.h"
#include "app/actor/Home.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FunctionUtils.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace {

constexpr int kExplosionEffect = 2063;

GameDataManager* battle() {
    return GameDataManager::GetInstance();
}

}  // namespace

FangYuTa::FangYuTa(const TowerInfo& info, bool isEnemy)
    : ActorBase(td::ActorType::FangYuTa, info.image) {
    InitAnimation();
    SetData(info, isEnemy);
}

// Defaulted here because the header only forward-declares the two managers, and their unique_ptr
// members need the complete types to be destroyed.
FangYuTa::~FangYuTa() = default;

void FangYuTa::SetData(const TowerInfo& info, bool isEnemy) {
    m_pData = info;
    m_bIsEnemy = isEnemy;
    // Stays empty only for an enemy tower outside a rob map; that case takes its numbers from the
    // mission row below.
    std::optional<int> level;
    if (!isEnemy) {
        level = battle()->GetHomeLevel();
    } else if (battle()->IsMapTypeOneOf({td::MapType::Rob})) {
        std::optional<RobOpponent> robbed = BuildingLinks::GetRobOpponent();
        if (!robbed) {
            engine::log::warn("tower {}: a rob battle without the robbed player, level 1", info.id);
        }
        level = robbed ? robbed->level : 1;
    }
    if (level) {
        m_iMaxHp = td::CalculateTowerHp(*level);
        m_iAttack = td::CalculateTowerAttack(*level);
    } else {
        // The mission has no attack field for towers: 2.5 % of its tower hit points.
        const MissionInfo* row = battle()->GetGameMapInfo();
        // With 4000 tower hit points in the row the tower gets 2000 HP and 100 attack. A missing
        // row or field counts as 0, which leaves IsDead() true from the start.
        double towerHp = row ? row->enemy_tower_hp.value_or(0) : 0;
        m_iMaxHp = towerHp * 0.5;
        m_iAttack = towerHp * 0.025;
    }
    // Every call of SetData() refills the tower, whatever damage it had taken.
    m_iCurHp = m_iMaxHp;
}

void FangYuTa::onEnter() {
    ActorBase::onEnter();
    CreateHPBar();
    InitState();
    InitSkill();
}

void FangYuTa::onExit() {
    if (m_pSkillManager) {
        m_pSkillManager->OnExit();
    }
    ActorBase::onExit();
}

void FangYuTa::CreateHPBar() {
    AddBuildingHpBar(*this, 1.5f, m_pHpBar);
}

void FangYuTa::InitState() {
    m_pStateManager = std::make_unique<StateManager>(this);
    m_pStateManager->AddStates(td::StatesType::Building);
    m_pStateManager->ChangeState(td::StateType::BuildingIdle);
}

void FangYuTa::InitSkill() {
    m_pSkillManager = std::make_unique<SkillManager>(this);
    for (const std::optional<int>& id : m_pData.skill) {
        // An empty or zero entry is an unused skill slot.
        if (id && *id != 0) {
            m_pSkillManager->AddSkill(*id);
        }
    }
    if (m_pSkillManager->GetActiveSkills().empty()) {
        engine::log::warn("tower {}: no skill, it cannot shoot", m_pData.id);
    }
    m_pSkillManager->OnEnter();
}

void FangYuTa::CreateAnimation(std::optional<std::string> file) {
    ActorBase::CreateAnimation(std::move(file));
    // The handler belongs to one skeleton, so it is registered again whenever a new figure is
    // made.
    if (m_pSkeleton) {
        m_pSkeleton->registerSpineEventHandler(
            [this](const native::SpineEvent& event) { _OnSkeletonEvent(event.eventData.name); },
            engine::AnimationEventKind::Event);
    }
}

void FangYuTa::_OnSkeletonEvent(const std::string& event) {
    SkillBase* skill = GetCurSkill();
    // An animation already playing can still send events after the tower has fallen; a dead tower
    // must not strike.
    if (!skill || IsDead()) {
        return;
    }
    StrikeOnSkeletonEvent(*skill, event);
}

void FangYuTa::Update(float dt) {
    ActorBase::Update(dt);
    if (IsDead()) {
        return;
    }
    if (m_pSkillManager) {
        m_pSkillManager->Update(dt);
    }
    if (m_pStateManager) {
        m_pStateManager->Update(dt);
    }
}

// ---- damage and the fall ---------------------------------------------------------------------------

td::HpChange FangYuTa::ChangeHp(double delta, bool, td::Damageable*) {
    return ChangeBuildingHp(*this, m_iCurHp, m_iMaxHp, delta, m_pHpBar.get());
}

void FangYuTa::OnDead(ActorBase*) {
    if (m_bIsEnemy) {
        // The fraction is dropped: a resource of 12.7 pays 12, a missing one pays 0.
        battle()->UpdateCurResCount(std::floor(m_pData.resource.value_or(0)));
    }
    SetCanAttacked(false);
    SetEnemy(nullptr);  // a wreck holds no target
    const engine::Size size = getContentSize();
    engine::Vec2 at(getPositionX() + size.width / 2, getPositionY() - size.height / 4);
    if (engine::Ptr<EffectBase> blast =
            EffectManager::GetInstance()->CreateEffect(kExplosionEffect, nullptr, nullptr, at)) {
        // The blast is placed on the map, not on the tower, so its position is in map coordinates.
        blast->AddToMap(battle()->GetGameMap());
    }
    PlayAnimation("fangyuta_02", false);
}

// ---- ranges and skills -----------------------------------------------------------------------------

bool FangYuTa::IsInAttackRange(ActorBase* enemy) {
    return IsInAttackRangeForPos(enemy, getPosition());
}

bool FangYuTa::IsInAttackRangeForPos(ActorBase* enemy, const engine::Vec2& point) {
    if (!enemy) {
        return false;
    }
    // The choice comes before the range is read, so this query can change the current skill as a
    // side effect.
    SelectPriorSkill();
    SkillBase* skill = GetCurSkill();
    if (!skill) {
        return false;  // nothing to shoot with
    }
    double range = skill->GetAttackRange();
    // A base is large, so the circle is tested against its shape; other targets count as the
    // single point of their position.
    if (enemy->GetType() == td::ActorType::Home) {
        return static_cast<Home*>(enemy)->IsCircleCross(point, range);
    }
    // Squares are compared, which spares the root: at range 300 an offset of (180, 240) gives
    // 90000 <= 90000 and is just inside.
    return (enemy->getPosition() - point).lengthSquared() <= range * range;
}

std::pair<bool, double> FangYuTa::IsInViewRange(ActorBase* enemy) {
    if (!enemy) {
        return {false, 0};
    }
    // The second value is the squared distance, to be compared only with other squares.
    return {IsInAttackRange(enemy), (enemy->getPosition() - getPosition()).lengthSquared()};
}

void FangYuTa::Skill(int skillId, std::function<void()> endCallback) {
    if (m_pSkillManager) {
        m_pSkillManager->Skill(skillId, std::move(endCallback));
    }
}

void FangYuTa::SelectPriorSkill() {
    if (m_pSkillManager) {
        m_pSkillManager->SelectPriorSkill();
    }
}

void FangYuTa::SetCurSkill(int skillId, bool) {
    if (!IsDead()) {
        m_iCurSkillID = skillId;
    }
}

SkillBase* FangYuTa::GetCurSkill() const {
    // The skill is looked up by id on each call, so no pointer to a skill is kept that a change of
    // the skill list could leave dangling.
    return m_pSkillManager ? m_pSkillManager->GetSkill(m_iCurSkillID) : nullptr;
}
