// A taunt for an outnumbered caster: when fewer buffable living units of its side than of the
// other side stand in its view, every such enemy takes the record's first buff group bound to
// the caster (a taunt makes the caster its enemy), and the caster takes its own buffs.
#pragma once

#include "app/actor/skill/SkillBase.h"

class Taunt : public SkillBase {
public:
    /// Depth of the cast effect on the caster.
    static constexpr int kEffectZOrder = 1;
    static constexpr int kSound = 204;

    using SkillBase::SkillBase;

    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;

private:
    void _Taunt();
};
