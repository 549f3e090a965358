// The play hub: three big buttons into the campaign's chapter map, the arena and the dungeon
// hub. It only routes: the router refuses a mode that is still locked, with its own toast.
#pragma once

#include "app/layers/MainMenuUI/HubDlg.h"

class PlayLayer : public HubDlg {
public:
    static engine::Ptr<PlayLayer> create();
    PlayLayer();

    void onExit() override;

    void initUI();

private:
    /// A tap on a mode reports the hub's guide step.
    void BeforeRoute() override;
};
