// A beam from a bone of the owner to a bone of the target: the effect stands on the owner's
// bone, turned towards the target's, and a skeletal effect is stretched to span them. It
// reports over at once and links on every step.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>
#include <string>

class LinkAttribute : public AttributeBase {
public:
    LinkAttribute(EffectBase* effect, double timeNext, std::optional<std::string> baseBone,
                  std::optional<std::string> targetBone, std::optional<double> offset);
    void Active() override;
    void Update(float dt) override;

protected:
    void Link();

    std::string m_baseBone;
    std::string m_targetBone;
    double m_offset;
    engine::Vec2 m_basePos;
    engine::Vec2 m_targetPos;
};
