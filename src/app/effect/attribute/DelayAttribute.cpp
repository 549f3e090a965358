#include "app/effect/attribute/DelayAttribute.h"

DelayAttribute::DelayAttribute(EffectBase* effect, double timeNext,
                               std::optional<std::pair<double, double>> range)
    : AttributeBase(td::AttributeType::Delay, effect, timeNext), m_range(range) {}

std::optional<std::pair<double, double>> DelayAttribute::RangeOf(const AttributeInfo& info) {
    const engine::Value& range = info.Get("range");
    if (!range.get("min").isNumber() || !range.get("max").isNumber()) {
        return std::nullopt;
    }
    return std::pair(range.get("min").asNumber(), range.get("max").asNumber());
}

void DelayAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
