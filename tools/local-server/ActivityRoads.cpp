/*
 * Serves the activities of the game: the activity list and its awards, the seven-day and monthly
 * sign-ins, the daily box, the growth fund and the redeem codes. A handler typically loads an
 * Account, checks its rule, changes that copy, saves it and reports the changes after the reply's
 * state. Saving the account record also runs the store watcher, which keeps the log of diamonds
 * bought and spent that the top-up and spending activities are measured by. Installation wraps the
 * box and shop handlers already on the server, so those have to be added before this one.
 */
#include "ActivityRoads.h"

#include "app/config/shop_item_hero.h"
#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/platform/Log.h"

#include "HeroRoads.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/ArenaProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;
using C = td::ActConditionType;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
// The item id in a box request that means the daily box; other ids are passed on to the handler
// installed earlier.
constexpr int kSignInBox = 1;
constexpr int kSevenDays = 7;
constexpr long long kDay = 86400;
/// Where an account's activity records are kept among its stored replies (far above every
/// message id and apart from the shop's records): the claimed awards, the log of diamonds
/// bought (type 1) and spent (type 0) with the amount in `id`, and the redeemed codes.
constexpr int kClaimsKey = 900200;
constexpr int kLedgerKey = 900201;
// The codes are kept as a tool list with the code's text in each entry's `num`, while claims and
// the diamond log both use the completed-activity message.
constexpr int kCodesKey = 900202;

// Lets a private record go through the same load and store calls as a real reply, which take a
// request id as their key.
RequestID recordKey(int key) {
    return static_cast<RequestID>(key);
}

