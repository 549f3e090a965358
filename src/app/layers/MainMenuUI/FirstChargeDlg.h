// The first top-up's offer: hero 1000 and two items shown as its gift, and one button that leads
// to top-up.
#pragma once

#include "app/layers/BaseDlg.h"

class FirstChargeDlg : public BaseDlg {
public:
    static constexpr int kHero = 1000;
    static constexpr int kItems[] = {20121, 20122};

    static engine::Ptr<FirstChargeDlg> create();
    FirstChargeDlg();

    void onEnter() override;
    void onExit() override;

private:
    void InitUI();
    void AddEvents();
};
