// Tells the level's triggers the state of the pyramid's mummy ("out", "back") once, at its
// start; over once it has released the next one.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <string>

class SendPyraidStateAttribute : public AttributeBase {
public:
    SendPyraidStateAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;
    void Update(float dt) override;

protected:
    std::string m_state;
};