// Wall-clock time, because the values are stored with the account and compared again in later
// runs.
long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The date in the server's own time zone, which decides when a day or month turns. localtime_r
// fills the caller's buffer, so calls from different threads don't overwrite each other.
std::tm localOf(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

/// A new day has begun at `now` since `before`: a full day has passed or the local date moved.
bool newDay(long long now, long long before) {
    // A stored time of 0, from an account that has never signed, is settled here as well.
    if (now - before >= kDay) {
        return true;
    }
    const std::tm a = localOf(now);
    const std::tm b = localOf(before);
    // Year and month are compared too because the day number falls at a month's end: from 31
    // January to 1 February the month is greater, from 31 December to 1 January the year. Signing
    // at 23:50 and again at 00:10 therefore counts as a new day after twenty minutes.
    return a.tm_year > b.tm_year || a.tm_mon > b.tm_mon || a.tm_mday > b.tm_mday;
}

bool sameMonth(long long a, long long b) {
    const std::tm x = localOf(a);
    const std::tm y = localOf(b);
    // The year matters: March of one year and March of the next are different months.
    return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon;
}

// ---- the activity table ----------------------------------------------------------------------

struct Award {
    int item = 0;
    int num = 0;
};
// One claimable row of an activity. Its id is unique within the activity alone, so a claim is
// recorded as the activity's id together with the row's.
struct Line {
    int id = 0;
    std::vector<Award> award;
    // Without a condition conditionHolds refuses the row; the advert's rows have none and are
    // limited by count and time instead.
    std::optional<C> condition;
    // What the condition is measured against: a camp level, a mission id, an arena rank, seconds
    // or diamonds, depending on its kind.
    int value = 0;
};
struct Activity {
    int id = 0;
    const char* name = "";
    const char* desc = "";
    bool window = true;  ///< from three days ago to a week ahead
    std::vector<Line> lines;
};

int kind(td::ActType type) {
    return static_cast<int>(type);
}

// Built on the first call and never changed afterwards, so pointers to its activities and rows
// stay valid for the whole run.
const std::vector<Activity>& activityTable() {
    static const std::vector<Activity> table = [] {
        const Award gold{td::ItemID_Gold, 5000};
        const Award diamonds{td::ItemID_Diamond, 50};
        const Award stamina{td::ItemID_Stamina, 20};
        std::vector<Activity> list;
        // A row reads as id, awards, condition, value: row 1 here gives 5000 gold once the camp
        // has reached level 5.
        list.push_back({1001, "Camp race", "Raise your base camp for rewards.", true,
                        {{1, {gold}, C::Base, 5},
                         {2, {gold, diamonds}, C::Base, 10},
                         {3, {{td::ItemID_Diamond, 200}}, C::Base, 20}}});
        list.push_back({1002, "Campaign", "Win these missions of the campaign.", true,
                        {{1, {gold}, C::Mission, 1000},
                         {2, {stamina}, C::Mission, 1001},
                         {3, {diamonds}, C::Mission, 1002}}});
        // The values fall from row to row because a smaller rank is the better one.
        list.push_back({1003, "Arena ladder", "Climb the arena ranking.", true,
                        {{1, {{td::ItemID_Check, 100}}, C::Arena, 1000},
                         {2, {diamonds}, C::Arena, 500},
                         {3, {{td::ItemID_Diamond, 300}}, C::Arena, 100}}});
        // The values are seconds since the last online reward, not a running total: claimed in
        // order, rows 1 and 2 take 300 + 900 = 1200 seconds.
        list.push_back({1004, "Stay online", "Stay in the game for rewards.", true,
                        {{1, {gold}, C::Online, 300},
                         {2, {stamina}, C::Online, 900},
                         {3, {diamonds}, C::Online, 1800},
                         {4, {gold}, C::Online, 3600},
                         {5, {{td::ItemID_Diamond, 100}}, C::Online, 7200}}});
        list.push_back({1005, "Top-up gift", "Top up diamonds in these days for extra rewards.",
                        true,
                        {{1, {gold}, C::Charge, 60},
                         {2, {diamonds}, C::Charge, 300},
                         {3, {{td::ItemID_Diamond, 150}}, C::Charge, 600}}});
        list.push_back({1006, "Big spender", "Spend diamonds in these days for rewards.", true,
                        {{1, {gold}, C::Consume, 100}, {2, {stamina}, C::Consume, 500}}});
        // No window, so its times stay unset; besides the camp level, a claim needs the fund to
        // have been bought.
        list.push_back({kind(td::ActType::Fund), "Growth fund", "", false,
                        {{1, {{td::ItemID_Diamond, 200}}, C::Base, 10},
                         {2, {{td::ItemID_Diamond, 300}}, C::Base, 20},
                         {3, {{td::ItemID_Diamond, 500}}, C::Base, 30}}});
        // This activity and the two after it have no rows, so they appear in the list but an award
        // request for them finds no row and fails.
        list.push_back({kind(td::ActType::Charge), "Top up", "", true, {}});
        list.push_back({kind(td::ActType::NewSignIn), "Seven days", "", true, {}});
        list.push_back({kind(td::ActType::Invite), "Invite", "", true, {}});
        list.push_back({10001, "Soldier pack", "", true, {{1, {{1, 1}}, std::nullopt, 0}}});
        list.push_back({50000, "Video advert", "", false,
                        {{1, {gold}, std::nullopt, 0},
                         {2, {{td::ItemID_Gold, 2000}}, std::nullopt, 0},
                         {3, {stamina}, std::nullopt, 0},
                         {4, {{td::ItemID_Diamond, 10}}, std::nullopt, 0}}});
        return list;
    }();
    return table;
}

const Activity* findActivity(int id) {
    for (const Activity& activity : activityTable()) {
        if (activity.id == id) {
            return &activity;
        }
    }
    return nullptr;
}

// Builds the list for the given moment. The window is counted from `now`, so it moves along with
// each load and an activity with a window is always shown as running.
korvat::GetActivityListResponse activityList(long long now) {
    korvat::GetActivityListResponse list;
    for (const Activity& activity : activityTable()) {
        korvat::ActivityProto* proto = list.add_activityproto();
        proto->set_type(activity.id);
        proto->set_name(activity.name);
        proto->set_desc(activity.desc);
        if (activity.window) {
            proto->set_start_time(now - 3 * kDay);
            proto->set_end_time(now + 7 * kDay);
        }
        for (const Line& line : activity.lines) {
            korvat::ActivityItemProto* row = proto->add_activityproto();
            row->set_id(line.id);
            for (const Award& award : line.award) {
                // An award travels as text, item id and amount joined by '#': one piece of item 1
                // becomes "1#1".
                row->add_award(std::to_string(award.item) + "#" + std::to_string(award.num));
            }
            if (line.condition) {
                korvat::ConditionProto* condition = row->add_conditions();
                condition->set_id(static_cast<int>(*line.condition));
                condition->set_value(line.value);
            }
        }
    }
    return list;
}

// ---- the monthly rewards and the daily box ---------------------------------------------------

Award monthReward(int position) {
    static const Award rotation[] = {{td::ItemID_Gold, 2000},
                                     {td::ItemID_Stamina, 10},
                                     {20102, 2},
                                     {td::ItemID_Gold, 5000},
                                     {td::ItemID_Diamond, 20}};
    // Positions count from 1 and the five rewards repeat: position 7 gives (7 - 1) % 5 = 1, the
    // second entry, 10 stamina.
    return rotation[std::size_t(position - 1) % std::size(rotation)];
}

int daysInMonth(long long now) {
    std::tm local = localOf(now);
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = local.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // tm_mon counts from 0, so 1 is February; it has 29 days in 2028 and 28 in 2100, which divides
    // by 100 but not by 400.
    return local.tm_mon == 1 && leap ? 29 : days[local.tm_mon];
}

std::vector<Award> boxContent(long long account, long long now) {
    static const std::vector<std::vector<Award>> boxes = {
        {{td::ItemID_Gold, 3000}, {td::ItemID_Stamina, 10}},
        {{td::ItemID_Gold, 1500}, {td::ItemID_Diamond, 20}},
        {{20102, 3}, {td::ItemID_Gold, 2000}}};
    const std::tm local = localOf(now);
    // The box follows from the account and the day of the year, with no chance in it: account 7 on
    // day 10 gets 17 % 3 = 2, the third box, and the next day 18 % 3 = 0, the first.
    return boxes[std::size_t((account + local.tm_yday) % static_cast<long long>(boxes.size()))];
}

// ---- the redeem codes ------------------------------------------------------------------------

struct Code {
    const char* code;
    std::vector<Award> award;
};
const std::vector<Code>& codeTable() {
    static const std::vector<Code> codes = {
        {"WELCOME2026", {{td::ItemID_Diamond, 100}, {td::ItemID_Gold, 10000}}},
        {"KORVAT", {{td::ItemID_Stamina, 30}}},
        {"FRONTLINE", {{20102, 5}}}};
    return codes;
}

// ---- an account's state ----------------------------------------------------------------------

/// The account record, the backpack and what a reply reports of their changes.
struct Account {
    PlayerRoads& players;
    long long id;
    // This and the backpack are working copies: changes reach the stored records through save(),
    // so a handler that refuses midway just drops them.
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    // Collects the item changes made by giveAward, for report() to send.
    korvat::UpdateItemsResponse pushed;

    Account(PlayerRoads& roads, long long account)
        : players(roads),
          id(account),
          detail(storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack)) {}

    void give(const Award& award) {
        // Stamina is a plain number of the account record and is added there directly; other
        // awards go through giveAward.
        if (award.item == td::ItemID_Stamina) {
            detail.set_stamina(detail.stamina() + award.num);
        } else {
            giveAward(detail, pack, pushed, award.item, award.num);
        }
    }
    bool save() {
        // Storing the account record triggers the watcher set in install(), so a drop in diamonds
        // made on this copy is logged as spent without the handler doing anything. The backpack is
        // stored only after the account record has been.
        return players.storeReply(id, RequestID::JoinGame, detail) &&
               players.storeReply(id, RequestID::GetPack, pack);
    }
    /// The wallet and the item changes, with the reply.
    void report(GameReply& reply) {
        addWallet(reply, detail);
        addItems(reply, pushed);
    }
};

