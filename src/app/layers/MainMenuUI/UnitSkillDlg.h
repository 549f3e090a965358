// The skill upgrade of an owned soldier (the fifth and sixth of a camp): the skill's icon, name,
// level and description at that level, the soldier level the next step needs and the upgrade
// material held against the count needed. A confirmed upgrade raises the skill level in the
// player model (the record, its battle skill and the power are rebuilt at once) and redraws;
// the dialog stays open for the next step. Shown by the camps, not a module.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <utility>

namespace engine::ui {
class Button;
class RichText;
}  // namespace engine::ui

class UnitSkillDlg : public BaseDlg {
public:
    static constexpr int kMaterial = 20006;
    static constexpr int kNeedStar = 4;
    static constexpr const char* kUpgradeEffect = "UI_effect/UI_iconshengji_01";

    static engine::Ptr<UnitSkillDlg> create(int soldierId);
    explicit UnitSkillDlg(int soldierId);

    void onEnter() override;
    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    void RefreshUI();
    void RefreshNeedItem();
    /// (true, SUCCESS), or false and why: the last level, the star, the level, the material.
    std::pair<bool, td::ErrorCode> CheckCanUpgrade() const;
    static int GetUpgradeNeedNum(int level) { return level * 2; }
    /// The soldier level needed to rise from skill level `level`.
    static int GetNeedLevel(int level) { return (level - 1) * 2; }
    void OnUpgradeClicked();

    int GetSkillId() const { return m_skillId; }
    int GetSkillLevel() const;
    engine::ui::Button* GetButton() const { return m_button; }
    bool IsBusy() const { return m_guard.IsBusy(); }

private:
    void InitUI();
    void SkillUpgradeSuccess();

    int m_soldierId = 0;
    int m_skillId = 0;
    RequestGuard m_guard;
    engine::ui::Button* m_button = nullptr;
    engine::Node* m_bg = nullptr;
    engine::Ptr<engine::ui::RichText> m_desc;
};
