// The soldier gift pack: a time-limited pack built around one soldier, shown with the soldier's
// figure and name, the pack's items and price and a countdown to the end of the offer, bought
// with money through the purchase road. It closes when the offer ends (the countdown at zero,
// a confirmed purchase, any CLOSE_GIFT_PACK).
#pragma once

#include "app/ActivityDataManager.h"
#include "app/layers/BaseDlg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SoldierRewardBagDlg : public BaseDlg {
public:
    static constexpr float kLineGap = 30;

    static engine::Ptr<SoldierRewardBagDlg> create();
    SoldierRewardBagDlg();

    void onEnter() override;
    void onExit() override;

    /// The text of the days left ("%d天" in Chinese, "%dd" in English).
    static constexpr const char* kDaysText = "a00428";
    /// "" at or below 0, else the days left by kDaysText and " %02d:%02d:%02d".
    static std::string GetTimeDownStr(std::int64_t seconds);

    std::optional<int> GetPackId() const { return m_packId; }
    std::optional<std::int64_t> GetSecondsLeft() const { return m_left; }
    std::string GetCountDownText() const;

private:
    void InitUI();
    void RefreshUI();
    void OnTimer();
    void AddEvents();

    std::optional<ActivityEntry> m_offer;
    std::optional<int> m_packId;
    std::optional<std::int64_t> m_left;  ///< nothing: the offer names no end
    std::vector<engine::Ptr<engine::Node>> m_drawn;
    engine::Ptr<engine::Label> m_countDown;
};
