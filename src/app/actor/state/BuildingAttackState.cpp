/*
 * Alternates between a running cast and a timer for the next one. Attack sets m_bIsAttacking and
 * hands ActionOver to the skill as its end callback; ActionOver then clears the flag to go on
 * shooting, changes to BuildingIdle itself, or sets m_bActionOver so that Update does so.
 */
#include "app/actor/state/BuildingAttackState.h"

#include "app/actor/Actor.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "engine/platform/Log.h"

void BuildingAttackState::OnEnter() {
    m_bActionOver = false;
    m_bIsAttacking = false;
    m_fStartTime = 0;
    m_fWaitTime = 0;
    if (ActorBase* enemy = m_pActor->GetEnemy()) {
        m_pActor->SelectPriorSkill();
        Attack(enemy);  // the first shot at once, without timer or range test
    }
    m_didEnter = true;
}

void BuildingAttackState::OnExit() {
    m_didEnter = false;
}

void BuildingAttackState::Update(float dt) {
    if (!m_didEnter || m_pActor->IsDead()) {
        return;
    }
    // Tested before m_bIsAttacking, because ActionOver can end the attack with that flag still
    // set.
    if (!m_pActor->IsCanAttack() || m_bActionOver) {
        ChangeState(td::StateType::BuildingIdle);
        return;
    }
    if (m_bIsAttacking) {
        m_fWaitTime += dt;
        if (m_fWaitTime >= Actor::kAnimationWaitLimit) {
            engine::log::warn("tower {}: a cast did not end, the attack goes on",
                              m_pActor->getTag());
            // A cast that exceeds the limit is handled like one that ended, so the usual choice of
            // target follows.
            m_bIsAttacking = false;
            ActionOver();
        }
        return;
    }
    m_fStartTime += dt;
    if (m_fStartTime < m_pActor->GetAttackSpeed()) {
        return;
    }
    m_fStartTime = 0;
    if (SkillManager::IsSkillNoTarget(m_pActor->GetCurSkill())) {
        Attack(nullptr);
        return;
    }
    ActorBase* enemy = m_pActor->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked() || !m_pActor->IsInAttackRange(enemy)) {
        // The idle state keeps an attackable enemy even when it is out of range, so the enemy is
        // dropped here to let a new search begin.
        m_pActor->SetEnemy(nullptr);
        ChangeState(td::StateType::BuildingIdle);
        return;
    }
    Attack(enemy);
}

void BuildingAttackState::Attack(ActorBase*) {
    SkillBase* skill = m_pActor->GetCurSkill();
    if (!skill || !skill->IsTriggered()) {
        return;  // the next try comes one interval later
    }
    m_bIsAttacking = true;
    m_fWaitTime = 0;
    m_pActor->Skill(skill->GetID(), [this] { ActionOver(); });
}

void BuildingAttackState::ActionOver() {
    if (m_pActor->IsDead()) {
        return;
    }
    SkillBase* skill = m_pActor->GetCurSkill();
    if (skill && skill->GetType() == td::SkillType::Normal) {
        ActorBase* enemy = m_pActor->GetEnemy();
        // A Home or FangYuTa target is searched again after each normal shot. If the search finds
        // nothing, the attack ends below.
        if (!enemy || !enemy->IsCanAttacked() || enemy->GetType() == td::ActorType::Home ||
            enemy->GetType() == td::ActorType::FangYuTa) {
            enemy = m_pActor->FindEnemy();  // not counted against the search budget
        }
        if (enemy && enemy->IsCanAttacked()) {
            if (m_pActor->IsInAttackRange(enemy)) {
                m_pActor->SetEnemy(enemy);
                m_bActionOver = false;
                m_bIsAttacking = false;
            } else {
                // The target is out of range, so the tower returns to idle without one and
                // searches afresh.
                m_pActor->SetEnemy(nullptr);
                ChangeState(td::StateType::BuildingIdle);
            }
            return;
        }
    }
    m_bActionOver = true;  // back to BuildingIdle at the next update, the enemy kept
}
