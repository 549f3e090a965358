// The unit is a sheep while a hex holds it: 0.3 s after entry it takes the sheep's skin, then
// hops about the point where it was hexed. Leaving restores its own figure with its model size,
// its scale with the factors of the buff effects it keeps, and those effects.
#pragma once

#include "app/actor/state/StateBase.h"
#include "engine/base/Types.h"

class Actor;

class HexState : public StateBase {
public:
    /// The puff shown when a hex starts and ends.
    static constexpr int kPuffEffectId = 66;
    /// Seconds from entry until the sheep's skin shows.
    static constexpr float kSkinDelay = 0.3f;
    /// The sheep's figure (below the skeleton folder) and its node scale.
    static constexpr const char* kSheepSkeleton = "skill/EFT_bianyang_02";
    static constexpr float kSheepScale = 0.7f;
    /// Most destinations drawn for one hop before the last one is taken anyway.
    static constexpr int kMaxHopDraws = 50;

    HexState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Hex;
    }
    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;
    /// Starts one hop.
    void Wander();

    engine::Vec2 GetSelfPos() const { return m_selfPos; }
    bool IsWandering() const { return m_bIsWandering; }

private:
    /// The hex state of the unit with `tag`, while the unit is registered; null otherwise.
    static HexState* _Of(int tag, Actor** unit);
    void _ShowPuff();

    bool m_bIsWandering = true;
    engine::Vec2 m_selfPos;
};
