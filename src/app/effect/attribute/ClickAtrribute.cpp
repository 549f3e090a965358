/*
 * Turns touches into counted taps and plays the answer to each. A touch passes from the listener
 * to DidClick, through the optional pulse, and then either to the effect's click callback, which
 * plays the touch animation, or straight to ClickAnimEnd. m_bBusy spans that path: DidClick sets
 * it, ClickAnimEnd clears it, and taps in between are dropped. The attribute may be over while the
 * answer to its last tap is still playing.
 */
#include "app/effect/attribute/ClickAtrribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "engine/action/Actions.h"
#include "native/SkeletonUnit.h"

// By default one tap is allowed, and the pulse and the swallowing are on unless the entry says
// false.
ClickAtrribute::ClickAtrribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Click, effect, timeNext),
      m_click(int(entry.Number("click").value_or(1))),
      m_touchAnim(entry.Text("touchAnim")),
      m_defAnim(entry.Text("defAnim")),
      m_bScaleAnim(!effectattr::IsFalse(entry, "scaleAnim")),
      m_bLoop(entry.IsTrue("isLoop")),
      m_bOverRemove(entry.IsTrue("overRemove")),
      m_bSwallow(!effectattr::IsFalse(entry, "isSwallow")) {}

bool ClickAtrribute::HasTouchAnimation() const {
    return m_touchAnim && effectattr::SkeletonOf(*m_pEffect);
}

void ClickAtrribute::Active() {
    AttributeBase::Active();
    AddTouch();
    // Being over does not stop the taps: the listener asks TapsRemain, which looks only at the
    // counts.
    if (m_click == -1) {
        SetOver();  // the prop stays tappable for its whole life
    }
    if (HasTouchAnimation()) {
        AddClickCallback();
    }
}

void ClickAtrribute::AddTouch() {
    std::weak_ptr<AttributeBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<ClickAtrribute>(weak.lock()); };
    effectattr::AddTapListener(
        *m_pEffect, m_bSwallow,
        [self] {
            auto attribute = self();
            return attribute && attribute->TapsRemain();
        },
        [self] {
            // Asked again at the end of the touch, as another touch may have used the last tap
            // since this one began.
            if (auto attribute = self(); attribute && attribute->TapsRemain()) {
                attribute->DidClick();
            }
        });
}

void ClickAtrribute::AddClickCallback() {
    native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect);
    std::weak_ptr<AttributeBase> weak = weak_from_this();
    const std::string touch = *m_touchAnim;
    // A run played once is over when it completes.
    skeleton->addSpineEventHandler(
        [weak, touch](const native::SpineEvent& event) {
            auto attribute = std::static_pointer_cast<ClickAtrribute>(weak.lock());
            // With m_bLoop the touch animation keeps repeating after a tap, and its completions
            // arrive here while no tap is in progress; those are ignored.
            if (attribute && attribute->m_bBusy && event.animation == touch) {
                attribute->ClickAnimEnd();
            }
        },
        engine::AnimationEventKind::Complete);
    m_pEffect->SetClickCallback([skeleton, touch] { skeleton->PlayAni(touch, false, false); });
}

void ClickAtrribute::DidClick() {
    if (m_bBusy) {
        return;
    }
    m_bBusy = true;
    ++m_clicked;
    if (m_click == -1 || m_clicked <= m_click) {
        std::weak_ptr<AttributeBase> weak = weak_from_this();
        auto tapStep = [weak] {
            auto attribute = std::static_pointer_cast<ClickAtrribute>(weak.lock());
            if (!attribute) {
                return;
            }
            // The same test decided in Active whether the click callback was set, so OnClicked
            // finds the one that plays the touch animation.
            if (attribute->HasTouchAnimation()) {
                attribute->m_pEffect->OnClicked();
            } else {
                attribute->ClickAnimEnd();
            }
        };
        if (m_bScaleAnim) {
            // The pulse is relative to the scale read here and ends on it: a flipped prop with x
            // scale -1 goes to -1.1, -0.95 and back to -1.
            const float sx = m_pEffect->getScaleX(), sy = m_pEffect->getScaleY();
            m_pEffect->runAction(engine::Sequence::create(
                engine::ScaleTo::create(kPulseStep, sx * 1.1f, sy * 1.1f),
                engine::ScaleTo::create(kPulseStep, sx * 0.95f, sy * 0.95f),
                engine::ScaleTo::create(kPulseStep, sx, sy), engine::CallFunc::create(tapStep)));
        } else {
            tapStep();
        }
    }
    // With m_click 2 the second tap ends the attribute at once, without waiting for its pulse or
    // animation.
    if (m_click == -1 || m_clicked == m_click) {
        SetOver();
    }
}

void ClickAtrribute::ClickAnimEnd() {
    // Cleared before the early returns, or a prop without a skeleton would accept just one tap.
    m_bBusy = false;
    native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect);
    if (!skeleton || !m_touchAnim) {
        return;
    }
    // Without `isLoop` and `defAnim` nothing follows the touch animation.
    std::optional<std::string> next = m_bLoop ? m_touchAnim : m_defAnim;
    if (!next) {
        return;
    }
    // A frame later, since this can run inside the completion event. The name is copied, so the
    // timer does not need the attribute.
    skeleton->scheduleOnce([skeleton, name = *next] { skeleton->PlayAni(name, true, false); },
                           1 / 60.f);
}

void ClickAtrribute::Update(float dt) {
    AttributeBase::Update(dt);
    // m_bRemoved keeps the removal to one request, however many updates follow.
    if (m_bOver && m_bOverRemove && !m_bRemoved) {
        m_bRemoved = true;
        m_pEffect->SetRemove();
    }
}
