// Shows or hides the effect (a group effect: its members) at once. Its end always releases
// the next attribute at once, whatever its timeNext.
#pragma once

#include "app/effect/AttributeBase.h"

class VisibleAttribute : public AttributeBase {
public:
    VisibleAttribute(EffectBase* effect, double timeNext, bool visible);
    void Active() override;
    void SetOver() override;

protected:
    bool m_visible;
};
