// What the hub pages of the menus share (the play hub, the supply hub): a full-screen page of
// big buttons, each opening one module of the router (the router refuses a locked one with its
// own toast); the buttons take taps once the page is on the screen, and the guide is checked
// then and at every CHECK_GUIDE.
#pragma once

#include "app/layers/BaseDlg.h"

#include <vector>

class HubDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";

    /// A big button and the module it opens.
    struct Route {
        const char* button;
        td::UIModule module;
    };

    void onEnter() override;
    /// Each route's button, with the press zoom, opens its module.
    void AddButtonEvents();

protected:
    HubDlg(td::UIModule module, const char* name, std::vector<Route> routes);
    /// The layout `layout` with the common top bar titled `title` over the page background.
    void LoadHub(const char* layout, const char* title);
    /// Before a route opens its module (nothing by default).
    virtual void BeforeRoute() {}

private:
    std::vector<Route> m_routes;
};
