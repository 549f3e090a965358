#include "app/effect/attribute/DelayAttribute.h"

#include "app/effect/attribute/AttributeSupport.h"

#include <cmath>

DelayAttribute::DelayAttribute(EffectBase* effect, double timeNext,
                               std::optional<std::pair<double, double>> range)
    : AttributeBase(td::AttributeType::Delay, effect, timeNext) {
    if (!range) {
        return;
    }
    const auto [min, max] = *range;
    // Whole seconds above 1, hundredths up to 1; a span with nothing to draw waits its least.
    if (max > 1) {
        const int span = int(max - min);
        m_fNextAttributeTime =
            span >= 1 ? min + effectattr::BattleRandom().nextInt(1, span) : min;
    } else if (max > 0) {
        const int span = int(std::round((max - min) * 100));
        m_fNextAttributeTime =
            span >= 1 ? min + effectattr::BattleRandom().nextInt(1, span) / 100.0 : min;
    }
}

std::optional<std::pair<double, double>> DelayAttribute::RangeOf(const AttributeInfo& info) {
    const engine::Value& range = info.Get("range");
    if (!range.get("min").isNumber() || !range.get("max").isNumber()) {
        return std::nullopt;
    }
    return std::pair(range.get("min").asNumber(), range.get("max").asNumber());
}

void DelayAttribute::Update(float dt) {
    if (!m_bActive || m_bOver || m_fNextAttributeTime <= 0) {
        return;
    }
    // The test comes before the count: the release follows the step that reached the wait.
    if (m_fNextAttributeStartTime >= m_fNextAttributeTime) {
        m_bExecuteNextAttribute = true;
        SetOver();
    } else {
        m_fNextAttributeStartTime += dt;
    }
}
