// Stretches the effect between a bone of its owner and a bone of its target.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>

class LinkAttribute : public AttributeBase {
public:
    LinkAttribute(EffectBase* effect, double timeNext, std::optional<std::string> baseBone,
                  std::optional<std::string> targetBone, std::optional<double> offset);
    void Update(float dt) override;

protected:
    std::optional<std::string> m_baseBone;
    std::optional<std::string> m_targetBone;
    std::optional<double> m_offset;
};
