// The star-up of an owned soldier: its head with the stars now and after, the critical and dodge
// rates that each star raises, the level it must have reached and the items and gold the step
// costs. The evolve button (its own touch handler) sends the request when the check passes; a
// confirmed star-up plays its effect, raises the star in the player model and tells the camps
// (SOLDIER_UPGRADE 2), which show the star-up popup. Shown by the camps, not a module.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <utility>

class CostRow;
namespace engine::ui {
class Button;
}

class UnitEvoDlg : public BaseDlg {
public:
    static constexpr int kStarGrowth = 5;  ///< critical and dodge rate per star, in per cent
    static constexpr const char* kGainEffect = "UI_effect/EFT_dedaojineng_01";

    static engine::Ptr<UnitEvoDlg> create(int soldierId);
    explicit UnitEvoDlg(int soldierId);

    void onEnter() override;
    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    /// (possible, why not): the highest star, the level cap, then the first short cost entry.
    std::pair<bool, td::ErrorCode> CheckCanEvo() const;
    void RefreshNeedItems();
    void OnBtnClicked();

    bool IsActionOver() const { return m_bActionOver; }
    bool IsTitleBright() const { return m_bTitleBright; }
    bool IsBusy() const { return !m_bActionOver || m_guard.IsBusy(); }
    CostRow* GetCostRow() const { return m_costRow.get(); }
    engine::ui::Button* GetButton() const { return m_button; }

private:
    void InitInfo();
    void InitBtn();
    void EvoSuccess();

    int m_soldierId = 0;
    bool m_bActionOver = true;
    bool m_bTitleBright = false;
    RequestGuard m_guard;
    engine::Node* m_costPanel = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::Ptr<CostRow> m_costRow;
};
