// Fades the effect's content from one opacity to another over a time, as an action on the
// content node; it is over when the fade is done (at once without content).
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class FadeAttribute : public AttributeBase {
public:
    FadeAttribute(EffectBase* effect, double timeNext, std::optional<double> time,
                  std::optional<double> fromOpacity, std::optional<double> toOpacity);
    void Active() override;

protected:
    double m_time;
    double m_fromOpacity;
    double m_toOpacity;
};
