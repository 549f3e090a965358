/*
 * Builds the effect's picture from a sprite sheet and reports that sprite's size and box, falling
 * back to the base class when no sprite was made.
 */
#include "app/effect/FrameEffect.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

FrameEffect::FrameEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                         const EffectInfo& entry)
    : EffectBase(ownerTag, targetTag, entry) {
    // The sheet goes in first because "#" asks for a cached frame: file "hit" loads "hit.plist",
    // then starts on "hit0001.png".
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(entry.file + ".plist");
    m_pContentNode = engine::Sprite::create("#" + entry.file + "0001.png");
    if (m_pContentNode) {
        addChild(m_pContentNode, 1);
    }
    AddMembers(entry.members);
}

engine::Size FrameEffect::GetContentSize() const {
    return m_pContentNode ? m_pContentNode->getContentSize() : EffectBase::GetContentSize();
}

engine::Rect FrameEffect::GetBoundingBox() const {
    return m_pContentNode ? m_pContentNode->getBoundingBox() : EffectBase::GetBoundingBox();
}
