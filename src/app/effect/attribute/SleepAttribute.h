// Sleeps until something outside wakes it (the trigger of a map skill hitting a map prop); it
// is over on the step after it is woken.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

class SleepAttribute : public AttributeBase {
public:
    SleepAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Update(float dt) override;

    void WakeUp() { m_bSleep = false; }
    bool IsSleep() const { return m_bSleep; }

protected:
    bool m_bSleep = true;
};
