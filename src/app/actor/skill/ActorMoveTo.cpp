/*
 * Interpolates linearly between the start and end points; at t 0.25 the target is a quarter of the
 * way along.
 */
#include "app/actor/skill/ActorMoveTo.h"

#include "app/actor/ActorBase.h"

void ActorMoveTo::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Read when the action starts, not when it is created.
    m_start = target->getPosition();
}

void ActorMoveTo::update(float t) {
    if (!m_target) {
        return;
    }
    engine::Vec2 point = m_start + (m_end - m_start) * t;
    if (auto* actor = dynamic_cast<ActorBase*>(m_target)) {
        actor->setPosition(point);
    } else {
        m_target->setPosition(point);
    }
}
