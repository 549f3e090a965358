// The ice mage's normal attack; the senior mage's every third shot is an ice bolt.
#pragma once

#include "app/actor/skill/normal/MageNormalSkill.h"

class IceNormalSkill : public MageNormalSkill {
public:
    static constexpr int kSeniorId = 1021;
    static constexpr int SeniorTrack = 67;

    IceNormalSkill(ActorBase* owner, int id, SkillInfo record)
        : MageNormalSkill(owner, id, std::move(record), kSeniorId, SeniorTrack) {}
};
