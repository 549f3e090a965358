#include "app/actor/state/MagicState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/state/StateManager.h"
#include "engine/platform/Log.h"

void MagicState::OnEnter() {
    Actor* unit = GetUnit();
    unit->StopMove();
    // Ordered again from Magic: a cast under way (or one just ended) goes on, untouched, and its
    // end takes the hero to Idle; "stand" would cut its animation short.
    if (m_pStateManager->GetLeftStateType() == td::StateType::Magic &&
        (m_bCasting || m_bActionOver)) {
        return;
    }
    m_bActionOver = false;
    m_bCasting = false;
    unit->PlayAnimation("stand", true);
    SkillBase* skill = unit->GetCurSkill();
    if (!skill || !skill->IsTriggered()) {
        return;  // nothing cast, nothing spent
    }
    bool turns = skill->GetType() != td::SkillType::RandomMagic;
    m_bCasting = true;
    m_fWaitTime = 0;
    const int cast = ++m_iCast;
    unit->Skill(skill->GetID(), [this, cast] {
        if (cast == m_iCast && m_bCasting) {
            m_bCasting = false;
            ActionOver();
        }
    });
    if (turns) {
        engine::Vec2 target = GameDataManager::GetInstance()->GetSkillTarget();
        unit->SetDirType(target.x >= unit->getPositionX() ? td::DirType::Right : td::DirType::Left);
    }
}

void MagicState::OnExit() {
    GetUnit()->SetCurSkill(0, false);
}

void MagicState::Update(float dt) {
    if (StandardChecks()) {
        return;
    }
    if (m_bCasting) {
        m_fWaitTime += dt;
        if (m_fWaitTime >= Actor::kAnimationWaitLimit) {
            engine::log::warn("actor {}: a magic cast did not end, the hero stands down",
                              GetUnit()->getTag());
            m_bCasting = false;
            ++m_iCast;  // its end, should it come after all, is not this visit's
            ActionOver();
        }
    }
    if (m_bActionOver) {
        ChangeState(td::StateType::Idle);
    }
}
