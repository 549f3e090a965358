/*
 * Lets the unit stand for half a second at a time and then picks its next state. On PvP maps it
 * takes over the enemy of a unit on its own side; elsewhere it may search for one itself, if the
 * registry grants the search. An enemy leads to Track, otherwise the next path point leads to Move
 * or Transfer, and with neither the pause starts again.
 */
#include "app/actor/state/IdleState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillManager.h"

void IdleState::OnEnter() {
    m_fStartTime = 0;
    m_fSpaceTime = 0.5f;
    m_fStartChangeDirTime = 0;
    m_fEndChangeDirTime = 5;
    m_findEnemyTime = float(GameDataManager::GetInstance()->GetRandom().nextInt(1, 5)) * 0.1f;
    m_findEnemyStartTime = 0;
    Actor* unit = GetUnit();
    unit->StopMove();
    unit->PlayAnimation("stand", true);
}

void IdleState::Update(float dt) {
    Actor* unit = GetUnit();
    m_findEnemyStartTime += dt;
    m_fStartChangeDirTime += dt;
    if (StandardChecks()) {
        return;
    }
    // In this condition only a skill without a target can lead on, to Attack; the return keeps the
    // unit from searching or walking.
    if (unit->IsNothingnessState()) {
        SkillManager* skills = unit->GetSkillManager();
        if (skills && skills->HasSkillNoTarget()) {
            skills->SetCurrSkillNoTarget();
            ChangeState(td::StateType::Attack);
        }
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    // The first turn comes after 5 s, later ones after 5 s plus a draw: a draw of 3 gives 8 s.
    if (m_fStartChangeDirTime >= m_fEndChangeDirTime) {
        unit->SetDirType(unit->GetDirType() == td::DirType::Left ? td::DirType::Right
                                                                 : td::DirType::Left);
        m_fStartChangeDirTime = 0;
        m_fEndChangeDirTime = 5 + float(battle->GetRandom().nextInt(1, 5));
    }
    m_fStartTime += dt;
    if (m_fStartTime < m_fSpaceTime) {
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    if (battle->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild})) {
        const auto& own = unit->GetGroupType() == td::GroupType::Self ? registry->GetSelfVec()
                                                                      : registry->GetEnemyVec();
        for (const auto& [tag, ally] : ActorManager::Snapshot(own)) {
            if (ActorBase* target = ally->GetEnemy()) {
                unit->SetEnemy(target);
                unit->SetTempTargetPos(target->getPosition());
                ChangeState(td::StateType::Track);
                return;
            }
        }
    } else if (unit->IsCanAttack() && unit->GetBehaveType() != td::BehaveType::Collect &&
               unit->GetBehaveType() != td::BehaveType::UFO) {
        ActorBase* enemy = unit->GetEnemy();
        // Home and FangYuTa do not stop the search: when it is due, whatever FindEnemy returns,
        // even null, takes their place in the choice below.
        bool searchWanted = !enemy || !enemy->IsCanAttacked() ||
                            enemy->GetType() == td::ActorType::Home ||
                            enemy->GetType() == td::ActorType::FangYuTa;
        if (searchWanted && m_findEnemyStartTime >= m_findEnemyTime) {
            // A refused search returns with both timers still run out, so the next update asks
            // again instead of waiting another half second.
            if (!registry->UpdateFindEnemyCount(unit->getTag())) {
                registry->AddToWaitFindEnemyVec(unit->getTag());
                return;
            }
            m_findEnemyStartTime = 0;
            enemy = unit->FindEnemy();
        }
        if (enemy && enemy->IsCanAttacked()) {
            unit->SetEnemy(enemy);
            unit->SetTempTargetPos(enemy->getPosition());
            ChangeState(td::StateType::Track);
            return;
        }
    }
    NextLeg leg = TakeNextLeg();
    if (leg != NextLeg::None) {
        ChangeState(leg == NextLeg::Transfer ? td::StateType::Transfer : td::StateType::Move);
        return;
    }
    m_fStartTime = 0;
}
