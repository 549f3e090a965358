// The battle's level scripting: the one entry for battle facts (SendEvent), which latches the
// conditions that wait for them.
#pragma once

#include "app/GameControl.h"
#include "app/trigger/TriggerEvent.h"

#include <functional>

class TriggerManager
    : public GameControlSingleton<TriggerManager, td::GameControlType::SwichScene> {
public:
    /// Sees every fact as it is sent (the battle tools and tests record the run with it).
    using EventObserver = std::function<void(const TriggerEvent&)>;

    void Init();
    void ClearValue() override { Init(); }

    /// Delivers a fact to the conditions waiting for its kind; a fact nobody waits for does
    /// nothing.
    void SendEvent(const TriggerEvent& event);
    void Update(float dt);

    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }

    /// Replaces the observer; an empty function removes it. Survives the level resets.
    void SetEventObserver(EventObserver observer) { m_observer = std::move(observer); }

private:
    friend class GameControlSingleton<TriggerManager, td::GameControlType::SwichScene>;
    TriggerManager();

    bool m_bPause = false;
    EventObserver m_observer;
};
