// The supply hub behind the home scene's supply button: one way into the shops and one into
// top-up. The shops' button carries a red point while the store's daily mark is due.
#pragma once

#include "app/layers/MainMenuUI/HubDlg.h"

class SupplyDlg : public HubDlg {
public:
    static engine::Ptr<SupplyDlg> create();
    SupplyDlg();

    void initUI();
};
