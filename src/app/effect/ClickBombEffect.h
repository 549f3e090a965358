// A boss's bomb (effect 114): once its own chain has played out it lies ready with a 5 s fuse,
// and a tap on it defuses it (it vanishes, harmless). When the fuse runs out it lights, runs
// along a found path to the nearest living opponent it can reach in a straight walkable line,
// hides there, shows the blast (effect 115) and hurts the area.
#pragma once

#include "app/effect/SkeletonEffect.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class ClickBombEffect : public SkeletonEffect {
public:
    static constexpr float CanClickTime = 5;  ///< seconds of the fuse
    static constexpr int kBlastId = 115;
    enum class State { CannotClick = 0, CanClick = 1, Clicked = 2, TimeOver = 3 };

    ClickBombEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                    const EffectInfo& entry);

    void onEnter() override;
    void onExit() override;
    void Update(float dt) override;

    /// The touch listener, ahead of the units drawn over the bomb.
    void AddTouch();
    /// The fuse display: a radial timer with its dial and a turning pointer.
    void CreateTimer();
    /// A tap while ready: defused.
    void DidClick();
    /// The fuse ran out: the bomb's chain becomes the run to its victim and the blast.
    void OnTimeOver();
    /// The nearest living actor of the side the owner fought against that the bomb can reach in
    /// a straight walkable line, or null.
    ActorBase* FindTarget() const;

    State GetState() const { return m_iState; }
    /// Whether a touch at a world point lands on the bomb.
    bool IsTouchOn(const engine::Vec2& worldPoint) const;
    engine::Node* GetProgress() const { return m_pProgress.lock().get(); }

private:
    State m_iState = State::CannotClick;
    float m_iTimeInterval = 0;
    engine::WeakPtr<engine::Node> m_pProgress;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_pTouchListener;
};
