// The local server's shop roads. Purchases with money: an order number for a product row that
// exists, the receipt check (only the stand-in receipt of the game's own test store for that
// very order passes), and the order poll, which confirms a checked order once and then credits
// the stored account (the package's diamonds with the first-purchase mark, the total bought and
// the VIP level, the card days, or the gift pack's rewards) and pushes the new wallet and items
// with the next reply. The shops: each shop's stock drawn from the shop table, kept per account
// and renewed at the server's midnight or by a refresh (free while the day's free refreshes
// last, else 30 diamonds); exchanges charged in the entry's currency and refused once an entry
// is sold out. The card draw: one card from a fixed pool, the same for an account on one day,
// for diamonds unless the draw's free time has come. The gold and stamina exchanges at the cost
// the dialog shows, counted per day. Also the activity, task-award, friend, mail, leaderboard
// and chat messages of the player-side screens.
#pragma once

#include "app/utils/PlatformBridge.h"

#include <map>
#include <mutex>
#include <string>

namespace korvat {
class MallBuyRequest;
}

namespace localserver {

class LocalServer;
class PlayerRoads;
struct GameReply;

class ShopRoads {
public:
    /// The stand-in receipt of an order that the test store "bought": this text and the order.
    static constexpr const char* kTestReceipt = kTestStoreReceipt;
    static constexpr int kRefreshCost = 30;

    /// Adds the servlets and the message handlers; before the server starts.
    void install(LocalServer& server, PlayerRoads& players);

    /// A MallBuy of the gold (8999) or stamina (9000) exchange; false (nothing answered) for
    /// any other entry.
    static bool buyExchange(PlayerRoads& players, long long account,
                            const korvat::MallBuyRequest& request, GameReply& reply);

private:
    struct Order {
        long long account = 0;
        int type = 0;
        int item = 0;
        bool receiptChecked = false;
        int polls = 0;
    };

    /// Credits a confirmed order to the stored account and queues the pushes.
    void credit(PlayerRoads& players, const Order& order);

    std::mutex m_mutex;
    std::map<std::string, Order> m_orders;
    std::string m_lastOrder;  ///< the order given out last: the one an Android receipt is for
    int m_nextOrder = 1;
};

}  // namespace localserver
