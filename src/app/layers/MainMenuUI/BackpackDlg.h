// The backpack (module Pack): on five tabs the owned items of bag types 1, 2 and 4, the weapons
// no hero wears and the gems no hero wears, ten to a page in a 5 x 2 grid. A tapped item or gem
// opens its detail (from the bag, with its actions); a tapped weapon opens the equipment dialog.
// The lists are rebuilt on every item, weapon and gem change, also while a dialog lies above,
// and the tab shown reopens on the page it was on (its last page when it has fewer now). The
// dialog sends nothing itself.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/widgets/PagedGridView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TabButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BackpackDlg : public BaseDlg {
public:
    enum class BackPackType { None = 0, Normal = 1, Skill = 2, Weapon = 3, Soldier = 4, Gem = 5 };
    static constexpr int kTabCount = 5;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 2;
    static constexpr int PageItemCount = kColumns * kRows;
    static constexpr int kCellTag = 11;
    static constexpr int kViewTag = 100;
    static constexpr int kGuideGroup = 114;
    static constexpr engine::Size kCellSize{135, 165};
    static constexpr engine::Size kTabSize{162, 74};
    static constexpr engine::Size kTabHighSize{210, 74};
    static constexpr float kTabStartSeconds = 1;
    static constexpr const char* kCellFrame = "UI/backpack/gezi_bg.png";

    /// One entry of a list: an item or gem (itemId, num), or an idle weapon (weaponUid).
    struct Entry {
        int itemId = 0;  ///< item, gem or weapon definition id
        int num = 0;
        int quality = 0;
        bool bNew = false;
        std::int64_t weaponUid = 0;
        int star = 1;
        int level = 1;
    };

    static engine::Ptr<BackpackDlg> create();
    BackpackDlg();

    void onEnter() override;
    void onExit() override;

    /// Rebuilds the five lists from the player model.
    void InitData();
    bool CheckNewItem(int tab) const;
    void RefreshList(int tab);
    void SetItemSelect(int index);
    void OnItemUpdate() override;

    /// The weapons' order: quality x 1000 + star x 100 + level, highest first.
    static int WeaponSortKey(const Entry& weapon);

    const std::vector<Entry>& GetList(int tab) const;
    int GetCurrentTab() const { return m_curTab; }
    int GetCurrentPage() const { return m_curPage; }
    int GetPageCount() const { return m_pageCount; }
    PagedGridView* GetPageView() const { return m_pageView.get(); }
    std::string GetPageText() const;
    TabButton* GetTabs() const { return m_tabs.get(); }
    engine::Node* GetTab(int tab) const;

private:
    void InitUI();
    void CreateTabs();
    bool OnTabChosen(int tab);
    void OnPageTurned(int page);
    void OnCellTapped(int index);
    void UpdatePage();
    engine::Ptr<engine::ui::Widget> CreateCell(const Entry* entry) const;
    void PlayEntry();

    std::array<std::vector<Entry>, kTabCount + 1> m_lists;
    int m_curTab = 0;  ///< none yet
    int m_curPage = 1;
    int m_pageCount = 1;
    engine::Node* m_bg = nullptr;
    engine::Ptr<PagedGridView> m_pageView;
    PageCounter m_pageCounter;
    std::shared_ptr<TabButton> m_tabs;
};
