/*
 * Runs the attack as a chain of callbacks watched by a timer. OnEnter starts the before-attack
 * hook, whose end leads to _DidEnter and the first cast; Update then starts further casts, and
 * ActionOver, at the end of each, picks a target or ends the attack. m_didEnter is false while a
 * hook is pending and m_bIsAttacking is true while a cast runs, and in either case m_fWaitTime
 * counts towards the limit.
 */
#include "app/actor/state/AttackState.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/StateManager.h"
#include "engine/platform/Log.h"

namespace {

bool isBuilding(const ActorBase* actor) {
    return actor->GetType() == td::ActorType::Home || actor->GetType() == td::ActorType::FangYuTa;
}

}  // namespace

void AttackState::OnEnter() {
    m_bActionOver = false;
    m_bIsAttacking = false;
    m_fStartTime = 0;
    m_fWaitTime = 0;
    m_didEnter = false;
    m_pendingState.reset();
    Actor* unit = GetUnit();
    unit->StopMove();
    ActorBase* enemy = unit->GetEnemy();
    // The tag is kept instead of the pointer, because the enemy may be gone by the time the hook
    // ends.
    m_enterEnemyTag = enemy ? std::optional<int>(enemy->getTag()) : std::nullopt;
    unit->BeforeAttack([this] { _DidEnter(); });
}

void AttackState::_DidEnter() {
    // Both the hook's end and _GiveUpWait lead here, so a late callback must not start a second
    // first attack.
    if (m_didEnter) {
        return;
    }
    Actor* unit = GetUnit();
    m_didEnter = true;
    m_fWaitTime = 0;
    if (m_enterEnemyTag) {
        unit->SelectPriorSkill();
        // The enemy noted on entry, if it is still there.
        if (ActorBase* enemy = ActorManager::GetInstance()->FindActorByTag(*m_enterEnemyTag)) {
            Attack(enemy);
        }
    }
}

void AttackState::OnExit() {
    m_didEnter = false;
    m_pendingState.reset();
}

void AttackState::_GiveUpWait() {
    Actor* unit = GetUnit();
    engine::log::warn("actor {}: an attack animation did not end, the attack goes on",
                      unit->getTag());
    m_fWaitTime = 0;
    // Three waits can run out: a cast is treated as ended, a pending change is made without its
    // hook, and an entry that never finished is completed now.
    if (m_bIsAttacking) {
        ActionOver();
        m_bIsAttacking = false;
        return;
    }
    if (m_pendingState) {
        td::StateType type = *m_pendingState;
        m_pendingState.reset();
        if (!m_pStateManager->ChangeState(type)) {
            m_didEnter = true;
        }
        return;
    }
    _DidEnter();
}

void AttackState::Update(float dt) {
    if (!m_didEnter || m_bIsAttacking) {
        m_fWaitTime += dt;
        if (m_fWaitTime >= Actor::kAnimationWaitLimit) {
            _GiveUpWait();
        }
        // Still waiting on a hook, or the give-up above has just begun or made a change of state.
        // The checks below must not run then.
        if (!m_didEnter) {
            return;
        }
    } else {
        m_fWaitTime = 0;
    }
    Actor* unit = GetUnit();
    // These checks come before the test for a running cast, so death, hex or a trap can cut a cast
    // short. A refused change falls through to the next check.
    if (unit->IsDead() && ChangeToState(td::StateType::Dead)) {
        return;
    }
    if (unit->IsHex() && ChangeToState(td::StateType::Hex)) {
        return;
    }
    if (unit->IsTrapped() && ChangeToState(td::StateType::Trapped)) {
        return;
    }
    if (!unit->IsCanAttack()) {
        ChangeToState(td::StateType::Idle);
        return;
    }
    if (m_bActionOver) {
        ChangeToState(td::StateType::Idle);
        return;
    }
    if (m_bIsAttacking) {
        return;
    }
    // Time counts only between casts: with an interval of 1.5 s and a cast of 0.8 s, casts start
    // about 2.3 s apart.
    m_fStartTime += dt;
    if (m_fStartTime < unit->GetAttackSpeed()) {
        return;
    }
    // Reset before the attempt, so a skill that is not ready is tried again only after another
    // full interval.
    m_fStartTime = 0;
    SkillBase* skill = unit->GetCurSkill();
    if (skill && SkillManager::IsSkillNoTarget(skill)) {
        Attack(nullptr);
        return;
    }
    ActorBase* enemy = unit->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked()) {
        unit->SetEnemy(nullptr);
        ChangeToState(td::StateType::Idle);
        return;
    }
    if (!unit->IsInAttackRange(enemy)) {
        unit->SetTempTargetPos(enemy->getPosition());
        ChangeToState(td::StateType::Track);
        return;
    }
    Attack(enemy);
}

// For states that wait on the hook, true means the change has been requested, not that it has
// happened.
bool AttackState::ChangeToState(td::StateType type) {
    if (type == td::StateType::Dead || type == td::StateType::Trapped ||
        type == td::StateType::Hex) {
        if (m_pStateManager->ChangeState(type)) {
            m_didEnter = false;
            return true;
        }
        return false;
    }
    m_didEnter = false;
    m_pendingState = type;
    m_fWaitTime = 0;
    GetUnit()->AfterAttack([this, type] {
        if (m_pendingState != type) {
            return;  // given up already, or left otherwise
        }
        m_pendingState.reset();
        if (!m_pStateManager->ChangeState(type)) {
            // The change was refused, so the state resumes its updates instead of waiting for a
            // hook that has already ended.
            m_didEnter = true;
        }
    });
    return true;
}

void AttackState::Attack(ActorBase* enemy) {
    Actor* unit = GetUnit();
    SkillBase* skill = unit->GetCurSkill();
    if (!skill || !skill->IsTriggered()) {
        return;
    }
    // Set before the cast starts, so that an end reported from within Skill is not overwritten.
    m_bIsAttacking = true;
    m_fWaitTime = 0;
    if (enemy) {
        unit->SetDirType(enemy->getPositionX() >= unit->getPositionX() ? td::DirType::Right
                                                                       : td::DirType::Left);
    }
    unit->Skill(skill->GetID(), [this] { ActionOver(); });
}

void AttackState::ActionOver() {
    m_bIsAttacking = false;  // the cast has ended
    Actor* unit = GetUnit();
    if (unit->IsDead() || unit->IsTrapped() || unit->IsHex()) {
        return;
    }
    SkillBase* skill = unit->GetCurSkill();
    if (skill && skill->GetType() == td::SkillType::Normal) {
        ActorBase* enemy = unit->GetEnemy();
        // A building is given up for a new search after each normal attack, so another enemy can
        // draw the unit away from it.
        if (!enemy || !enemy->IsCanAttacked() || isBuilding(enemy)) {
            enemy = unit->FindEnemy();
        }
        if (enemy && enemy->IsCanAttacked()) {
            unit->SetEnemy(enemy);
            if (unit->IsInAttackRange(enemy)) {
                m_bActionOver = false;
                return;
            }
            unit->SetTempTargetPos(enemy->getPosition());
            ChangeToState(td::StateType::Track);
            return;
        }
    }
    // Reached after a skill of another type, or when no target is left. The next update that gets
    // past the disabling checks goes to Idle.
    m_bActionOver = true;
}
