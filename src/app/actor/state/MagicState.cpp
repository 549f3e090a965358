#include "app/actor/state/MagicState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillBase.h"

void MagicState::OnEnter() {
    m_bActionOver = false;
    Actor* unit = GetUnit();
    unit->StopMove();
    unit->PlayAnimation("stand", true);
    SkillBase* skill = unit->GetCurSkill();
    if (!skill || !skill->IsTriggered()) {
        return;  // nothing cast, nothing spent
    }
    bool turns = skill->GetType() != td::SkillType::RandomMagic;
    unit->Skill(skill->GetID(), [this] { ActionOver(); });
    if (turns) {
        engine::Vec2 target = GameDataManager::GetInstance()->GetSkillTarget();
        unit->SetDirType(target.x >= unit->getPositionX() ? td::DirType::Right
                                                         : td::DirType::Left);
    }
}

void MagicState::OnExit() {
    GetUnit()->SetCurSkill(0, false);
}

void MagicState::Update(float) {
    if (StandardChecks()) {
        return;
    }
    if (m_bActionOver) {
        ChangeState(td::StateType::Idle);
    }
}
