// The plain top bar of the army battles' HUDs and of the troop placement: the force, the troops,
// the wave counter, the time left and the hero's state as labels on its root (m_uiRoot, which
// also carries the off-screen copies of the troop tips).
#pragma once

#include "app/layers/battle/BattleUIBase.h"

#include <string>

namespace engine {
class Label;
}  // namespace engine

class BattleBarLayer : public BattleUIBase {
public:
    BattleBarLayer();

    void onEnter() override;

    /// Shows the current hero: its name and hit points.
    void UpdateHeroUI() override;
    void PlayHeroCD(double total, double left) override;
    /// Shows the seconds left; at 60 s or less the time turns red, once.
    void SetTime(double seconds) override;
    /// A message over the battle, as a toast.
    void ShowUIMessage(const std::string& text) override;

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
