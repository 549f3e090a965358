// The local server's purchase servlets (order number, receipt checks, order state: an order
// is confirmed on its second poll after a receipt) and the activity, task-award, friend, mail,
// leaderboard and chat messages of the player-side screens.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace localserver {

class LocalServer;

class ShopRoads {
public:
    /// Adds the servlets and the message handlers; before the server starts.
    void install(LocalServer& server);

private:
    struct Order {
        bool receiptChecked = false;
        int polls = 0;
    };

    std::mutex m_mutex;
    std::map<std::string, Order> m_orders;
    std::string m_lastOrder;  ///< the order given out last: the one an Android receipt is for
    int m_nextOrder = 1;
};

}  // namespace localserver
