// The unlock of a soldier the player does not own yet, and the showcase of the new soldier.
// UnitUnlockDlg shows the soldier, its stars, rating and level-1 values and what unlocking
// takes: a soldier of the same camp at a level, and items and gold. Confirm sends the unlock
// when every condition holds (else it reports the last failing one and points at the short
// item); a confirmed unlock files the soldier in the player model and carries it in a light
// trail to its button in the camps, which then show UnitUnlockedDlg. A soldier without an
// unlock rule cannot be unlocked: the dialog says so and sends nothing. Both are shown by the
// camps, not modules.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/MainMenuUI/UnlockDlgBase.h"

#include <optional>

namespace engine {
class Label;
}
namespace native {
class SkeletonUnit;
}

class UnitUnlockDlg : public UnlockDlgBase {
public:

    /// Null (with a log line) for an id outside the role table.
    static engine::Ptr<UnitUnlockDlg> create(int soldierId, engine::Vec2 targetPoint);
    UnitUnlockDlg(int soldierId, engine::Vec2 targetPoint);

    void onEnter() override;

    void RefreshUI() override;
    void OnButtonClicked();

    bool HasRule() const { return m_rule.has_value(); }
    /// The request is out, or the unlock animation plays.
    bool IsRequestOpen() const { return IsBusy(); }
    engine::Label* GetLevelLabel() const { return m_levelLabel.get(); }

private:
    void InitUI();
    void InitSoldier();
    void UnlockCallback();
    void PlayUnlockAnim();

    int m_soldierId = 0;
    engine::Vec2 m_targetPoint;
    SoldierInfo m_info;
    std::optional<td::RoleUnlock> m_rule;
    int m_quality = 1;
    engine::Ptr<engine::Node> m_prerequisite;
    engine::Ptr<engine::Label> m_levelLabel;
};

class UnitUnlockedDlg : public BaseDlg {
public:
    static constexpr const char* kShowEffect = "UI_effect/UI_goumaiyingxiong_01";

    static engine::Ptr<UnitUnlockedDlg> create(int soldierId);
    explicit UnitUnlockedDlg(int soldierId);

    void onEnter() override;

    bool IsShowing() const { return m_bShowing; }
    int GetSoldierId() const { return m_soldierId; }

private:
    void InitUI();
    void AddEvents();
    void ShowSoldierAnim();

    int m_soldierId = 0;
    bool m_bShowing = false;
    engine::Node* m_card = nullptr;
    engine::Ptr<native::SkeletonUnit> m_figure;
};
