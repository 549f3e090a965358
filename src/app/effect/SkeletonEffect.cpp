/*
 * Makes a skeletal node the effect's content and measures the effect by it, or by the base class
 * if there is no node.
 */
#include "app/effect/SkeletonEffect.h"

#include "native/SkeletonUnit.h"

SkeletonEffect::SkeletonEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                               const EffectInfo& entry)
    : EffectBase(ownerTag, targetTag, entry) {
    m_pContentNode = native::SkeletonUnit::create(entry.file);
    if (m_pContentNode) {
        addChild(m_pContentNode, 1);
    }
    AddMembers(entry.members);
}

native::SkeletonUnit* SkeletonEffect::GetSkeleton() const {
    return static_cast<native::SkeletonUnit*>(m_pContentNode.get());
}

engine::Size SkeletonEffect::GetContentSize() const {
    return m_pContentNode ? GetSkeleton()->GetContentSize() : EffectBase::GetContentSize();
}

engine::Rect SkeletonEffect::GetBoundingBox() const {
    if (!m_pContentNode) {
        return EffectBase::GetBoundingBox();
    }
    // The drawing extent is in the skeleton's own coordinates; the transform applies its position,
    // scale and rotation to give a box in the effect's space.
    return m_pContentNode->getNodeToParentTransform().applyRect(GetSkeleton()->getDrawingExtent());
}
