/*
 * Shows one image as the effect's content and answers size and box queries from it, or from the
 * base class when there is no image node.
 */
#include "app/effect/ImageEffect.h"

#include "engine/nodes/Sprite.h"

ImageEffect::ImageEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                         const EffectInfo& entry)
    : EffectBase(ownerTag, targetTag, entry) {
    m_pContentNode = engine::Sprite::create(entry.file + ".png");
    if (m_pContentNode) {
        // The anchor decides which point of the image sits on the effect's origin; without one the
        // sprite keeps its default.
        if (entry.anchor) {
            m_pContentNode->setAnchorPoint(*entry.anchor);
        }
        addChild(m_pContentNode, 1);
    }
    AddMembers(entry.members);
}

engine::Size ImageEffect::GetContentSize() const {
    return m_pContentNode ? m_pContentNode->getContentSize() : EffectBase::GetContentSize();
}

engine::Rect ImageEffect::GetBoundingBox() const {
    return m_pContentNode ? m_pContentNode->getBoundingBox() : EffectBase::GetBoundingBox();
}
