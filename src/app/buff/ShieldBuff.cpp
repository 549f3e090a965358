/*
 * Absorbs direct hits from a store of armour that starts full. BlockDamage lowers the store and
 * the bar, and the hit that empties it goes on to Break. Break either marks the shield at once or
 * starts the break animation, whose completion marks it, with Update's time limit as the fallback.
 * All these ways end in SetRemove, which takes the bar and the effect away.
 */
#include "app/buff/ShieldBuff.h"

#include "app/actor/Actor.h"
#include "app/effect/EffectManager.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "native/SkeletonUnit.h"

namespace {

const char* const kBreakAnimation = "animation_02";

}  // namespace

ShieldBuff::ShieldBuff(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc)
    : BuffBase(actor, info, std::move(callBackFunc)) {
    m_iMaxArmor = GetValue();
    if (m_eType == td::BuffType::Shield_P) {
        Actor* unit = _Unit();
        // With 2000 max HP and value 15 the armour is 300, and later changes of the max HP do not
        // alter it. Without a unit it is 0, so the first hit breaks the shield and passes whole.
        m_iMaxArmor = unit ? unit->GetMaxHp() * GetValue() / 100 : 0;
    }
    m_iCurArmor = m_iMaxArmor;
}

void ShieldBuff::OnEnter() {
    ActorBase* actor = GetActor();
    if (!actor) {
        return;
    }
    if (m_iEffectId != 0) {
        m_pEffect = EffectManager::GetInstance()->CreateEffect(m_iEffectId);
        if (m_pEffect) {
            m_pEffect->AddToActor(actor);
        }
    }
    m_pArmorBar = engine::ProgressTimer::create(engine::Sprite::create("#UI/battle/huduntiao.png"));
    m_pArmorBar->setType(engine::ProgressTimer::Type::Bar);
    m_pArmorBar->setMidpoint({0, 0.5f});
    m_pArmorBar->setBarChangeRate({1, 0});
    m_pArmorBar->setPercentage(100);
    m_pArmorBar->setPosition(0, actor->GetContentSize().height);
    if (actor->getScaleX() != 0) {
        // The bar is a child and inherits the actor's scale; the inverse cancels it, so a scale of
        // 0.5 gives 2. The test above avoids dividing by zero.
        m_pArmorBar->setScale(1 / actor->getScaleX());
    }
    auto back = engine::Sprite::create("#UI/battle/xuetiaodi.png");
    engine::Size size = m_pArmorBar->getContentSize();
    back->setPosition(size.width / 2, size.height / 2);
    m_pArmorBar->addChild(back, -1);
    actor->addChild(m_pArmorBar, 11);
}

void ShieldBuff::Update(float dt) {
    BuffBase::Update(dt);
    if (bBreak && !IsRemove()) {
        m_fBrokenTime += dt;
        if (m_fBrokenTime >= kBreakWaitLimit) {
            SetRemove();  // the break animation never reported its end
        }
    }
}

void ShieldBuff::SetRemove() {
    BuffBase::SetRemove();
    if (m_pArmorBar) {
        m_pArmorBar->removeFromParent();
        m_pArmorBar = nullptr;
    }
    if (m_pEffect) {
        m_pEffect->SetRemove();
        m_pEffect = nullptr;
    }
}

double ShieldBuff::BlockDamage(double delta, ActorBase* attacker) {
    if (IsRemove() || bBreak || delta >= 0) {
        return delta;
    }
    // With 100 armour a hit of -30 leaves 70, sets the bar to 70 % and returns 0. A following -90
    // brings it to -20: the shield breaks and -20 gets through. A hit that matches the armour
    // exactly breaks it and lets 0 through.
    m_iCurArmor += delta;
    if (m_iCurArmor <= 0) {
        double through = m_iCurArmor;
        m_iCurArmor = 0;
        Break(attacker);
        return through;
    }
    if (m_pArmorBar && m_iMaxArmor > 0) {
        m_pArmorBar->setPercentage(float(m_iCurArmor / m_iMaxArmor * 100));
    }
    return 0;
}

void ShieldBuff::Break(ActorBase* attacker) {
    // Set first, so hits during the break animation pass whole and cannot break the shield twice.
    bBreak = true;
    auto* skeleton = m_pEffect && m_pEffect->GetType() == td::EffectType::Skeleton
                         ? dynamic_cast<native::SkeletonUnit*>(m_pEffect->GetContentNode())
                         : nullptr;
    if (!skeleton || !skeleton->FindAnimation(kBreakAnimation)) {
        SetRemove();
        return;
    }
    // The skeleton keeps the handler, which may run after the buff is gone, so it holds only a
    // weak pointer. It is registered before the animation starts so that the end cannot be missed.
    std::weak_ptr<BuffBase> self = weak_from_this();
    skeleton->registerSpineEventHandler(
        [self](const native::SpineEvent& event) {
            auto buff = self.lock();
            if (buff && event.animation == kBreakAnimation) {
                buff->SetRemove();
            }
        },
        engine::AnimationEventKind::Complete);
    skeleton->PlayAni(kBreakAnimation, false);
    if (attacker && !attacker->IsDead()) {
        attacker->ChangeHp(-m_iMaxArmor, true, nullptr);
    }
}
