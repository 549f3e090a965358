#include "app/effect/attribute/LinkAttribute.h"

LinkAttribute::LinkAttribute(EffectBase* effect, double timeNext,
                             std::optional<std::string> baseBone,
                             std::optional<std::string> targetBone, std::optional<double> offset)
    : AttributeBase(td::AttributeType::Link, effect, timeNext),
      m_baseBone(std::move(baseBone)),
      m_targetBone(std::move(targetBone)),
      m_offset(offset) {}

void LinkAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
