// Hit points over time: one change at entry and one for each full second gathered before the
// buff expires; a percentage of the max HP or a number of points by type, negative hurting.
// The changes are indirect: shields, reflection and the linkage buffs leave them alone.
#pragma once

#include "app/buff/BuffBase.h"

class BloodBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void Update(float dt) override;

private:
    /// One change of the holder's hit points (none while it is dead).
    void ChangeHp();

    double m_fTimeInterval = 0;
};
