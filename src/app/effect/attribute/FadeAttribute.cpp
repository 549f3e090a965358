/*
 * Sets the starting opacity on activation and leaves the rest to an action sequence on the content
 * node, whose last step reports the end.
 */
#include "app/effect/attribute/FadeAttribute.h"

#include "app/effect/EffectBase.h"
#include "engine/action/Actions.h"

#include <algorithm>

namespace {

// The value is clamped before the cast because a double outside the range of uint8_t has no
// defined conversion: 300 becomes 255 and -5 becomes 0.
uint8_t Opacity(double value) {
    return uint8_t(std::clamp(value, 0.0, 255.0));
}

}  // namespace

FadeAttribute::FadeAttribute(EffectBase* effect, double timeNext, std::optional<double> time,
                             std::optional<double> fromOpacity, std::optional<double> toOpacity)
    : AttributeBase(td::AttributeType::Fade, effect, timeNext),
      m_time(time.value_or(0)),
      m_fromOpacity(fromOpacity.value_or(255)),
      m_toOpacity(toOpacity.value_or(255)) {}

void FadeAttribute::Active() {
    AttributeBase::Active();
    engine::Node* content = m_pEffect->GetContentNode();
    if (!content) {
        SetOver();
        return;
    }
    content->setOpacity(Opacity(m_fromOpacity));
    // The end reaches the attribute weakly: one dropped with its effect's chain is simply gone.
    std::weak_ptr<AttributeBase> self = weak_from_this();
    // A negative time runs as 0. The callback must stay last in the sequence, or the attribute
    // would report over before the fade is done.
    content->runAction(engine::Sequence::create(
        engine::FadeTo::create(float(std::max(m_time, 0.0)), Opacity(m_toOpacity)),
        engine::CallFunc::create([self] {
            if (auto attribute = self.lock()) {
                attribute->SetOver();
            }
        })));
}
