/*
 * Runs the cool-down only while active, so an inactive passive's clock stands still.
 */
#include "app/actor/skill/passive/CDPassive.h"

#include "app/actor/Actor.h"

void CDPassive::Update(float dt) {
    if (!m_bActive) {
        return;
    }
    SkillBase::Update(dt);
    if (IsCDOver()) {
        OnWork();
        m_fStartTime = 0;
    }
}
