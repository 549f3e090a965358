// The soldier camps (module Camp): six camps of six soldiers each (id camp x 100 + index). For
// the selected soldier it shows the barracks and the soldier, name, rating, level and
// experience, stars, six combat values and what it counters, and leads to the growth dialogs:
// unlock, level-up with experience items, star-up and, for the two top soldiers of a camp, the
// skill. Red points, a looping can-unlock effect on soldiers that can be unlocked now and a
// periodic weak-guide arrow show what the player can do next. It sends no request itself: it
// redraws from the player's soldier records when the growth dialogs report back.
#pragma once

#include "app/data/ArmyData.h"
#include "app/layers/BaseDlg.h"
#include "engine/ui/UiFwd.h"

#include <optional>
#include <vector>

namespace native {
class SkeletonUnit;
}

class UnitDlg : public BaseDlg {
public:
    enum class RefreshType { Evo = 1, LevelUp = 2 };

    static constexpr int kCamps = 6;
    static constexpr int kSoldiers = 6;
    static constexpr float kEntryTime = 1.2f;  ///< content and listeners, then controls 0.1 s on
    static constexpr float kReadyDelay = 0.1f;
    static constexpr float kWeakGuideInterval = 5;
    static constexpr float kShowcaseDelay = 0.55f;
    static constexpr int kLevelUpSound = 55;
    static constexpr const char* kCanUnlockEffect = "UI_effect/UI_tishikeyong_02";
    static constexpr const char* kWeakArrow = "UI_effect/UI_ruoyindao_01";
    static constexpr const char* kUnlockEffect = "UI_effect/UI_jiesuo_01";
    static constexpr const char* kLevelUpEffect = "UI_effect/UI_shengji_01";
    static constexpr const char* kUpHint = "UI_effect/UI_shengjitishi_02";
    static constexpr const char* kLockIcon = "UI/camp/suo_icon.png";

    static engine::Ptr<UnitDlg> create();
    UnitDlg();

    void onEnter() override;
    void onExit() override;

    void OnTabClicked(int index);
    void OnSoldierIconClicked(int index);
    void RefreshUI(std::optional<RefreshType> refreshType = {});
    void RefreshStars(const SoldierData& record);
    void RefreshButtons(const SoldierData& record);
    void RefreshRP(const SoldierData& record);
    void UpdateSoldierIcon(std::optional<td::CareerType> career);
    /// The weak-guide arrow on the first soldier of indexes 2 to 6 not owned whose prerequisite
    /// is owned; nothing while a guide group runs.
    void WeakGuide();
    void OnUpgradeClicked();
    void OnEvoClicked();
    void OnSkillClicked();
    /// SOLDIER_UPGRADE 1: the bar fills over the levels gained.
    void UpgradeCallback();
    /// SOLDIER_EVO: the panel with the new stars.
    void EvoCallback();
    /// SOLDIER_UNLOCK: the unlock effect, then the showcase and the new soldier selected.
    void UnlockUnit(int soldierId);

    /// The owned record, or the star-1, level-1 preview of a soldier not owned; nothing for an
    /// id outside the role table.
    static std::optional<SoldierData> RecordOf(int soldierId);

    int GetCampIndex() const { return m_campIndex; }
    int GetSoldierIndex() const { return m_soldierIndex; }
    int GetSoldierId() const { return soldierId; }
    bool IsSoldierUnlock() const { return m_bUnlock; }
    int GetCurSoldierLevel() const { return curSoldierLevel; }
    bool IsReady() const { return m_bReady; }
    bool IsUpgrading() const { return m_bUpgrading; }
    engine::ui::Button* GetSoldierButton(int index) const;
    engine::ui::Button* GetTab(int index) const;
    engine::ProgressTimer* GetExpBar() const { return m_expBar.get(); }
    const std::vector<engine::Ptr<engine::Sprite>>& GetFilledStars() const { return m_stars; }
    std::size_t GetCanUnlockEffectCount() const { return m_canUnlockEffects.size(); }
    native::SkeletonUnit* GetSoldierAnim() const { return m_soldierAnim.get(); }
    native::SkeletonUnit* GetBarracksAnim() const { return m_barracksAnim.get(); }

private:
    engine::Node* node(const std::string& name) const;
    void setText(const std::string& name, const std::string& text);
    void PlayEntry();
    void OnEntryDone();
    void AddTabs();
    void AddListeners();
    void AddBtnEvent();
    void StartWeakGuide();
    void StopWeakGuide();
    void PlayLevelUpEffect();
    void ShowExp(const SoldierData& record);

    int m_campIndex = -1;
    int m_soldierIndex = -1;
    int soldierId = 0;
    bool m_bUnlock = true;
    int curSoldierLevel = 0;
    bool m_bReady = false;
    bool m_bUpgrading = false;
    bool m_bItemsPending = false;
    bool m_bTabTapping = false;  ///< between a tab tap's two guide reports  ///< an item update
                                 ///< came while the level-up bar ran
    std::optional<engine::TimerHandle> m_weakGuideTimer;

    engine::Ptr<engine::ProgressTimer> m_expBar;
    std::vector<engine::Ptr<engine::Sprite>> m_stars;
    std::vector<engine::Ptr<engine::Node>> m_canUnlockEffects;
    engine::Ptr<native::SkeletonUnit> m_soldierAnim;
    engine::Ptr<native::SkeletonUnit> m_barracksAnim;
    engine::Ptr<engine::Node> m_rateIcon;
};
