// A flying patrol: a craft hovering above its shadow that flies straight lines over any terrain
// and attacks while it flies its path. Nothing can target, buff or move it.
#pragma once

#include "app/actor/Monster.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class Patrol : public Monster {
public:
    /// Pixels the craft hovers above its shadow, in the unit's own space.
    static constexpr float FlyHeight = 200;

    explicit Patrol(const ActorData& record);
    /// The figure raised to FlyHeight with a jet flame on each of its two jet bones, and the
    /// shadow on the ground point below everything.
    void CreateAnimation(std::optional<std::string> file = std::nullopt) override;
    void InitState() override;
    /// No run animation and no turning: the first step starts the endless bobbing of the craft
    /// and its shadow; later steps change nothing.
    void MoveAction(const engine::Vec2& point) override;
    /// The patrol keeps its walk list and walk target.
    void StopMove() override {}
    /// Bones of the hovering body: the base offset raised by the flying height.
    engine::Vec2 FindBonePos(const std::string& bone) const override;
    /// The point itself: the patrol flies straight.
    std::vector<engine::Vec2> FindPath(const engine::Vec2& point) override { return {point}; }
    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }
    bool IsCanAttacked() const override { return false; }

    bool IsMoving() const { return m_bIsMoving; }

private:
    bool m_bIsMoving = false;
    engine::Ptr<engine::Sprite> m_pShadow;
};
