/*
 * Shows a speech bubble on the effect after a delay or on a tap. Active arms one of the two,
 * StartTalking builds the bubble and queues its animation, and ClickAnimEnd, called late in that
 * animation, goes back to the default animation and ends the attribute. m_bTalking is set between
 * the last two, so a tap in that time does nothing. The callbacks hold weak pointers because the
 * attribute may be gone before they run.
 */
#include "app/effect/attribute/TalkAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "native/SkeletonUnit.h"

#include <algorithm>

namespace {

constexpr const char* kBubbleImage = "UI/common/duihuakuang.png";
const engine::Rect kBubbleCentre{75, 40, 10, 10};

}  // namespace

TalkAttribute::TalkAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Talk, effect, timeNext),
      m_touchAnim(entry.Text("touchAnim")),
      m_defAnim(entry.Text("defAnim")),
      m_word(entry.Text("word").value_or("")),
      m_facing(entry.IsTrue("isLeft") ? -1 : 1),
      m_time(entry.Number("time")),
      m_bAutoOver(entry.IsTrue("autoOver")),
      m_bClickOver(entry.IsTrue("clickOver")) {}

void TalkAttribute::Active() {
    AttributeBase::Active();
    std::weak_ptr<AttributeBase> weak = weak_from_this();
    // Any given time, 0 included, replaces the tap: no listener is added then.
    if (m_time) {
        m_pEffect->scheduleOnce(
            [weak] {
                if (auto attribute = std::static_pointer_cast<TalkAttribute>(weak.lock())) {
                    attribute->StartTalking();
                }
            },
            float(std::max(*m_time, 0.0)));
    } else {
        AddTouch();
    }
    // The attribute is then over before a word is shown, though the delay or tap set up above can
    // still open the bubble.
    if (m_bAutoOver) {
        SetOver();
    }
}

void TalkAttribute::AddTouch() {
    std::weak_ptr<AttributeBase> weak = weak_from_this();
    effectattr::AddTapListener(
        *m_pEffect, true, [weak] { return !weak.expired(); },
        [weak] {
            if (auto attribute = std::static_pointer_cast<TalkAttribute>(weak.lock())) {
                attribute->StartTalking();
            }
        });
}

// Null before the first talk and again once the bubble is gone, since only a weak pointer is kept.
engine::Node* TalkAttribute::GetBubble() const {
    return m_bubble.lock().get();
}

void TalkAttribute::StartTalking() {
    if (m_bTalking) {
        return;
    }
    m_bTalking = true;
    if (m_bClickOver) {
        SetOver();
    }
    native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect);
    if (skeleton && m_touchAnim) {
        skeleton->PlayAni(*m_touchAnim, true, false);
    }
    auto label = td::CreateLabel(g_LM().getBy(m_word), engine::Color3B{0, 0, 0}, 14, std::nullopt,
                                 1, engine::Size(140, 0));
    // The bubble grows with the wrapped text: a label 70 high gives 120, one 20 high is raised to
    // 90, and 500 is the limit.
    const float height = std::clamp(50 + label->getContentSize().height, 90.f, 500.f);
    auto bubble = engine::Scale9Sprite::create(kBubbleImage, kBubbleCentre);
    bubble->setContentSize(engine::Size(kBubbleWidth, height));
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setScaleX(float(m_facing));  // the bubble's mirror undone: the text reads on
    label->setVisible(false);
    // Flipped, the label runs towards smaller x, so starting at 150 its 140 units cover the same
    // 10 to 150. Upwards it is centred above the lowest 30: a height of 120 gives 75.
    label->setPosition(m_facing > 0 ? 10.f : 150.f, 30 + (height - 30) / 2);
    bubble->addChild(label);
    bubble->setAnchorPoint(engine::Vec2(0, 0));
    bubble->setPosition(0, m_pEffect->GetContentSize().height);
    bubble->setOpacity(0);
    bubble->setScale(0.01f);
    bubble->setCascadeOpacityEnabled(true);
    m_pEffect->addChild(bubble, 10);
    m_bubble = bubble;

    std::weak_ptr<AttributeBase> weak = weak_from_this();
    engine::Label* text = label.get();  // a child of the bubble, which runs these steps
    const float f = float(m_facing);
    // The facing goes into the x scale, so -2.5 mirrors the bubble. It overshoots to 2.7 before
    // settling, and the text appears only then.
    bubble->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.1f, 2.7f * f, 2.7f),
                              engine::FadeIn::create(0.1f)),
        engine::ScaleTo::create(0.05f, 2.5f * f, 2.5f),
        engine::CallFunc::create([text] { text->setVisible(true); }),
        engine::DelayTime::create(kTextTime),
        engine::CallFunc::create([text] { text->removeFromParent(); }),
        engine::FadeOut::create(0.5f), engine::CallFunc::create([weak] {
            if (auto attribute = std::static_pointer_cast<TalkAttribute>(weak.lock())) {
                attribute->ClickAnimEnd();
            }
        }),
        engine::RemoveSelf::create()));
}

void TalkAttribute::ClickAnimEnd() {
    // From here StartTalking can open a new bubble.
    m_bTalking = false;
    native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect);
    if (skeleton && m_defAnim) {
        skeleton->PlayAni(*m_defAnim, true, false);
    }
    // May come after autoOver or clickOver has already ended the attribute, so SetOver has to bear
    // a second call.
    SetOver();
}
