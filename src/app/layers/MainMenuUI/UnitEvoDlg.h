// The star-up of an owned soldier: its head with the stars now and after, the critical and dodge
// rates that each star raises, the level it must have reached and the items and gold the step
// costs. The evolve button (its own touch handler) sends the request when the check passes; a
// confirmed star-up plays its effect, raises the star in the player model and tells the camps
// (SOLDIER_UPGRADE 2), which show the star-up popup. Shown by the camps, not a module.
#pragma once

#include "app/layers/MainMenuUI/StarUpDlgBase.h"

#include <utility>

class UnitEvoDlg : public StarUpDlgBase {
public:
    static constexpr int kStarGrowth = 5;  ///< critical and dodge rate per star, in per cent

    static engine::Ptr<UnitEvoDlg> create(int soldierId);
    explicit UnitEvoDlg(int soldierId);

    std::pair<bool, td::ErrorCode> CheckCanEvo() const override;
    void RefreshNeedItems() override;

    bool IsActionOver() const { return !m_bAnimating; }

private:
    void InitInfo();
    bool SendEvo() override;
    void EvoSuccess() override;

    int m_soldierId = 0;
};
