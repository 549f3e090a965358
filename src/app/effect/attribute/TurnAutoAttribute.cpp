/*
 * Active starts two independent triggers: a repeating delay on the content node that calls Turn,
 * and a listener for started animations that calls OnAnimationStart. They work together through
 * the sign of the content's x scale and the sign of m_step: a step is taken only while the two
 * agree. Neither callback tests m_bOver, only m_isRemove.
 */
#include "app/effect/attribute/TurnAutoAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "engine/action/Actions.h"
#include "native/SkeletonUnit.h"

#include <cmath>

TurnAutoAttribute::TurnAutoAttribute(EffectBase* effect, double timeNext,
                                     const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::TurnAuto, effect, timeNext),
      m_minTime(int(entry.Number("minTime").value_or(5))),
      m_maxTime(int(entry.Number("maxTime").value_or(10))),
      m_moveAnim(entry.Text("moveAnim")),
      m_xOffset(entry.Number("xOffset").value_or(10)),
      m_speed(entry.Number("speed").value_or(200)) {}

void TurnAutoAttribute::Active() {
    AttributeBase::Active();
    engine::Random& draw = effectattr::CosmeticRandom();
    m_facing = 1;
    m_step = m_xOffset;
    // An even draw decides the first side. Facing and step change sign together, so the first step
    // can go the way the prop faces.
    if (draw.nextInt(1, 2) == 1) {
        m_facing = -m_facing;
        m_step = -m_step;
    }
    engine::Node* content = m_pEffect->GetContentNode();
    if (!content) {
        return;
    }
    content->setScaleX(float(m_facing));
    m_interval = draw.nextInt(m_minTime, m_maxTime);
    // The callbacks hold a weak reference, so the endless action and the listener do not keep the
    // attribute alive.
    std::weak_ptr<AttributeBase> self = weak_from_this();
    content->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(float(m_interval)), engine::CallFunc::create([self] {
            if (auto attribute = std::static_pointer_cast<TurnAutoAttribute>(self.lock())) {
                attribute->Turn();
            }
        }))));
    if (!m_moveAnim) {
        return;
    }
    if (native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect)) {
        skeleton->registerSpineEventHandler(
            [self](const native::SpineEvent& event) {
                if (auto attribute = std::static_pointer_cast<TurnAutoAttribute>(self.lock())) {
                    attribute->OnAnimationStart(event.animation);
                }
            },
            engine::AnimationEventKind::Start);
    }
}

void TurnAutoAttribute::Turn() {
    engine::Node* content = m_pEffect->GetContentNode();
    if (m_isRemove || !content) {
        return;
    }
    // Only the facing flips here; m_step already changed sign when the last step was taken, so the
    // two agree again.
    m_facing = -m_facing;
    content->setScaleX(float(m_facing));
    content->stopActionByTag(ACTIONTAG);
}

void TurnAutoAttribute::OnAnimationStart(const std::string& animation) {
    engine::Node* content = m_pEffect->GetContentNode();
    if (m_isRemove || !content || animation != *m_moveAnim) {
        return;
    }
    // One step per facing period, the way the prop faces; the next points back.
    if (m_step * content->getScaleX() <= 0) {
        // With scale 1 and m_step 10 the prop moves by 10 and m_step becomes -10; further starts
        // give a negative product and are ignored until a turn sets the scale to -1.
        return;
    }
    content->stopActionByTag(ACTIONTAG);
    // The duration has to be positive for steps to the left too: 10 units at speed 200 take 0.05
    // s.
    auto step = engine::MoveBy::create(float(std::fabs(m_step / m_speed)),
                                       engine::Vec2(float(m_step), 0));
    step->setTag(ACTIONTAG);
    content->runAction(step);
    m_step = -m_step;
}

void TurnAutoAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver && m_bExecuteNextAttribute) {
        SetOver();
    }
}
