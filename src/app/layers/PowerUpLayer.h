// The power-up banner: an animation with a number that rolls from the old to the new combat
// power (or arena rank), then fades away and announces the change by event.
#pragma once

#include "app/layers/BannerLayer.h"

#include <optional>

class RollNumberLabel;

class PowerUpLayer : public BannerLayer {
public:
    static constexpr int kPower = 0;
    static constexpr int kRank = 1;
    static constexpr float kHold = 1.5f;

    static engine::Ptr<PowerUpLayer> create(double oriPower, int type = kPower);
    PowerUpLayer(double oriPower, int type);

    /// The value to roll to; the roll starts once the opening animation is over.
    void RollTo(double upPower);
    /// The end step: holds, fades, goes, and sends RANK_UPDATE or TOTAL_POWER_CHANGE at once.
    void Close();

    RollNumberLabel* GetNumber() const { return m_number.get(); }
    bool IsActionOver() const { return m_bActionOver; }

protected:
    void OnAnimationDone() override;

private:
    void startRoll();

    int type = kPower;
    std::optional<double> m_target;
    bool m_bActionOver = false;
    bool m_bClosed = false;
    engine::Ptr<RollNumberLabel> m_number;
};
