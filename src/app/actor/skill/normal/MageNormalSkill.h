// What the fire and ice mages' normal attacks share: the first animation without a sound at the
// cast, and a shot on every "shoot" event, of which every third is the special shot when the
// skill is the senior one.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"

class MageNormalSkill : public NormalSkill {
public:
    /// `seniorId`: the skill id whose every third shot is `seniorTrack`.
    MageNormalSkill(ActorBase* owner, int id, SkillInfo record, int seniorId, int seniorTrack);

    bool Execute(std::function<void()> endCallback = {}) override;
    void Shoot() override;

protected:
    int m_executeCount = 0;
    bool m_isSenior;
    int m_seniorTrack;
};
