// Top-up: the Topup tab lists the diamond packages with their prices and the first purchase's
// bonus and buys the selected one through the purchase road; the Bonus tab shows the VIP ladder
// from level 1 up, each level's demand, rewards and the player's progress, with a way into that
// level's privileges. A confirmed purchase (TOTAL_CHARGE_CHANGE) rebuilds the current tab.
#pragma once

#include "app/info/CommonInfoManager.h"
#include "app/layers/MainMenuUI/ShopDlgBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {
class Widget;
}

class TopupDlg : public ShopDlgBase {
public:
    enum class Types { Topup = 1, Bonus = 2 };
    static constexpr float kChargeGap = 30;
    static constexpr float kBonusGap = 12;

    /// `subIndex[0]` is the tab to open on (1 when absent).
    static engine::Ptr<TopupDlg> create(const std::vector<int>& subIndex);
    explicit TopupDlg(const std::vector<int>& subIndex);

    void onEnter() override;
    void onExit() override;

    /// The amount a package grants and the first purchase's extra: (Discount_diamond, nothing)
    /// once bought, else (diamond, diamond x (first_time - 1)).
    static std::pair<int, std::optional<int>> AmountOf(const ChargeInfo& package);
    /// max(0, demand - total) and the bar's share total / demand within 0..1.
    static std::pair<int, float> ProgressOf(int total, int demand);

    void UpdatePanels(int tabIndex);
    void RefreshList();
    void OnChargeItemClicked(int index);
    void Purchase();

    std::optional<Types> GetCurType() const { return m_curType; }

private:
    void InitData();
    void InitUI();
    void AddEvents();
    engine::Ptr<engine::ui::Widget> CreateTopupItem(const ChargeInfo& package);
    engine::Ptr<engine::ui::Widget> CreateBonusItem(const VipInfo& vip);
    void _CreateAwards(engine::Node& itemBg, const std::vector<td::ItemEntry>& items);

    std::vector<ChargeInfo> m_packages;
    std::optional<Types> m_curType;
};
