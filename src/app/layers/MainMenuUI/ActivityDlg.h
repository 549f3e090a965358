// The activity dialog: two tabs ("Recommendation": the notice, the redeem page and the server's
// timed activities; "Promotion": the monthly sign-in and the cards), a list of the current
// tab's activities on the left and the page of the selected one on the right. Pages are made by
// the activity's kind when their entry is first selected and kept, hidden, per tab and list
// position for the dialog's lifetime.
#pragma once

#include "app/ActivityDataManager.h"
#include "app/layers/BaseDlg.h"

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class ActivityPage;
namespace engine::ui {
class Button;
class ListView;
class Widget;
}  // namespace engine::ui

class ActivityDlg : public BaseDlg {
public:
    static constexpr int kTabs = 2;
    static constexpr float kEntryWidth = 220;
    static constexpr float kEntryHeight = 64;
    static constexpr const char* kEntryBg = "UI/scale9/huodong_button2.png";
    static constexpr const char* kEntrySelectedBg = "UI/scale9/huodong_button1.png";
    static constexpr const char* kEntryArrow = "UI/common/jiantou_icon2.png";

    static engine::Ptr<ActivityDlg> create();
    ActivityDlg();

    /// [1] the tab (1 or 2), [2] the position to select when that tab is first built.
    void SetEnterSubIndex(std::optional<std::vector<int>> vSubIndex,
                          std::optional<GuideNodePath> vGuideNodePath = {}) override;
    void onEnter() override;
    void onExit() override;

    /// Builds the tab: its buttons' looks, the other tab's red point and the list.
    void InitTab(int tab);
    /// The entries of the current tab; then the opener's position (or 1) is selected.
    void RefreshList();
    /// Selects the entry at the position (from 1) and shows its page.
    void OnListItemClicked(int position);
    /// Hides the page shown and shows the entry's page, made and cached when new.
    void RefreshContent(const ActivityEntry* entry, int position);
    engine::Ptr<engine::ui::Widget> CreateItem(const ActivityEntry& entry, int position);
    /// The page of the entry's kind.
    static engine::Ptr<ActivityPage> CreateContentNode(const ActivityEntry& entry);

    int GetCurTab() const { return m_curTab; }
    int GetSelected() const { return m_selected; }
    ActivityPage* GetShownPage() const { return m_shown; }
    ActivityPage* GetPage(int tab, int position) const;
    engine::ui::ListView* GetList() const { return m_list.get(); }
    const std::vector<ActivityEntry>& GetTabEntries(int tab) const;

private:
    void AddTouch();
    void AddListeners();
    engine::ui::Button* TabButton(int tab) const;

    std::array<std::vector<ActivityEntry>, kTabs> m_tabs;
    int m_curTab = 1;
    int m_selected = -1;
    std::optional<int> m_enterPosition;
    ActivityPage* m_shown = nullptr;
    std::map<std::pair<int, int>, engine::Ptr<ActivityPage>> m_pages;
    engine::Ptr<engine::ui::ListView> m_list;
};
