/*
 * Runs a gate from its idle animation to its fall. ChangeHp hands the hit points by reference to
 * ChangeBuildingHp, which calls OnDead when they reach 0.
 */
#include "app/actor/Door.h"

#include "app/actor/BuildingHp.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"

Door::Door() : ActorBase(td::ActorType::Door, "skill/EFT_chuansongmen_01") {
    InitAnimation();
    setScale(2);
}

void Door::onEnter() {
    ActorBase::onEnter();
    CreateHPBar();
    PlayIdle();
}

void Door::CreateHPBar() {
    // A gate's bar keeps the size of a unit's (a tower's is larger).
    AddBuildingHpBar(*this, 1, m_pHpBar);
}

void Door::PlayIdle() {
    PlayAnimation("animation", true);
}

void Door::Update(float dt) {
    ActorBase::Update(dt);
}

td::HpChange Door::ChangeHp(double delta, bool, td::Damageable*) {
    return ChangeBuildingHp(*this, m_iCurHp, m_iMaxHp, delta, m_pHpBar.get());
}

void Door::OnDead(ActorBase*) {
    // Removal waits for the shrinking to end; flagged at once, the gate could vanish before it is
    // seen.
    runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(1, 0)),
                                       engine::CallFunc::create([this] { SetRemove(true); })));
    // The gate does not own the skill, which may be gone by now; then nobody is told.
    if (std::shared_ptr<DoorOwner> skill = m_pSkill.lock()) {
        skill->OnDoorDisapear();
    }
    m_pSkill.reset();
}
