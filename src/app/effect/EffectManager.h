// The battle's effects: creates them from the effect tables, keeps them, steps them every
// frame and releases the ones marked for removal.
#pragma once

#include "app/GameControl.h"
#include "app/effect/EffectBase.h"
#include "engine/base/Types.h"

#include <vector>

class ActorBase;

class EffectManager : public GameControlSingleton<EffectManager, td::GameControlType::EnterMap> {
public:
    void ClearValue() override;

    /// A new effect of table row `id` at `position`, kept by the manager and not yet attached;
    /// null when the id has no row. With an owner the effect keeps its tag and a snapshot of its
    /// attack values; the caller adds it to the map or to an actor.
    engine::Ptr<EffectBase> CreateEffect(int id, ActorBase* ownActor = nullptr,
                                         ActorBase* targetActor = nullptr,
                                         engine::Vec2 position = {});
    /// The first kept effect with that id, or null.
    EffectBase* GetEffectById(int id) const;
    void RemoveEffect(EffectBase* effect);
    void RemoveEffectForID(int id);

    /// Releases the marked effects and steps the others.
    void Update(float dt);
    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }
    void ClearAllEffect();

private:
    friend class GameControlSingleton<EffectManager, td::GameControlType::EnterMap>;
    EffectManager() = default;

    std::vector<engine::Ptr<EffectBase>> m_vEffects;
    bool m_bPause = false;
};
