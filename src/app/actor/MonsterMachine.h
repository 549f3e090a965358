// A flying machine: it drops in from above the screen, lands with smoke, and flies between
// points (take-off, flight, landing) and out again.
#pragma once

#include "app/actor/Monster.h"

#include <functional>

class MonsterMachine : public Monster {
public:
    /// Effect of the smoke at take-off and landing.
    static constexpr int kSmokeEffect = 2007;

    /// Starts hidden.
    explicit MonsterMachine(const ActorData& record);
    /// Raised 1.5 screen heights above its placement point before it enters.
    void onEnter() override;
    /// Shown, and flown down onto its placement point in 1 s.
    void PlayEnterAni() override;
    /// Flies one screen height up in 1 s, then is marked for removal.
    void FlyOut();
    /// Take-off ("qifei_01"), flight ("feixing_01") to the point in `duration`, landing
    /// ("zhuolu_01", then "stand"), with smoke at both ends; then Idle, the flight's report and
    /// `callback`.
    void FlyToPos(const engine::Vec2& point, std::function<void()> callback = {},
                  float duration = 1) override;

private:
    void _ShowSmoke();
};
