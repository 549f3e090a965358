/*
 * Blends the node's scale from the one it has at the start to an end scale. Active works out both
 * ends, and Update mixes them by the share of time passed, ending at the full time.
 */
#include "app/effect/attribute/ScaleAttribute.h"

#include "app/effect/EffectBase.h"

// Only an explicit 0 makes the type Relative; a missing one is Absolute. A missing y takes over x.
ScaleAttribute::ScaleAttribute(EffectBase* effect, double timeNext,
                               std::optional<double> scaleType, std::optional<double> time,
                               std::optional<double> x, std::optional<double> y)
    : AttributeBase(td::AttributeType::Scale, effect, timeNext),
      m_scaleType(scaleType && *scaleType == 0 ? ScaleType::Relative : ScaleType::Absolute),
      m_time(time.value_or(0)),
      m_x(x),
      m_y(y ? y : x) {}

void ScaleAttribute::Active() {
    AttributeBase::Active();
    m_begin = engine::Vec2(m_pEffect->getScaleX(), m_pEffect->getScaleY());
    if (m_scaleType == ScaleType::Relative) {
        m_end = engine::Vec2(float(m_x.value_or(1) * m_begin.x), float(m_y.value_or(1) * m_begin.y));
    } else {
        // A missing factor keeps the scale it had.
        m_end = engine::Vec2(m_x ? float(*m_x) : m_begin.x, m_y ? float(*m_y) : m_begin.y);
    }
}

void ScaleAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    m_elapsed += dt;
    bool done = m_elapsed >= m_time;
    if (done) {
        m_elapsed = m_time;
    }
    // A time of 0 or less skips the division and reaches the end scale on the first active step.
    const float ratio = m_time > 0 ? float(m_elapsed / m_time) : 1.f;
    const engine::Vec2 scale = m_begin + (m_end - m_begin) * ratio;
    m_pEffect->setScale(scale.x, scale.y);
    if (done) {
        SetOver();
    }
}
