/*
 * Computes one point on activation, from the given position with an optional random spread or from
 * the target, moves the effect there and is over at once.
 */
#include "app/effect/attribute/PlaceAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/PackedCell.h"

PlaceAttribute::PlaceAttribute(EffectBase* effect, double timeNext, std::optional<double> placeType,
                               std::optional<engine::Vec2> pos, std::optional<engine::Vec2> range)
    : AttributeBase(td::AttributeType::Place, effect, timeNext), m_pos(pos), m_range(range) {
    // Only 0 and 2 select Relative and Actor; a missing type or another number means Absolute.
    const int type = td::WholeNumber(placeType).value_or(1);
    m_placeType = type == 0   ? PlaceType::Relative
                  : type == 2 ? PlaceType::Actor
                              : PlaceType::Absolute;
    if (!m_pos && effect) {
        m_pos = effect->getPosition();
    }
}

void PlaceAttribute::Active() {
    AttributeBase::Active();
    engine::Vec2 point = m_pos.value_or(engine::Vec2());
    // For the Actor type neither the given point nor the range plays a part.
    if (m_placeType == PlaceType::Actor) {
        point = m_pEffect->UpdateTargetPos();
    } else if (m_range) {
        engine::Random& draw = effectattr::BattleRandom();
        // The range is cut to a whole number before the test, so 1.9 counts as 1 and that axis
        // gets no spread.
        if (int(m_range->x) > 1) {
            point.x += float(effectattr::Spread(draw, int(m_range->x)));
        }
        if (int(m_range->y) > 1) {
            point.y += float(effectattr::Spread(draw, int(m_range->y)));
        }
    }
    // The point is stored with its spread applied. For a Relative place it remains an offset, as
    // the effect's own position is added only in the call below.
    m_pos = point;
    m_pEffect->setPosition(m_placeType == PlaceType::Relative ? point + m_pEffect->getPosition()
                                                              : point);
    SetOver();
}
