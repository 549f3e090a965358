// Creates further effects where its effect stands, with the same owner, target, skill and the
// owner's numbers of the moment the first effect of the chain was made: on the map when its
// effect is on the map, else on the target actor (on the map when the target has gone).
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class NewEffectAttribute : public AttributeBase {
public:
    NewEffectAttribute(EffectBase* effect, double timeNext, std::optional<double> newID,
                       bool inherit, std::optional<double> zorder, std::optional<double> count);
    void Active() override;

protected:
    void Spawn();

    std::optional<int> m_newID;
    std::optional<int> m_zorder;  ///< the z-order offset from the effect (with `inherit` only)
    int m_count;
};
