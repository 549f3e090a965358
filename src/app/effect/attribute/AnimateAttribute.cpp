#include "app/effect/attribute/AnimateAttribute.h"

AnimateAttribute::AnimateAttribute(EffectBase* effect, double timeNext,
                                   std::optional<std::string> animation, bool loop, bool random,
                                   std::optional<double> cnt, std::optional<double> frames)
    : AttributeBase(td::AttributeType::Animate, effect, timeNext),
      m_animation(std::move(animation)),
      m_loop(loop),
      m_random(random),
      m_cnt(cnt),
      m_frames(frames) {}

void AnimateAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
