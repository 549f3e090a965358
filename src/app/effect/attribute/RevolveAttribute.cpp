/*
 * Moves an effect round a centre by changing an angle. Active fixes the centre, radius, start
 * angle and signed arc once; Update adds to the angle turned and places the effect afresh from
 * those values, so a centre actor that moves later is not followed. Bounded turns end when the arc
 * is used up, while the endless kind is marked over at its start and yet keeps moving.
 */
#include "app/effect/attribute/RevolveAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/PackedCell.h"

#include <cmath>
#include <numbers>

namespace {

double PolarAngle(const engine::Vec2& centre, const engine::Vec2& point) {
    // atan2 gives -180 to 180, and the 360 added below makes it positive: a point with the
    // centre's x and a smaller y gives -90, then 270.
    const double a = std::atan2(point.y - centre.y, point.x - centre.x) * 180 / std::numbers::pi;
    return std::fmod(360 + a, 360);
}

}  // namespace

RevolveAttribute::RevolveAttribute(EffectBase* effect, double timeNext,
                                   std::optional<double> revolveType, std::optional<double> speed,
                                   std::optional<double> angle, std::optional<engine::Vec2> pos,
                                   bool rotate)
    : AttributeBase(td::AttributeType::Revolve, effect, timeNext),
      m_pos(pos),
      m_speed(speed.value_or(0)),
      m_angle(angle.value_or(0)),
      m_rotate(rotate) {
    const int type = td::WholeNumber(revolveType).value_or(0);
    m_revolveType = type == 1   ? td::RevolveType::Absolute
                    : type == 2 ? td::RevolveType::Forever
                                : td::RevolveType::Relative;
}

void RevolveAttribute::Active() {
    AttributeBase::Active();
    const engine::Vec2 pos = m_pEffect->getPosition();
    ActorBase* actor = m_pEffect->GetSelfActor();
    if (!actor) {
        actor = m_pEffect->GetTargetActor();
    }
    if (m_pos) {
        m_centre = *m_pos;
    } else if (actor) {
        std::optional<std::string> bone = m_pEffect->GetBindingBone();
        m_centre = bone ? effectattr::BonePoint(*actor, *bone) : actor->getPosition();
    } else {
        // With the centre on the effect itself the radius is 0, so turning leaves it where it
        // stands.
        m_centre = pos;
    }
    m_radius = pos.distance(m_centre);
    m_startAngle = PolarAngle(m_centre, pos);
    switch (m_revolveType) {
        case td::RevolveType::Relative:
            m_arc = m_angle;
            break;
        case td::RevolveType::Absolute:
            m_arc = m_angle - m_startAngle;  // not wrapped: from 350 to 10 is 340 clockwise
            break;
        case td::RevolveType::Forever:
            m_arc = m_angle;
            SetOver();  // it goes on revolving on every step
            break;
    }
    // The arc supplies the sign and the speed the pace: a relative -90 at speed 45 takes two
    // seconds clockwise. An endless turn uses its angle for the direction alone.
    m_direction = m_arc >= 0 ? 1 : -1;
}

void RevolveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    const bool forever = m_revolveType == td::RevolveType::Forever;
    if (!m_bActive || (m_bOver && !forever)) {
        return;
    }
    m_turned += m_direction * m_speed * dt;
    // Held at the arc's end; without a speed that end never comes.
    if (!forever && std::fabs(m_turned) >= std::fabs(m_arc)) {
        // Set to the very value of the arc, so that the equality test at the end of the step holds
        // despite floating point.
        m_turned = m_arc;
    }
    const double a = (m_startAngle + m_turned) * std::numbers::pi / 180;
    const engine::Vec2 from = m_pEffect->getPosition();
    const engine::Vec2 to =
        m_centre + engine::Vec2(float(m_radius * std::cos(a)), float(m_radius * std::sin(a)));
    m_pEffect->setPosition(to);
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, from, to);
    }
    if (!forever && m_turned == m_arc) {
        SetOver();
    }
}
