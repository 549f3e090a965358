// The server picker: the last server entered and every server three to a row with its state
// icon; a pick makes it the chosen game server of the login scene on screen.
#pragma once

#include "app/data/ServerData.h"
#include "app/layers/BaseDlg.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class ServerDlg : public BaseDlg {
public:
    static constexpr int kPerRow = 3;
    static constexpr float kListWidth = 560;
    static constexpr float kListHeight = 210;
    static constexpr float kItemWidth = 550;
    static constexpr float kItemHeight = 53;
    static constexpr float kNameSize = 18;

    static engine::Ptr<ServerDlg> create(std::vector<ServerData> servers);
    explicit ServerDlg(std::vector<ServerData> servers);

    /// The state icon of a server state: "UI/login/state_icon<open>.png".
    static std::string StateIcon(int open);
    /// Picks `server`: the running login scene takes it, then the dialog closes.
    void Pick(const ServerData& server);

    engine::ui::Button* GetLastButton() const { return m_btnLast; }
    engine::ui::ListView* GetListView() const { return m_UIListView.get(); }

private:
    void InitLastServer();
    void InitServerList();
    /// The server's name and icon on `button`; without `iconFallback` a missing icon is left out.
    void ShowServer(engine::ui::Button& button, const ServerData& server, bool iconFallback);

    std::vector<ServerData> m_vServers;
    engine::ui::Button* m_btnLast = nullptr;
    engine::Ptr<engine::ui::ListView> m_UIListView;
};