// The same record serves two ends: it is sent to the client as the list of completed activities,
// and it is checked before an award is given.
korvat::GetCompleteActivityListResponse claimsOf(PlayerRoads& players, long long account) {
    return storedReply<korvat::GetCompleteActivityListResponse>(players, account,
                                                                recordKey(kClaimsKey));
}

/// The diamonds of the log's kind (1 bought, 0 spent) within the window; no window: all.
long long logged(PlayerRoads& players, long long account, int type, long long from, long long to) {
    long long sum = 0;
    const auto ledger = storedReply<korvat::GetCompleteActivityListResponse>(
        players, account, recordKey(kLedgerKey));
    for (const korvat::ActivityOverProto& entry : ledger.over()) {
        // Both ends of the window count as inside. The pair 0 and 0 stands for no window, which is
        // what activities without one pass.
        const bool inside = (from == 0 && to == 0) || (entry.ctime() >= from && entry.ctime() <= to);
        if (entry.type() == type && inside) {
            // In the log an entry's `id` holds the amount of diamonds, not an identifier.
            sum += entry.id();
        }
    }
    return sum;
}

// Tells whether the account meets a row's condition now, from the stored records and without
// changing them. The window matters for the two diamond conditions alone.
bool conditionHolds(PlayerRoads& players, const Account& account, const Line& line,
                    long long from, long long to, long long now) {
    if (!line.condition) {
        return false;
    }
    switch (*line.condition) {
        case C::Base:
            return account.detail.camp() >= line.value;
        case C::Mission: {
            const auto missions = storedReply<korvat::GetMissionsResponse>(
                players, account.id, RequestID::GetMissions_req);
            // The mission itself has to be among the stored ones; a later mission does not stand
            // in for it.
            return std::any_of(missions.missions().begin(), missions.missions().end(),
                               [&](const korvat::MissionProto& m) {
                                   return m.missionid() == line.value;
                               });
        }
        case C::Arena: {
            const auto arena = storedReply<korvat::GetPVPDataResponse>(players, account.id,
                                                                       RequestID::GetPVPData_req);
            // A rank of 0 means there is none yet and must not pass as better than first. A best
            // rank of 450 meets the rows for 1000 and 500 but not the one for 100.
            return arena.has_arenaproto() && arena.arenaproto().max_rank() > 0 &&
                   arena.arenaproto().max_rank() <= line.value;
        }
        case C::Online:
            // Measured from the stored time, which a claimed online row moves to the present.
            return now >= account.detail.onlinerewardtime() + line.value;
        case C::Charge:
            return logged(players, account.id, 1, from, to) >= line.value;
        case C::Consume:
            return logged(players, account.id, 0, from, to) >= line.value;
    }
    return false;
}

}  // namespace

