// Makes the effect tappable, with a pulse and a touch animation.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

class ClickAtrribute : public AttributeBase {
public:
    ClickAtrribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Update(float dt) override;

protected:
    AttributeInfo m_entry;  ///< the whole entry: the class reads its keys itself
};
