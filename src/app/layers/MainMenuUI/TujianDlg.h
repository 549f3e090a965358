// The codex (module Pokedex): a read-only book of monsters, bosses, hero skills and weapons on
// four tabs. Monsters, hero skills and weapons fill a paged 5 x 3 grid (monster pages are built
// lazily, one page ahead of the page shown, since each unlocked monster is a live model); bosses
// have a page view of their own, one boss a page. The selected entry, or the boss of the page,
// is described in the detail panel beside the list. Monsters stay locked until met.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/layers/BaseDlg.h"
#include "app/widgets/PagedGridView.h"

#include <memory>
#include <vector>

class TabButton;
namespace engine {
class Label;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

class TujianDlg : public BaseDlg {
public:
    enum Tab { Monster = 1, Boss = 2, Skill = 3, Weapon = 4 };
    static constexpr int PageColumn = 5;
    static constexpr int PageRow = 3;
    static constexpr int PageItemCount = PageColumn * PageRow;
    static constexpr engine::Size kCellSize{112, 140};
    static constexpr const char* kFrame = "UI/tujian/tujiankuang1.png";
    static constexpr const char* kFrameSelected = "UI/tujian/tujiankuang2.png";
    static constexpr const char* kLock = "UI/common/suo_icon.png";
    static constexpr const char* kShadow = "#Effect/shadow.png";  ///< a frame of kShadowSheet
    static constexpr const char* kShadowSheet = "Effect/dandao.plist";
    static constexpr const char* kBossArrowOn = "UI/button/jiantou2_icon.png";
    static constexpr const char* kBossArrowOff = "UI/button/jiantou1_icon.png";
    static constexpr const char* kGridArrowOn = "UI/common/jiantou2_icon.png";
    static constexpr const char* kGridArrowOff = "UI/common/jiantou1_icon.png";
    static constexpr float kMoveThreshold = 20;

    static engine::Ptr<TujianDlg> create();
    TujianDlg();

    void onEnter() override;
    void onExit() override;

    void InitData();
    /// Builds the monster and boss lists from `table` (the monster table's records by id); the
    /// current tab is not redrawn.
    void UseMonsters(std::map<int, MonsterInfo> table);
    void UpdatePanels(int tab);
    void RefreshPageView(int tab);
    void setItemSelect(int k);
    /// The grid turned to page p (from 1): its first entry selected, the counter and arrows
    /// set, and one more monster page built while pages are missing.
    void OnGridPage(int p);
    void RefreshDetailUI(int k);
    void RefreshBossDetailUI(int k);
    void RefreshBossSkill(const td::IdList& skillIds);
    /// The names of the skills of a type other than 0, joined by ", "; "none" without any.
    static std::string GetSkillStr(const td::IdList& skillIds);

    const std::vector<const MonsterInfo*>& GetMonsters() const { return m_monsters; }
    const std::vector<const MonsterInfo*>& GetBosses() const { return m_bosses; }
    const std::vector<int>& GetSkills() const { return m_skills; }
    const std::vector<int>& GetWeapons() const { return m_weapons; }
    int GetCurrentTab() const { return m_curTab; }
    int GetSelected() const { return m_selected; }
    int GetPageCount() const { return m_pageCount; }
    int GetBuiltPages() const { return m_builtPages; }
    int GetLastPage() const { return m_lastPage; }
    std::string GetPageText() const;
    PagedGridView* GetGrid() const { return m_grid.get(); }
    PagedGridView* GetBossView() const { return m_bossView.get(); }
    engine::Node* GetDetail() const { return m_detail; }
    engine::ui::ScrollView* GetBossSkills() const { return m_bossSkills; }
    TabButton* GetTabs() const { return m_tabs.get(); }
    engine::Sprite* GetArrow(bool left) const { return m_gridCounter.GetArrow(left); }
    /// The grid's cell of entry k (from 1), or null when not built.
    engine::ui::Widget* GetCell(int k) const;

    /// Pages a list of n entries needs in the grid.
    static int PagesFor(std::size_t n) { return static_cast<int>((n + PageItemCount - 1) / PageItemCount); }

private:
    void InitUI();
    void CreateTabs();
    void CreateItems(int pageCount);
    void LoadItems();
    void OnBossPage(int p);
    void UpdateGridArrows();
    std::size_t ListSize() const;
    engine::Ptr<engine::ui::Widget> MakeCell(int k) const;
    void setLightVisible(engine::ui::Widget* cell, bool on) const;
    void RefreshMonsterDetail(int k);
    void RefreshSkillDetail(int k);
    void RefreshWeaponDetail(int k);
    void AddEvents(PagedGridView& view);
    void PlayEntry();

    std::vector<const MonsterInfo*> m_monsters;
    std::vector<const MonsterInfo*> m_bosses;
    std::vector<int> m_skills;
    std::vector<int> m_weapons;
    std::map<int, MonsterInfo> m_monsterTable;
    int m_curTab = 0;
    int m_lastPage = 1;
    int m_pageCount = 0;
    int m_builtPages = 0;
    int m_selected = 0;
    std::vector<engine::Ptr<engine::ui::Widget>> m_cells;
    engine::ui::Widget* m_selectedCell = nullptr;
    engine::Node* m_gridPanel = nullptr;
    engine::Node* m_bossPanel = nullptr;
    engine::Node* m_detail = nullptr;      ///< the grid panel's detail
    engine::Node* m_bossDetail = nullptr;  ///< the boss panel's detail
    engine::ui::ScrollView* m_bossSkills = nullptr;
    engine::Node* m_props = nullptr;
    engine::Ptr<PagedGridView> m_grid;
    engine::Ptr<PagedGridView> m_bossView;
    PageCounter m_gridCounter;
    PageCounter m_bossCounter;
    engine::Ptr<engine::Node> m_pedestal;
    std::vector<engine::Ptr<engine::Node>> m_lasers;
    std::vector<engine::Ptr<engine::Node>> m_bossLabels;
    std::shared_ptr<TabButton> m_tabs;
};
