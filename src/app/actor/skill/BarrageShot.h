// A fanned volley: one projectile at each of several enemies in view, 0.2 s apart, each first
// flying out to a point of a fan ahead of the caster (rising with each shot) before it turns
// to its target.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <optional>

class BarrageShot : public SkillBase {
public:
    /// Length of the fan offset.
    static constexpr double ShotDis = 300;
    /// Seconds between two shots of the volley.
    static constexpr float kShotSpacing = 0.2f;
    static constexpr int kSound = 205;

    /// The volley size is the record's custom data; one that is not a whole number of at least
    /// one never triggers.
    BarrageShot(ActorBase* owner, int id, SkillInfo record);

    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The volley (the "shoot" event).
    void Shoot() override;

private:
    void _Fire(int shot, int targetTag, const engine::Vec2& start);

    std::optional<int> m_iCount;
};
