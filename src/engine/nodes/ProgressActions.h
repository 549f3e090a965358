// Actions that move a ProgressTimer's percentage over time (cooldown covers, bars filling).
#pragma once

#include "engine/action/Action.h"

namespace engine {

/// From one percentage to another; on a node that is not a ProgressTimer it does nothing.
class ProgressFromTo : public ActionInterval {
public:
    ProgressFromTo(float duration, float fromPercent, float toPercent)
        : ActionInterval(duration), m_from(fromPercent), m_to(toPercent) {}
    static Ptr<ProgressFromTo> create(float duration, float fromPercent, float toPercent) {
        return make<ProgressFromTo>(duration, fromPercent, toPercent);
    }
    void update(float t) override;

protected:
    float m_from;
    float m_to;
};

/// From the percentage the timer shows when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    ProgressTo(float duration, float toPercent) : ProgressFromTo(duration, 0.f, toPercent) {}
    static Ptr<ProgressTo> create(float duration, float toPercent) {
        return make<ProgressTo>(duration, toPercent);
    }
    void startWithTarget(Node* target) override;
};

}  // namespace engine
