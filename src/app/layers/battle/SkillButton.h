// A hero skill's button in the HUD's skill slots, in the form the HUD needs of it: the skill's
// icon (with a weapon mark for a skill a weapon brings), a disable counter (each setEnable(false)
// needs its own setEnable(true)) and whether it can be used now. The cast, the aiming and the
// cool-down sweep come with the skill controls.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

class SkillButton : public engine::ui::Widget {
public:
    static constexpr float kSize = 72;

    static engine::Ptr<SkillButton> create(int skillId, bool weapon);
    SkillButton(int skillId, bool weapon);

    /// false adds one level of disabling, true takes one away (never below none).
    void setEnable(bool enable);
    /// Not disabled and the skill's cool-down is over.
    bool isEnable() const;
    bool IsDisabled() const { return m_iDisableCount > 0; }
    int GetDisableCount() const { return m_iDisableCount; }
    int GetSkillId() const { return m_iSkillId; }
    bool IsWeapon() const { return m_bWeapon; }

private:
    void _ShowState();

    int m_iSkillId = 0;
    bool m_bWeapon = false;
    int m_iDisableCount = 0;
    engine::Ptr<engine::Node> m_icon;
};
