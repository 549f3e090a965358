// The play hub: three big buttons into the campaign's chapter map, the arena and the dungeon
// hub. It only routes: the router refuses a mode that is still locked, with its own toast.
#pragma once

#include "app/layers/BaseDlg.h"

class PlayLayer : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";

    static engine::Ptr<PlayLayer> create();
    PlayLayer();

    void onEnter() override;
    void onExit() override;

    void initUI();
    void AddButtonEvents();
};
