// The skill table's own record of a skill's id, which some casts read instead of the copy the
// skill was made from (a unit's skill level may have changed that copy).
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/info/SkillInfoManager.h"

/// The table's record of the skill's id; the skill's own copy when the table has none.
inline SkillInfo TableRecordOf(const SkillBase& skill) {
    std::optional<SkillInfo> record = SkillInfoManager::GetInstance()->GetInfo(skill.GetID());
    return record ? *record : skill.GetData();
}
