// Top-up: the Topup tab lists the diamond packages with their prices and the first purchase's
// bonus and buys the selected one through the purchase road; the Bonus tab shows the VIP ladder
// from level 1 up, each level's demand, rewards and the player's progress, with a way into that
// level's privileges. A confirmed purchase (TOTAL_CHARGE_CHANGE) rebuilds the current tab.
#pragma once

#include "app/info/CommonInfoManager.h"
#include "app/layers/BaseDlg.h"

#include <memory>
#include <optional>
#include <vector>

class EnhanceListView;
class TabButton;
namespace engine::ui {
class Widget;
}

class TopupDlg : public BaseDlg {
public:
    enum class Types { Topup = 1, Bonus = 2 };
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kTabNormal = "UI/button/shangcheng2_button.png";
    static constexpr const char* kTabHigh = "UI/button/shangcheng1_button.png";
    static constexpr const char* kSelectFrame = "UI/scale9/lanse_xuanzhongkuang.png";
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
    std::optional<int> GetSelected() const { return m_selected; }
    EnhanceListView* GetList() const { return m_list.get(); }
    TabButton* GetTabs() const { return m_tabs.get(); }
    engine::Node* GetItemNode(int index) const;

private:
    void InitData();
    void InitUI();
    void PlayEnterAni(std::function<void()> cb);
    void CreateList();
    void CreateTabs();
    void AddEvents();
    void AddBtnEvent();
    engine::Ptr<engine::ui::Widget> CreateTopupItem(const ChargeInfo& package);
    engine::Ptr<engine::ui::Widget> CreateBonusItem(const VipInfo& vip);
    void _CreateAwards(engine::Node& itemBg, const std::vector<td::ItemEntry>& items);
    engine::Node* node(const std::string& name) const;

    std::vector<ChargeInfo> m_packages;
    std::optional<Types> m_curType;
    std::optional<int> m_selected;
    int m_openTab = 1;
    bool m_built = false;
    std::shared_ptr<TabButton> m_tabs;
    engine::Ptr<EnhanceListView> m_list;
    engine::Ptr<engine::Node> m_selectFrame;
};
