// The hero hub (module Hero): every hero of the hero table in one list, owned heroes first and
// the heroes still to unlock after them, beside the detail of the selected hero (figure, name,
// power, rating, stars, level and experience, six stats with the passive skills' additions, the
// level-up or unlock button and the evolve button) and three pages: equipment, skills and gems.
// Here the player chooses the battle line-up of up to three heroes; a changed line-up goes to
// the server when the hub leaves the screen. The hub holds owned heroes by unique id and looks
// their records up whenever it acts, so a reload of the hero list never leaves it holding a
// record that has gone.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/BaseDlg.h"
#include "engine/ui/UiFwd.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TabButton;
namespace native {
class SkeletonUnit;
}

/// One skill slot of the skill page: what the skill dialog is opened with.
struct HeroSkillSlot {
    std::int64_t skillUid = 0;  ///< the library entry in the slot; 0: none (or a locked hero)
    int skillId = 0;            ///< the skill's config id (the hero's basic skill when empty)
    bool isActive = false;
    bool unlock = false;  ///< the slot is open for this hero
    std::optional<int> unlockLevel;
};

/// One gem socket of the gem page.
struct HeroGemSlot {
    int slotIndex = 0;
    bool unlock = false;
    std::optional<int> unlockLevel;
};

/// The six values of the stats block.
struct HeroShownStats {
    double hp = 0, atk = 0, def = 0;
    int attackRate = 0;  ///< attacks per minute
    double crit = 0, dodge = 0;
};

/// What the level-up (or unlock) button and the evolve button show for a hero.
struct HeroButtonState {
    const char* upTitle = "";  ///< text key of "Button_up_3"
    bool upEnabled = false;
    bool upRedPoint = false;
    bool evoEnabled = false;
};

class HeroInfoNewDlg : public BaseDlg {
public:
    static constexpr float kSelectTime = 0.8f;  ///< the first selection after entry
    static constexpr float kGuideTime = 2.25f;  ///< the guide check, then input 0.1 s later
    static constexpr float kReadyDelay = 0.1f;
    static constexpr int kMaxBattleHeroes = 3;
    static constexpr const char* kJoinSkin = "UI/button/shangzhen1_button.png";
    static constexpr const char* kLeaveSkin = "UI/button/xiazhen1_button.png";
    static constexpr const char* kPlusIcon = "UI/hero/jia_icon.png";
    static constexpr const char* kLockIcon = "UI/common/suo_icon2.png";

    /// A hero of the hub's list: an owned hero by its unique id, or a hero still to unlock with
    /// the record made for it.
    struct HeroEntry {
        std::int64_t uid = 0;
        int hid = 0;
        HeroData placeholder;  ///< the record shown while uid is 0
    };

    static engine::Ptr<HeroInfoNewDlg> create(std::vector<int> subIndex = {});
    explicit HeroInfoNewDlg(std::vector<int> subIndex);

    void onEnter() override;
    void onExit() override;

    // ---- the list and the line-up -------------------------------------------------------------
    void InitData();
    void InitHeroList();
    engine::Ptr<engine::ui::Widget> CreateHeroItem(std::size_t index);
    void SetHeroItemSelect(std::size_t index);
    void OnBattleBtnClicked();
    void RefreshBattleOrder();
    void SendBattleHeroRequest();

    // ---- the detail panel -----------------------------------------------------------------------
    void RefreshHeroDetail();
    /// The additions of the passive buff skills of the final record's skill list, each a share
    /// of the final value itself (so two buffs of one kind do not compound).
    static std::map<td::Property, double> CalculateSkillAddition(const HeroInfo& finalInfo);
    /// The six values shown for a final record and its additions.
    static HeroShownStats ShownStats(const HeroInfo& finalInfo,
                                     const std::map<td::Property, double>& additions);
    static HeroButtonState ButtonState(const HeroData& hero);
    void RefreshStars(const HeroData& hero);
    void UpgradeCallback();
    void EvoCallback();

    // ---- the pages ------------------------------------------------------------------------------
    void InitTab();
    void OnTabClicked(int tab);
    void RefreshHeroWeapon(const HeroData& hero);
    void RefreshHeroSkills(const HeroData& hero);
    void RefreshHeroGems(const HeroData& hero);

    // ---- what the hub shows ---------------------------------------------------------------------
    /// The record of list entry `index`: the player model's for an owned hero (null when it has
    /// gone), the placeholder for a locked one.
    const HeroData* HeroAt(std::size_t index) const;
    const std::vector<HeroEntry>& GetHeroEntries() const { return m_vHeroData; }
    const std::vector<std::size_t>& GetBattleHeroIndex() const { return m_vBattleHeroIndex; }
    std::optional<std::size_t> GetCurHeroIndex() const { return m_curHeroIndex; }
    int GetCurrTabIndex() const { return m_currTabIndex; }
    bool IsReady() const { return m_bReady; }
    const std::vector<HeroSkillSlot>& GetSkillSlots() const { return m_vSkillData; }
    const std::vector<HeroGemSlot>& GetGemSlots() const { return m_vGemData; }
    engine::ui::ListView* GetHeroList() const { return m_list; }
    engine::ProgressTimer* GetExpBar() const { return m_expBar.get(); }
    native::SkeletonUnit* GetFigure() const { return m_figure.get(); }
    const std::vector<engine::Ptr<engine::Sprite>>& GetFilledStars() const { return m_filledStars; }

private:
    engine::ui::Button* button(const char* name) const;
    engine::Node* node(const char* name) const;
    void setText(const char* name, const std::string& text);
    void PlayEntry();
    void OnEntryDone();
    void WireButtons();
    void AddEvents();
    void OnUpClicked();
    void OnEvoClicked();
    void OnSkillSlotClicked(std::size_t slot);
    void OnGemSlotClicked(int slot);
    void SetFigure(const HeroData& hero);
    void RefreshStats(const HeroInfo& finalInfo);
    void RefreshLevel(const HeroData& hero);
    void RefreshButtons(const HeroData& hero);
    void RefreshFightButton(const HeroData& hero);
    void SetSlotIcon(engine::Node* slot, engine::Ptr<engine::Node> icon);
    void ShowPage(int tab);

    std::vector<HeroEntry> m_vHeroData;
    std::vector<std::size_t> m_vBattleHeroIndex;
    std::vector<std::size_t> m_vOriBattleHeroIndex;
    std::vector<engine::Ptr<engine::ui::Widget>> m_items;
    std::optional<std::size_t> m_curHeroIndex;
    bool m_bUnlock = false;
    int m_currTabIndex = 0;
    int m_firstTab = 1;
    int m_curHeroLevel = 1;
    bool m_bReady = false;
    bool m_bUpgrading = false;
    std::vector<HeroSkillSlot> m_vSkillData;
    std::vector<HeroGemSlot> m_vGemData;

    engine::ui::ListView* m_list = nullptr;
    std::shared_ptr<TabButton> m_tabs;
    engine::Ptr<engine::ProgressTimer> m_expBar;
    engine::Ptr<native::SkeletonUnit> m_figure;
    std::vector<engine::Ptr<engine::Sprite>> m_filledStars;
    std::vector<engine::Ptr<engine::Node>> m_slotGlows;
};
