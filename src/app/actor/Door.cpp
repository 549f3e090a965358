#include "app/actor/Door.h"

#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"

#include <algorithm>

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
    // The gate's HP bar is a widget of the battle interface; the gate keeps its slot for it.
}

void Door::PlayIdle() {
    PlayAnimation("animation", true);
}

void Door::Update(float dt) {
    ActorBase::Update(dt);
}

td::HpChange Door::ChangeHp(double delta, bool, td::Damageable*) {
    if (IsDead()) {
        return {false, 0, true};  // a gate falls once
    }
    const double old = m_iCurHp;
    m_iCurHp = std::clamp(m_iCurHp + delta, 0.0, m_iMaxHp);
    if (m_iCurHp <= 0) {
        int tag = getTag();
        OnDead(nullptr);
        td::dispatchEvent(td::ACTOR_DIED, tag);
    }
    return {false, m_iCurHp - old};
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
