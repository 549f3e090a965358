// A passive that works whenever its cool-down is over, while it is active: at the first update
// after it starts (a skill starts ready), then once per cool-down (which the unit's cool-down
// change lengthens or shortens).
#pragma once

#include "app/actor/skill/SkillBase.h"

class CDPassive : public SkillBase {
public:
    using SkillBase::SkillBase;

    void Active() override { m_bActive = true; }
    void Inactive() override { m_bActive = false; }
    void Update(float dt) override;
    /// The work of each cool-down; nothing here.
    virtual void OnWork() {}
    bool IsActive() const { return m_bActive; }

private:
    bool m_bActive = false;
};
