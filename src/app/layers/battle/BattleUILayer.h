// The battle's heads-up display, in its least form: the force, the troops, the wave counter,
// the time left and the hero's state as plain labels on its root (m_uiRoot, which also carries
// the off-screen copies of the troop tips). It answers what the battle
// scene calls on its interface (hero placed, revive countdown, conveyor start and stop, time
// left) and what the battle widgets call (messages, the hero switch).
#pragma once

#include "app/layers/BaseUILayer.h"

#include <string>

namespace engine {
class Label;
}  // namespace engine

class BattleUILayer : public BaseUILayer {
public:
    static engine::Ptr<BattleUILayer> create();
    BattleUILayer();

    void onEnter() override;

    /// Shows the current hero: its name and hit points.
    virtual void UpdateHeroUI();
    /// Shows the revive countdown of the hero button: total and remaining seconds.
    virtual void PlayHeroCD(double total, double left);
    /// The soldier conveyor; this interface has none.
    virtual void StartPipe() {}
    virtual void StopPipe() {}
    /// Shows the seconds left; at 60 s or less the time turns red, once.
    virtual void SetTime(double seconds);
    /// A message over the battle.
    virtual void ShowUIMessage(const std::string& text);
    /// The message that a hero skill's cool-down was cleared.
    virtual void ShowClearCDMsg();
    /// The player asks for the next hero.
    virtual void ChangeHero();

    std::string GetTimeText() const;
    std::string GetWaveText() const;
    std::string GetHeroText() const;
    bool IsTimeRed() const { return m_bTimeRed; }

protected:
    void _RefreshForce();

    engine::Ptr<engine::Label> m_force;
    engine::Ptr<engine::Label> m_troops;
    engine::Ptr<engine::Label> m_wave;
    engine::Ptr<engine::Label> m_time;
    engine::Ptr<engine::Label> m_hero;
    bool m_bTimeRed = false;
};

/// The interface of the training battle (map 1000 until it is won); it shows what the plain
/// interface shows.
class BattleUIGuideLayer : public BattleUILayer {
public:
    static engine::Ptr<BattleUIGuideLayer> create();
};
