// A rain of fifteen strikes on the area around the skill point, a tenth of a second apart, the
// first exactly on the point; the strikes come from the other side when the point lies left of
// the caster. It leaves no field and takes the record's ratio as it stands.
#pragma once

#include "app/actor/skill/AreaSkill.h"

class OriginalFury : public AreaSkill {
public:
    static constexpr int kStrikes = 15;
    /// Seconds between two strikes.
    static constexpr double kStrikeGap = 0.1;

    using AreaSkill::AreaSkill;

    bool Execute(std::function<void()> endCallback = {}) override;
};
