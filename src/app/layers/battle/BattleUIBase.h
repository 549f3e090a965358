// What every battle HUD answers: the calls of the battle scenes (hero placed, revive countdown,
// conveyor start and stop, time left) and of the battle widgets (messages, the cool-down offer,
// the hero switch). The plain battles' HUD (BattleUILayer) fills them all; the army battles'
// HUDs and the troop placement answer the few they use. m_uiRoot carries the off-screen copies
// of the wave markers.
#pragma once

#include "app/layers/BaseUILayer.h"

#include <string>

class BattleUIBase : public BaseUILayer {
public:
    /// Rebuilds the hero slot for the current hero.
    virtual void UpdateHeroUI() {}
    /// The revive countdown of the hero button: total and remaining seconds.
    virtual void PlayHeroCD(double /*total*/, double /*left*/) {}
    /// The soldier conveyor, on conveyor maps.
    virtual void StartPipe() {}
    virtual void StopPipe() {}
    /// The seconds left on a map with a time limit.
    virtual void SetTime(double /*seconds*/) {}
    /// A message over the battle; the empty text hides it.
    virtual void ShowUIMessage(const std::string& /*text*/) {}
    /// Offers the paid clearing of the cool-down of the current hero's skill.
    virtual void ShowClearCDMsg(int /*skillId*/) {}
    /// Sends hero number `index` (from 1) of the battle's line-up onto the field.
    virtual void ChangeHero(int /*index*/) {}
};
