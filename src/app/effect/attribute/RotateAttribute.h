// Turns the effect about itself: by an angle, to an angle, to a random whole angle at once, or
// for ever. A turn with an end but no speed never gets there and never ends.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class RotateAttribute : public AttributeBase {
public:
    enum class RotateType { Relative = 0, Absolute = 1, Random = 2, Forever = 3 };

    RotateAttribute(EffectBase* effect, double timeNext, std::optional<double> rotateType,
                    std::optional<double> angle, std::optional<double> speed);
    void Active() override;
    void Update(float dt) override;

protected:
    RotateType m_rotateType;
    double m_angle;
    double m_speed;
    double m_startRotation = 0;
    double m_end = 0;
    int m_direction = 1;
    double m_turned = 0;
};
