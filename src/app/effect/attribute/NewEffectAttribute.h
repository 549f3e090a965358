// Creates further effects at the effect's place, with its owner, target, skill and snapshot.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class NewEffectAttribute : public AttributeBase {
public:
    NewEffectAttribute(EffectBase* effect, double timeNext, std::optional<double> newID,
                       bool inherit, std::optional<double> zorder, std::optional<double> count);
    void Update(float dt) override;

protected:
    std::optional<double> m_newID;
    bool m_inherit;
    std::optional<double> m_zorder;
    std::optional<double> m_count;
};
