// The local server's activity roads, answered from each account's stored state: the activity
// list from a table of its own (one activity of each page kind with a window around now, the
// video advert's rows and a soldier gift pack), the log of diamonds bought and spent (kept from
// every change of the stored account record), the claimed awards, an award paid once and only
// while its condition holds (the advert's at most five a day and 300 s apart), the seven-day
// sign-in and the daily box after it, the monthly sign-in with make-ups for diamonds, the
// growth fund's purchase and the redeem codes of a small table.
#pragma once

#include <mutex>

namespace localserver {

class HeroRoads;
class LocalServer;
class PlayerRoads;

class ActivityRoads {
public:
    static constexpr int kFundShopId = 9001;
    static constexpr int kResignPrice = 50;
    static constexpr int kMaxAdViews = 5;
    static constexpr long long kAdGap = 300;

    /// Adds the handlers, the list's load filter, the log's watcher and the redeem servlet;
    /// after the item, mode and shop roads (it takes over the daily box and the fund's
    /// purchase and hands the other boxes and purchases on).
    void install(LocalServer& server, PlayerRoads& players, const HeroRoads& heroes);

private:
    std::mutex m_redeemMutex;  ///< the servlet runs beside the game handlers
};

}  // namespace localserver
