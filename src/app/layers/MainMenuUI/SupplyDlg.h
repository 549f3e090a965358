// The supply hub behind the home scene's supply button: one way into the shops and one into
// top-up. The shops' button carries a red point while the store's daily mark is due.
#pragma once

#include "app/layers/BaseDlg.h"

class SupplyDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";

    static engine::Ptr<SupplyDlg> create();
    SupplyDlg();

    void onEnter() override;
    void onExit() override;

    void initUI();
    void AddButtonEvents();
};
