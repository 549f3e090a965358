// The fire mage's normal attack; the senior mage's every third shot is a fire bolt that
// pushes a movable target back.
#pragma once

#include "app/actor/skill/normal/MageNormalSkill.h"

class FireNormalSkill : public MageNormalSkill {
public:
    static constexpr int kSeniorId = 1020;
    static constexpr int SeniorTrack = 68;
    static constexpr double HitbackDis = 100;

    FireNormalSkill(ActorBase* owner, int id, SkillInfo record)
        : MageNormalSkill(owner, id, std::move(record), kSeniorId, SeniorTrack) {}

    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
};
