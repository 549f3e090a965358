/*
 * Borrows the playback of AnimateAttribute for a second effect, which is looked up when the
 * attribute starts and not when it is built, so it has to be live by then.
 */
#include "app/effect/attribute/AnimateOtherAttribute.h"

#include "app/effect/EffectManager.h"
#include "app/utils/PackedCell.h"
#include "native/SkeletonUnit.h"

AnimateOtherAttribute::AnimateOtherAttribute(EffectBase* effect, double timeNext,
                                             const AttributeInfo& entry)
    : AnimateAttribute(td::AttributeType::Animate, effect, timeNext, entry.Text("animation"),
                       entry.IsTrue("loop"), entry.IsTrue("random"), entry.Number("cnt"),
                       std::nullopt) {
    if (std::optional<int> id = td::WholeNumber(entry.Number("effectId"))) {
        m_effectId = *id;
    }
}

void AnimateOtherAttribute::Active() {
    AttributeBase::Active();
    EffectBase* other =
        m_effectId ? EffectManager::GetInstance()->GetEffectById(*m_effectId) : nullptr;
    // Content that is not a skeleton casts to null and is treated like an absent effect.
    auto* skeleton = other ? dynamic_cast<native::SkeletonUnit*>(other->GetContentNode()) : nullptr;
    if (!skeleton) {
        SetOver();  // nobody to play on
        return;
    }
    // The other effect is also the pause node, so random pauses are timed on the effect that shows
    // the skeleton.
    PlayOn(*skeleton, *other);
}
