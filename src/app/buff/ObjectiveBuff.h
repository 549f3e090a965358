// Buffs bound to another actor by its tag: the meat shield (direct hits on the holder go to the
// bound actor) and the taunt (the holder's enemy is the bound actor). A bound buff ends at the
// first update that finds its bound actor dead or gone.
#pragma once

#include "app/buff/BuffBase.h"

#include <optional>

class ObjectiveBuff : public BuffBase {
public:
    ObjectiveBuff(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc,
                  std::optional<int> objectTag);

    void Update(float dt) override;
    /// The bound actor while it is registered and alive, else null.
    ActorBase* GetObject() const override;

protected:
    std::optional<int> m_iObjectTag;
};

class TauntedBuff : public ObjectiveBuff {
public:
    using ObjectiveBuff::ObjectiveBuff;
    void OnEnter() override;
    /// Also drops an enemy of the holder's own side (the taunter after a charm).
    void OnExit() override;
};