// The handlers keep references to the player records and the hero roads, and the code servlet
// keeps `this`, so all three must outlive the server's use of them.
void ActivityRoads::install(LocalServer& server, PlayerRoads& players, const HeroRoads& heroes) {
    // The list is the table's, with windows around the moment of the load.
    players.setLoadFilter(RequestID::GetActivityList, [](long long, std::string) {
        // The stored text is ignored: the client gets a freshly built list on each load.
        return activityList(nowSeconds()).SerializeAsString();
    });

    // Every change of the account record: a higher total bought is logged as bought, fewer
    // diamonds as spent.
    players.setStoreWatcher(RequestID::JoinGame, [&players](long long account,
                                                            const std::string& before,
                                                            const std::string& after) {
        korvat::UserDetail old;
        korvat::UserDetail now;
        // With either record unreadable there is no difference to measure, so nothing is logged.
        if (!old.ParseFromString(before) || !now.ParseFromString(after)) {
            return;
        }
        // Bought comes from the running total in the VIP record, spent from the wallet. A top-up
        // of 60 raises both, giving 60 bought and -60 spent, of which the first is logged;
        // diamonds from an award leave the total alone and are not logged.
        const int bought = now.vipproto().diamond() - old.vipproto().diamond();
        const int spent = old.diamond() - now.diamond();
        if (bought <= 0 && spent <= 0) {
            return;
        }
        auto ledger = storedReply<korvat::GetCompleteActivityListResponse>(
            players, account, recordKey(kLedgerKey));
        const long long time = nowSeconds();
        // One change can hold both kinds, so each gets its own entry with the same time.
        for (auto [type, amount] : {std::pair{1, bought}, std::pair{0, spent}}) {
            if (amount > 0) {
                korvat::ActivityOverProto* entry = ledger.add_over();
                entry->set_type(type);
                entry->set_id(amount);
                entry->set_ctime(time);
            }
        }
        // This goes under the log's own key, not the account record's, so it does not set off this
        // watcher again.
        players.storeReply(account, recordKey(kLedgerKey), ledger);
    });

    server.addGameHandler(RequestID::GetUserLog, [&players](const GameRequest& from,
                                                            const MessageBlock& block,
                                                            GameReply& reply) {
        korvat::GetUserLogRequest request;
        korvat::GetUserLogResponse answer;
        if (parseBody(block, request)) {
            // Item 1 asks for diamonds bought; any other value asks for those spent.
            const int type = request.item_id() == 1 ? 1 : 0;
            answer.set_num(static_cast<int>(
                logged(players, *from.accountId, type, request.s_time(), request.e_time())));
        }
        reply.add(RequestID::GetUserLog, answer);
    });

    server.addGameHandler(RequestID::GetCompleteActivityList,
                          [&players](const GameRequest& from, const MessageBlock&,
                                     GameReply& reply) {
                              reply.add(RequestID::GetCompleteActivityList,
                                        claimsOf(players, *from.accountId));
                          });

    // An award row: once, while its condition holds (the advert's rows: at most five a day and
    // 300 s apart); the fund's rows only once the fund is bought.
    server.addGameHandler(RequestID::GetActivityAward, [&players](const GameRequest& from,
                                                                  const MessageBlock& block,
                                                                  GameReply& reply) {
        korvat::GetActivityAwardRequest request;
        // An unreadable request and an unknown activity both end as null here, so no row is found
        // and the claim is refused below.
        const Activity* activity = parseBody(block, request) ? findActivity(request.type()) : nullptr;
        const Line* line = nullptr;
        if (activity) {
            for (const Line& candidate : activity->lines) {
                if (candidate.id == request.id()) {
                    line = &candidate;
                }
            }
        }
        const long long now = nowSeconds();
        Account account(players, *from.accountId);
        auto claims = claimsOf(players, *from.accountId);
        bool allowed = line != nullptr;
        if (allowed && activity->id == 50000) {
            int today = 0;
            long long last = 0;
            for (const korvat::ActivityOverProto& claim : claims.over()) {
                // Claims are counted for the advert as a whole, whichever row they were for, so
                // its four rows share the daily limit. Claims from earlier dates drop out of the
                // count.
                if (claim.type() == 50000 && !newDay(now, claim.ctime())) {
                    ++today;
                    last = std::max<long long>(last, claim.ctime());
                }
            }
            // The gap runs from the latest claim of today: after one at 10:00, the next is allowed
            // from 10:05.
            allowed = today < kMaxAdViews && (today == 0 || now - last >= kAdGap);
        } else if (allowed) {
            // The time of the claim is not looked at, so a row can be had once per account even
            // though the activity's window keeps moving.
            const bool claimed =
                std::any_of(claims.over().begin(), claims.over().end(),
                            [&](const korvat::ActivityOverProto& claim) {
                                return claim.type() == activity->id && claim.id() == line->id;
                            });
            // The same window that activityList shows, so diamonds are counted over the days the
            // client displays.
            const long long start = activity->window ? now - 3 * kDay : 0;
            const long long end = activity->window ? now + 7 * kDay : 0;
            allowed = !claimed && conditionHolds(players, account, *line, start, end, now);
            korvat::VipProto& vip = *account.detail.mutable_vipproto();
            if (allowed && activity->id == kind(td::ActType::Fund)) {
                // A negative fund means not bought, and 0 or more is the number of rewards taken.
                // The count goes up even when the claim is refused here, but on the copy, which is
                // then dropped.
                allowed = vip.fund() >= 0;
                vip.set_fund(vip.fund() + 1);  // the fund counts the rewards received
            }
            // An allowed row has a condition at this point, since conditionHolds refuses one
            // without.
            if (allowed && *line->condition == C::Online) {
                account.detail.set_onlinerewardtime(now);  // the next row counts from here
            }
        }
        if (!allowed) {
            reply.add(RequestID::GetActivityAward, stateReply(kFail));
            return;
        }
        for (const Award& award : line->award) {
            account.give(award);
        }
        korvat::ActivityOverProto* claim = claims.add_over();
        claim->set_type(activity->id);
        claim->set_id(line->id);
        claim->set_ctime(now);
        // The claim is stored only once the account has been, so a failed account save does not
        // use up the row.
        const bool saved =
            account.save() && players.storeReply(*from.accountId, recordKey(kClaimsKey), claims);
        reply.add(RequestID::GetActivityAward, stateReply(saved ? kSuccess : kFail));
        // Wallet and items follow only after a successful save, so the client is not shown an
        // award that was not kept.
        if (saved) {
            account.report(reply);
        }
    });

    // The seven-day sign-in: once a day while fewer than seven are done.
    server.addGameHandler(RequestID::NewSignIn, [&players, &heroes](const GameRequest& from,
                                                                    const MessageBlock&,
                                                                    GameReply& reply) {
        const long long now = nowSeconds();
        Account account(players, *from.accountId);
        const int days = account.detail.sign_day();
        // The first sign-in needs no earlier time; after it, a new day is needed, and from seven
        // on the request fails.
        if (!(days == 0 || (days < kSevenDays && newDay(now, account.detail.sign_time())))) {
            reply.add(RequestID::NewSignIn, stateReply(kFail));
            return;
        }
        std::optional<Award> award;
        info::ForEachRecord("Config/check_in.csv", [&](const info::Row& row) {
            // The row is the day about to be signed: with two days done, row 3 is read.
            if (row.Whole("id") != days + 1) {
                return;
            }
            const std::vector<td::ItemEntry> rewards = td::ParseItemList(row.Text("reward"));
            // Only the first item of the reward list is given, and a missing amount counts as 0.
            if (!rewards.empty() && rewards.front().itemId) {
                award = Award{*rewards.front().itemId, rewards.front().num.value_or(0)};
            }
        });
        // The day advances even when the table has no reward for it, so a gap in the table does
        // not block the following days.
        account.detail.set_sign_day(days + 1);
        account.detail.set_sign_time(now);
        bool hero = false;
        if (award && award->item == 1) {
            hero = true;  // a hero card: its hero joins (the card is the hero's id or the card)
        } else if (award) {
            account.give(*award);
        }
        // Saved before the hero is granted, because GrantHeroCard works on the player records and
        // not on this copy; saving the copy later could write old data over its changes.
        bool saved = account.save();
        if (saved && hero) {
            const int named = award->num;
            // The reward's number is turned into the hero's card where one is known, else passed
            // on as it is.
            heroes.GrantHeroCard(players, *from.accountId,
                                 config::HeroCardItem(named).value_or(named));
        }
        reply.add(RequestID::NewSignIn, stateReply(saved ? kSuccess : kFail));
        if (saved) {
            account.report(reply);
        }
    });
    // The daily box once the seven days are done, one a new day; any other box goes on to the
    // item road.
    LocalServer::GameHandler itemBoxes = server.gameHandler(RequestID::OpenBox_req);
    // The earlier handler was fetched before this call and is captured by value, so requests for
    // other boxes can still reach it.
    server.addGameHandler(RequestID::OpenBox_req, [&players, itemBoxes](const GameRequest& from,
                                                                        const MessageBlock& block,
                                                                        GameReply& reply) {
        korvat::OpenBoxRequest request;
        if (!parseBody(block, request) || request.itemid() != kSignInBox) {
            if (itemBoxes) {
                itemBoxes(from, block, reply);
            }
            return;
        }
        const long long now = nowSeconds();
        Account account(players, *from.accountId);
        korvat::OpenBoxResponse opened;
        // The box shares its time with the seven-day sign-in, so it stays shut on the day the
        // seventh sign-in is made and first opens on the next date.
        if (account.detail.sign_day() < kSevenDays ||
            !newDay(now, account.detail.sign_time())) {
            opened.set_state(kFail);
            reply.add(RequestID::OpenBox_req, opened);
            return;
        }
        account.detail.set_sign_time(now);
        for (const Award& award : boxContent(*from.accountId, now)) {
            account.give(award);
            korvat::ItemProto* item = opened.add_itemproto();
            item->set_itemid(award.item);
            item->set_num(award.num);
        }
        const bool saved = account.save();
        opened.set_state(saved ? kSuccess : kFail);
        if (!saved) {
            // The items were listed while being given; after a failed save they are taken out so
            // that the failure names none.
            opened.clear_itemproto();
        }
        reply.add(RequestID::OpenBox_req, opened);
        if (saved) {
            account.report(reply);
        }
    });

    // The month's rewards, one per day of the month.
    server.addGameHandler(RequestID::GetMonthSignList,
                          [](const GameRequest&, const MessageBlock&, GameReply& reply) {
                              korvat::GetMonthSignListResponse list;
                              const int days = daysInMonth(nowSeconds());
                              // Uses the same positions as the monthly sign-in, so the list shows
                              // what each sign-in will give.
                              for (int position = 1; position <= days; ++position) {
                                  const Award award = monthReward(position);
                                  list.add_item(std::to_string(award.item) + "#" +
                                                std::to_string(award.num));
                              }
                              reply.add(RequestID::GetMonthSignList, list);
                          });

    // A monthly sign-in: once a day; when today is signed, a make-up for a missed day while
    // make-ups are left, for its diamonds. The count starts again with each month.
    server.addGameHandler(RequestID::MonthSignIn, [&players](const GameRequest& from,
                                                             const MessageBlock&,
                                                             GameReply& reply) {
        const long long now = nowSeconds();
        Account account(players, *from.accountId);
        korvat::UserDetail& detail = account.detail;
        // The count is cleared before it is read, so the first sign-in of a month starts at
        // position 1 again.
        if (detail.sign_moth() > 0 && !sameMonth(now, detail.sign_moth_time())) {
            detail.set_sign_moth(0);
        }
        const int count = detail.sign_moth();
        const bool today = count == 0 || newDay(now, detail.sign_moth_time());
        korvat::VipProto& vip = *detail.mutable_vipproto();
        // The count may not pass the day of the month: on the 10th with 7 signed, today included,
        // three make-ups are possible.
        const bool makeUp = !today && localOf(now).tm_mday > count && vip.sign_num() > 0 &&
                            detail.diamond() >= kResignPrice;
        if (!today && !makeUp) {
            reply.add(RequestID::MonthSignIn, stateReply(kFail));
            return;
        }
        if (makeUp) {
            vip.set_sign_num(vip.sign_num() - 1);
            detail.set_diamond(detail.diamond() - kResignPrice);
        }
        detail.set_sign_moth(count + 1);
        // A make-up sets the time too, which keeps today marked as signed.
        detail.set_sign_moth_time(now);
        // The reward goes by the number of sign-ins, not by the date: the fifth one gives 20
        // diamonds even on the 10th.
        account.give(monthReward(count + 1));
        const bool saved = account.save();
        reply.add(RequestID::MonthSignIn, stateReply(saved ? kSuccess : kFail));
        if (saved) {
            account.report(reply);
        }
    });

    // The growth fund's purchase, once, at its shop row's price; any other entry goes on.
    LocalServer::GameHandler mall = server.gameHandler(RequestID::MallBuy);
    server.addGameHandler(RequestID::MallBuy, [&players, mall](const GameRequest& from,
                                                               const MessageBlock& block,
                                                               GameReply& reply) {
        korvat::MallBuyRequest request;
        if (!parseBody(block, request) || request.id() != kFundShopId) {
            if (mall) {
                mall(from, block, reply);
            }
            return;
        }
        // Stays empty when the shop table has no such row, and the purchase is then refused rather
        // than given for nothing.
        std::optional<int> price;
        info::ForEachRecord("Config/store.csv", [&](const info::Row& row) {
            if (row.Whole("id") == kFundShopId) {
                price = row.Whole("price");
            }
        });
        Account account(players, *from.accountId);
        korvat::VipProto& vip = *account.detail.mutable_vipproto();
        // A fund of 0 or more is already bought, so a second purchase fails here.
        if (!price || request.num() != 1 || vip.fund() >= 0 || account.detail.diamond() < *price) {
            reply.add(RequestID::MallBuy, stateReply(kFail));
            return;
        }
        account.detail.set_diamond(account.detail.diamond() - *price);
        // 0 marks the fund as bought with no reward taken yet, which opens its rows in the award
        // handler. The price counts as spent once the account is saved.
        vip.set_fund(0);
        const bool saved = account.save();
        reply.add(RequestID::MallBuy, stateReply(saved ? kSuccess : kFail));
        if (saved) {
            account.report(reply);
        }
    });

    // A code of the table, once per account; the reward comes with the next game reply.
    server.addServlet("GetInvitationServelt", [this, &players](const std::map<std::string,
                                                                              std::string>& form) {
        const auto field = [&](const char* key) {
            auto found = form.find(key);
            return found == form.end() ? std::string() : found->second;
        };
        // Keeps what stands before the first '_', so "12_3" gives "12"; without one the whole text
        // stays.
        const std::string uid = field("uid").substr(0, field("uid").find('_'));
        long long account = 0;
        // Eighteen digits fit a long long, so the conversion below cannot throw for a number out
        // of range, nor for text that is no number.
        const bool number = !uid.empty() && uid.size() <= 18 &&
                            std::all_of(uid.begin(), uid.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        if (number) {
            account = std::stoll(uid);
        }
        const std::vector<long long> known = players.accounts();
        // The account must already exist, so a made-up number does not start records of its own.
        if (!number || std::find(known.begin(), known.end(), account) == known.end()) {
            return nlohmann::json{{"state", kFail}};
        }
        const std::string typed = field("invitationId");
        const Code* code = nullptr;
        for (const Code& candidate : codeTable()) {
            // The text must match exactly, capitals included.
            if (typed == candidate.code) {
                code = &candidate;
            }
        }
        if (!code) {
            return nlohmann::json{{"state", static_cast<int>(td::ErrorCode::CODE_INVALID)}};
        }
        // Held from reading the used codes until they are stored, so two requests with the same
        // code can't both find it unused.
        std::lock_guard lock(m_redeemMutex);
        auto used = storedReply<korvat::ToolProtoResponse>(players, account, recordKey(kCodesKey));
        for (const korvat::ToolProto& entry : used.toolproto()) {
            if (entry.num() == code->code) {
                return nlohmann::json{
                    {"state", static_cast<int>(td::ErrorCode::CODE_REDEEMED)}};
            }
        }
        Account holder(players, account);
        for (const Award& award : code->award) {
            holder.give(award);
        }
        used.add_toolproto()->set_num(code->code);
        // The account goes first, and the code is marked as used only when that has worked.
        if (!holder.save() || !players.storeReply(account, recordKey(kCodesKey), used)) {
            return nlohmann::json{{"state", kFail}};
        }
        korvat::UpgradeResponse wallet;
        // These are the new totals after the reward, not the amounts added.
        wallet.set_diamond(holder.detail.diamond());
        wallet.set_gold(holder.detail.gold());
        wallet.set_stamina(holder.detail.stamina());
        players.queuePush(RequestID::UpdateUser_req, wallet);
        // A code that gives just wallet values may leave no item changes, and then no item message
        // is queued.
        if (holder.pushed.itemproto_size() > 0) {
            holder.pushed.set_state(kSuccess);
            players.queuePush(RequestID::UpdateItems, holder.pushed);
        }
        return nlohmann::json{{"state", kSuccess}};
    });
}

}  // namespace localserver
