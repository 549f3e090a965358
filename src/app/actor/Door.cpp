#include "app/actor/Door.h"

#include "app/actor/BuildingHp.h"
#include "app/layers/battle/BloodBar.h"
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
    if (m_pHpBar) {
        return;
    }
    // A gate's bar keeps the size of a unit's (a tower's is larger).
    auto bar = BloodBar::create(BloodBar::BarType::Tower,
                                m_eGroupType.value_or(td::GroupType::Enemy));
    bar->setPosition(0, GetContentSize().height);
    const float scale = getScaleX() != 0 ? std::abs(getScaleX()) : 1.f;
    bar->setScale(1 / scale);
    addChild(bar, 1);
    m_pHpBar = bar;
}

void Door::PlayIdle() {
    PlayAnimation("animation", true);
}

void Door::Update(float dt) {
    ActorBase::Update(dt);
}

td::HpChange Door::ChangeHp(double delta, bool, td::Damageable*) {
    const td::HpChange change = ChangeBuildingHp(*this, m_iCurHp, m_iMaxHp, delta);
    SetBloodBar(m_pHpBar.get(), m_iCurHp, m_iMaxHp);
    return change;
}

void Door::OnDead(ActorBase*) {
    runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(1, 0)),
        engine::CallFunc::create([this] { SetRemove(true); })));
    if (std::shared_ptr<DoorOwner> skill = m_pSkill.lock()) {
        skill->OnDoorDisapear();
    }
    m_pSkill.reset();
}
