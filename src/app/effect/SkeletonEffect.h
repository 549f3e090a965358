// An effect that shows a skeletal animation (the native skeletal node made from the entry's
// file); its animations are played by the animation attributes.
#pragma once

#include "app/effect/EffectBase.h"

namespace native {
class SkeletonUnit;
}

class SkeletonEffect : public EffectBase {
public:
    SkeletonEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                   const EffectInfo& entry);

    native::SkeletonUnit* GetSkeleton() const;
    engine::Size GetContentSize() const override;
    engine::Rect GetBoundingBox() const override;
};
