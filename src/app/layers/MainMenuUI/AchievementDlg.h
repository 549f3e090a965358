// The achievements in three tabs (general, missions, exploration): in each, the claimable ones
// first, then the unfinished, then the claimed, built six rows at a time as the list reaches its
// end. A claim marks the achievement claimed at once and moves its row among the claimed ones.
#pragma once

#include "app/layers/BaseDlg.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TabButton;
struct AchieveData;
namespace engine::ui {
class ImageView;
class ListView;
class Widget;
}  // namespace engine::ui

class AchievementDlg : public BaseDlg {
public:
    static constexpr int kBatch = 6;
    static constexpr float kListWidth = 900;
    static constexpr float kListHeight = 460;
    static constexpr float kRowWidth = 860;
    static constexpr float kRowHeight = 90;
    static constexpr float kRowStep = 97;
    static constexpr float kScrollPerRow = 90;  ///< the remembered position moves by this a row
    static constexpr const char* kRowBg = "UI/scale9/chengjiu_dikuang.png";
    static constexpr const char* kAwardFrame = "UI/scale9/bantoumingkuang.png";
    static constexpr const char* kStamp = "yilingqu_icon.png";
    static constexpr const char* kCompleteEffect = "UI_effect/EFT_renwuwancheng_01";

    /// One tab: its category and its pictures (in the word-image folder).
    struct Tab {
        int category;
        const char* normal;
        const char* high;
    };
    static const std::array<Tab, 3> kTabs;

    static engine::Ptr<AchievementDlg> create();
    AchievementDlg();

    void onEnter() override;
    void onExit() override;

    /// 20000 as "2W", 1500 as "1K", 999 as it stands.
    static std::string GetNumberStr(int number);

    /// Entries of the current tab, in all three states.
    int GetAllItemCount() const;
    /// Appends the next batch of rows.
    void RefreshList();
    /// Selects tab `index` through the tab group, as a tap on it does.
    void SelectTab(int index);
    /// The tab group chose tab `index` (from 1).
    void OnTabSelected(int index);

    int GetCurTab() const { return m_curTab; }
    int GetBuiltRows() const { return m_builtRows; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    engine::ui::ImageView* GetTabImage(int index) const;
    /// The achievement ids of the rows built, in list order.
    std::vector<int> GetRowIds() const;
    /// The claim button of the row of achievement `id`, or null.
    engine::ui::Widget* GetClaimBtn(int id) const;

private:
    struct Row {
        int id = 0;
        int state = 0;
        engine::Node* bg = nullptr;
        engine::ui::Widget* button = nullptr;
        engine::Node* stamp = nullptr;
    };

    void InitUI();
    void AddEvents();
    /// The current tab's records in the order Complete, Incomplete, Received.
    std::vector<AchieveData*> Ordered() const;
    engine::Ptr<engine::ui::Widget> CreateItem(AchieveData& record);
    void GetReward(const std::shared_ptr<Row>& row);
    void GetRewardSuccess(const std::shared_ptr<Row>& row);
    void Rebuild();

    int m_curTab = 1;
    int m_builtRows = 0;
    int m_count = 0;
    std::optional<engine::Vec2> m_scrollPos;
    std::array<engine::ui::ImageView*, 3> m_tabImages{};
    std::shared_ptr<TabButton> m_tabs;
    engine::Ptr<engine::ui::ListView> m_list;
    std::vector<std::shared_ptr<Row>> m_rows;
};
