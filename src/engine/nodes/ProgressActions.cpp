/*
 * Both actions cast their target to ProgressTimer; update() interpolates linearly, so 20 to 80 at
 * t = 0.25 gives 35, and ProgressTo rereads its start on each startWithTarget.
 */
#include "engine/nodes/ProgressActions.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        timer->setPercentage(m_from + (m_to - m_from) * t);
    }
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        m_from = timer->getPercentage();
    }
}

}  // namespace engine
