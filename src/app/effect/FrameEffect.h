// An effect that shows a frame animation: the sheet file + ".plist" is loaded into the frame
// cache and the sprite starts on its frame file + "0001.png" (the Animate attribute runs the
// frames).
#pragma once

#include "app/effect/EffectBase.h"

class FrameEffect : public EffectBase {
public:
    FrameEffect(std::optional<int> ownerTag, std::optional<int> targetTag, const EffectInfo& entry);

    engine::Size GetContentSize() const override;
    engine::Rect GetBoundingBox() const override;
};
