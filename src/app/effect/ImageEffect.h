// An effect that shows one image: the file with ".png", or with a leading "#" a frame of a sheet
// that is already loaded. A missing image shows the engine's placeholder.
#pragma once

#include "app/effect/EffectBase.h"

class ImageEffect : public EffectBase {
public:
    ImageEffect(std::optional<int> ownerTag, std::optional<int> targetTag, const EffectInfo& entry);

    engine::Size GetContentSize() const override;
    engine::Rect GetBoundingBox() const override;
};
