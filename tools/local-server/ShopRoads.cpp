/*
 * Serves the shop side of the local server: payment orders over servlets, and shop stock,
 * purchases, card draws and diamond exchanges over game messages. Account changes go through a
 * Wallet, which loads the stored JoinGame and GetPack replies, changes the copies in memory and
 * must be saved before the result is reported. A payment passes from GetPayId to a receipt check
 * and then to GetPayOrderServlet, whose second poll after the check credits the account and queues
 * pushes. The order servlets share the order map and hold m_mutex while they touch it. Shop stock
 * and the day of the daily counters are kept as stored replies under keys that belong to no
 * message.
 */
#include "ShopRoads.h"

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
#include "pb/ErrorProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/RankProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kExchangeStep = 10;  ///< diamonds more for each exchange of the day
// Matched in credit() against the ordered item, which for a card is its number of days.
constexpr int kMonthCard = 30;
constexpr int kWeekCard = 7;
/// Where an account's own shop records are kept among its stored replies: the stock of shop
/// kind k under kStockKey + k, the day of the daily counters under kDayKey. Far above every
/// message id.
constexpr int kStockKey = 900000;
// A stock key is kStockKey plus the shop kind, so kinds have to stay below 100: kind 100 would
// give 900100 and overwrite the day record.
constexpr int kDayKey = 900100;

// The JSON counterpart of stateReply, for servlets; game handlers answer with protobuf messages
// instead.
nlohmann::json stateJson(int state) {
    return nlohmann::json{{"state", state}};
}

// Whole seconds, the unit in which the draw times gold_time and diamond_time are stored and
// compared.
long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The server's local calendar day as YYYYMMDD: stock and daily counters turn at midnight.
int today() {
    // localtime_r fills the caller's own buffer, where localtime would share one between threads.
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets: tm_year 130, tm_mon 4 and
    // tm_mday 9 give 20300000 + 500 + 9 = 20300509.
    const std::time_t now = static_cast<std::time_t>(nowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Lets the shop's own records go through loadReply and storeReply, which take a RequestID; the
// resulting value names no enumerator.
RequestID recordKey(int key) {
    return static_cast<RequestID>(key);
}

/// A row of the shop table.
struct StoreRow {
    // Names the row, not the goods: stock entries and purchase requests carry this id, while the
    // backpack is changed by `item`.
    int id = 0;
    int item = 0;
    int price = 0;
    // Pieces handed over per purchase, for one payment of `price`.
    int quantity = 1;
    // Purchases allowed per stock. With the default 0 an entry is listed but counts as sold out
    // from the start, since ArenaExchange needs item_num below it.
    int max = 0;
    // The currency kind, 1 to 7, that currenciesOf lists and costItemOf turns into an item; 0
    // belongs to no shop.
    int consume = 0;
};

std::vector<StoreRow> storeRows() {
    std::vector<StoreRow> rows;
    info::ForEachRecord("Config/store.csv", [&](const info::Row& row) {
        // A row without an id or an item is left out; the other columns fall back to defaults.
        if (row.Whole("id") && row.Whole("item")) {
            rows.push_back(StoreRow{*row.Whole("id"), *row.Whole("item"),
                                    row.Whole("price").value_or(0),
                                    row.Whole("quantity").value_or(1), row.Whole("max").value_or(0),
                                    row.Whole("consume_type").value_or(0)});
        }
    });
    return rows;
}

// Returns a copy, because the vector it searches lives only for the call. With duplicate ids the
// first row wins.
std::optional<StoreRow> storeRow(int id) {
    for (const StoreRow& row : storeRows()) {
        if (row.id == id) {
            return row;
        }
    }
    return std::nullopt;
}

/// The currencies a shop kind sells for; nothing for a kind that is no shop.
std::optional<std::vector<int>> currenciesOf(int kind) {
    // The kind comes straight from a request, so it can be a number no enumerator has; such values
    // reach the default. Handlers use the empty result to refuse the request before building a
    // stock key from it.
    switch (static_cast<td::BuyType>(kind)) {
        case td::BuyType::Normal:
            return std::vector<int>{1, 2};
        case td::BuyType::Arena:
            return std::vector<int>{3};
        case td::BuyType::Friend:
            return std::vector<int>{4};
        case td::BuyType::Skill:
            return std::vector<int>{5};
        case td::BuyType::Weapon:
            return std::vector<int>{6};
        case td::BuyType::Gem:
            return std::vector<int>{7};
        default:
            return std::nullopt;
    }
}

/// The item a currency kind is paid in.
int costItemOf(int consume) {
    // Indexed by the currency kind, with an unused 0 in front because kinds start at 1. For
    // example the arena shop's currency 3 gives ItemID_Check. A new kind needs an entry here, a
    // wider bound below and a place in currenciesOf.
    constexpr int items[] = {0, td::ItemID_Diamond, td::ItemID_Gold, td::ItemID_Check,
                             td::ItemId_FriendNote, 20129, 20130, 20131};
    // 0 stands for no currency, and ArenaExchange refuses a row that yields it.
    return consume >= 1 && consume <= 7 ? items[consume] : 0;
}

/// The numbers of a VIP row the shops need.
struct VipRow {
    // Compared with VipProto's running diamond total, not with the diamonds the account holds.
    int demand = 0;
    // Exchanges allowed per day, for gold here and for stamina below; buyExchange also derives
    // from them how many were already made.
    int goldNumbers = 0;
    int vitNumbers = 0;
    int storeRefresh = 0;
    int signIn = 0;
};

// Keyed by level so that vipByCharge can walk the levels in ascending order. A level listed twice
// keeps its last row.
std::map<int, VipRow> vipRows() {
    std::map<int, VipRow> rows;
    info::ForEachRecord("Config/VIP.csv", [&](const info::Row& row) {
        if (auto level = row.Whole("vip")) {
            rows[*level] = VipRow{row.Whole("diamond_demand").value_or(0),
                                  row.Whole("gold_numbers").value_or(0),
                                  row.Whole("vit_numbers").value_or(0),
                                  row.Whole("store_refresh").value_or(0),
                                  row.Whole("sign_in").value_or(0)};
        }
    });
    return rows;
}

/// The highest level whose demand the total reaches, counting from 1 and stopping at the first
/// level it does not reach.
int vipByCharge(const std::map<int, VipRow>& rows, int total) {
    int level = 0;
    // upper_bound(0) skips level 0 and starts at the first level above it. With demands of 60, 300
    // and 980 for levels 1 to 3, a total of 500 passes 60 and 300, stops at 980 and gives 2; a
    // total of 59 gives 0.
    for (auto it = rows.upper_bound(0); it != rows.end(); ++it) {
        if (it->second.demand > total) {
            break;
        }
        level = it->first;
    }
    return level;
}

/// The account's wallet and backpack as stored, changed by one request and stored again; the
/// item changes are reported with the state.
struct Wallet {
    PlayerRoads& players;
    long long id;
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    // Net change per backpack item in this request. Gold, diamonds and stamina are not noted here,
    // because wallet() reports them as totals.
    std::map<int, int> changed;

    // Works on copies parsed from the stored replies, so dropping a Wallet without save() discards
    // what was changed in detail and pack.
    Wallet(PlayerRoads& roads, long long account)
        : players(roads),
          id(account),
          detail(storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack)) {}

    // The amount available to pay with; an item without a backpack entry counts as 0.
    long long held(int item) const {
        if (item == td::ItemID_Gold) {
            return detail.gold();
        }
        if (item == td::ItemID_Diamond) {
            return detail.diamond();
        }
        if (item == td::ItemID_Stamina) {
            return detail.stamina();
        }
        for (const korvat::ItemProto& entry : pack.itemproto()) {
            if (entry.itemid() == item) {
                return entry.num();
            }
        }
        return 0;
    }
    /// Adds (or, negative, takes) `num` of the item.
    void add(int item, int num) {
        // Gold, diamonds and stamina are fields of the user detail, so each returns before the
        // backpack code. No balance is checked here: callers compare the price with what is held
        // before they pass a negative number.
        if (item == td::ItemID_Gold) {
            detail.set_gold(detail.gold() + num);
            return;
        }
        if (item == td::ItemID_Diamond) {
            detail.set_diamond(detail.diamond() + num);
            return;
        }
        if (item == td::ItemID_Stamina) {
            detail.set_stamina(detail.stamina() + num);
            return;
        }
        // Summed, so an item both paid and received in one request is reported once with the
        // difference.
        changed[item] += num;
        for (korvat::ItemProto& entry : *pack.mutable_itemproto()) {
            if (entry.itemid() == item) {
                // An entry that falls to 0 stays in the pack.
                entry.set_num(entry.num() + num);
                return;
            }
        }
        korvat::ItemProto* entry = pack.add_itemproto();
        entry->set_itemid(item);
        entry->set_num(num);
    }
    bool save() {
        // The detail is written first, and the pack is tried only when that succeeded. True means
        // both are stored, which callers wait for before they report success.
        return players.storeReply(id, RequestID::JoinGame, detail) &&
               players.storeReply(id, RequestID::GetPack, pack);
    }
    // Carries differences, not totals: paying 50 of an item is sent as -50. wallet() does the
    // opposite and sends the new totals.
    korvat::UpdateItemsResponse itemChanges() const {
        korvat::UpdateItemsResponse items;
        items.set_state(kSuccess);
        for (const auto& [item, delta] : changed) {
            korvat::ItemProto* entry = items.add_itemproto();
            entry->set_itemid(item);
            entry->set_num(delta);
        }
        return items;
    }
    korvat::UpgradeResponse wallet() const {
        korvat::UpgradeResponse wallet;
        wallet.set_gold(detail.gold());
        wallet.set_diamond(detail.diamond());
        wallet.set_stamina(detail.stamina());
        return wallet;
    }
    /// After the state: the changed items and the wallet, as the server pushes them.
    void report(GameReply& reply) const {
        if (!changed.empty()) {
            reply.add(RequestID::UpdateItems, itemChanges());
        }
        reply.add(RequestID::UpdateUser_req, wallet());
    }
    /// On the first request of a new day the daily counters start again from the VIP row (the
    /// day an account is first seen keeps what it has).
    void turnDay() {
        // The day is kept in the state field of a StateResponse, so a plain stored reply can hold
        // it; an unset field marks an account not seen before.
        auto mark = storedReply<korvat::StateResponse>(players, id, recordKey(kDayKey));
        // Read once, so the comparison and the stored mark agree even if midnight passes in
        // between.
        const int day = today();
        if (mark.has_state() && mark.state() != day) {
            const std::map<int, VipRow> rows = vipRows();
            auto row = rows.find(detail.vipproto().level());
            // Without a row for the account's VIP level the counters stay as they are, but the day
            // mark still moves on.
            if (row != rows.end()) {
                korvat::VipProto& vip = *detail.mutable_vipproto();
                vip.set_gold_change_num(row->second.goldNumbers);
                vip.set_vit_change_num(row->second.vitNumbers);
                vip.set_store_refresh(row->second.storeRefresh);
            }
        }
        if (!mark.has_state() || mark.state() != day) {
            mark.set_state(day);
            players.storeReply(id, recordKey(kDayKey), mark);
        }
    }
};

/// A new stock of the shop kind: every entry of its currencies, none bought. Hero cards are
/// sold by their own offer, not in these lists.
korvat::GetArenaShopsResponse newStock(int kind) {
    korvat::GetArenaShopsResponse stock;
    const std::optional<std::vector<int>> currencies = currenciesOf(kind);
    int index = 0;
    for (const StoreRow& row : storeRows()) {
        // Relies on the table's numbering: rows from BuyGoldId upwards are not listed in a shop,
        // and the gold exchange itself is bought through buyExchange.
        const bool fixed = row.id >= td::BuyGoldId;  // exchanges and tickets
        if (fixed || HeroRoads::IsHeroCard(row.item) || !currencies ||
            std::find(currencies->begin(), currencies->end(), row.consume) == currencies->end()) {
            continue;
        }
        korvat::ShopItemProto* entry = stock.add_areanshop();
        // Counted over the listed entries only, so positions run 1, 2, 3 without gaps where rows
        // were skipped.
        entry->set_item_index(++index);
        // The shop row's id, which the client sends back in ArenaExchange, not the id of the
        // goods.
        entry->set_item_id(row.id);
        // Purchases made from this stock so far, compared later with the row's max.
        entry->set_item_num(0);
    }
    stock.set_state(today());  // stored with the day it was drawn; never sent so
    return stock;
}

// The stored copy holds a day number in its state field; this puts the success state there for the
// client and leaves the kept stock untouched.
korvat::GetArenaShopsResponse shownStock(const korvat::GetArenaShopsResponse& kept) {
    korvat::GetArenaShopsResponse shown = kept;
    shown.set_state(kSuccess);
    return shown;
}

/// A draw's pool: the same card for an account on one day.
struct Draw {
    int item;
    int num;
};
// Both pools need the same length. DrawCard binds one of them by reference through a conditional,
// which works because the array types are equal; with different lengths both would decay to
// pointers and std::size would not compile.
constexpr Draw kGoldPool[] = {{20001, 2000}, {20129, 2}, {20130, 2}, {20131, 2}, {50004, 1}};
constexpr Draw kDiamondPool[] = {{20121, 1}, {20122, 1}, {22001, 1}, {20123, 2}, {21001, 5}};

/// The account of a player id: the login id before "_" and the channel id.
std::optional<long long> accountOf(const std::string& playerId) {
    // Without a "_" find returns npos and the whole text is taken. "1234_7" gives account 1234.
    const std::string uid = playerId.substr(0, playerId.find('_'));
    // Eighteen digits always fit a long long, whose maximum has nineteen, so stoll below cannot
    // throw. A sign or a space is refused by the digit check.
    if (uid.empty() || uid.size() > 18 ||
        !std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoll(uid);
}

/// Whether a product row of the kind exists: a charge row by its row number, a card by its
/// days, a gift pack by its id.
bool productExists(int type, int item) {
    const char* file = type == td::toInt(td::PayType::Charge) ? "Config/charge.csv"
                       : type == td::toInt(td::PayType::Prop) ? "Config/moon.csv"
                       : type == td::toInt(td::PayType::RewardBag) ? "Config/reward_bag.csv"
                                                                   : nullptr;
    // Refusing items of 0 or less also keeps the -1 used below for a missing column from matching.
    if (file == nullptr || item <= 0) {
        return false;
    }
    bool found = false;
    int row = 0;
    info::ForEachRecord(file, [&](const info::Row& r) {
        // Charge rows are counted from 1 in file order. credit() counts the same way, so both must
        // change together or an order would pay out another row.
        ++row;
        const int id = type == td::toInt(td::PayType::Charge) ? row
                       : type == td::toInt(td::PayType::Prop) ? r.Whole("days").value_or(-1)
                                                              : r.Whole("id").value_or(-1);
        // ForEachRecord is not stopped at a hit, so the result is accumulated and later rows
        // cannot clear it.
        found = found || id == item;
    });
    return found;
}

}  // namespace

// The handlers keep `this` and a reference to players, so both have to outlive the server's use of
// them. Handlers that work on an account dereference from.accountId and need it set.
void ShopRoads::install(LocalServer& server, PlayerRoads& players) {
    using Form = std::map<std::string, std::string>;
    server.addServlet("GetPayId", [this](const Form& form) {
        // A missing field reads as empty text, which makes stoi throw and so ends in the same
        // refusal as a field that is no number.
        const auto text = [&](const char* key) {
            auto found = form.find(key);
            return found == form.end() ? std::string() : found->second;
        };
        const std::optional<long long> account = accountOf(text("uid"));
        int type = 0;
        int item = 0;
        try {
            type = std::stoi(text("type"));
            item = std::stoi(text("itemId"));
        } catch (const std::exception&) {
            return stateJson(kFail);
        }
        if (!account || !productExists(type, item)) {
            engine::log::warn("local server: no order for uid '{}', product {} of kind {}",
                              text("uid"), item, type);
            return stateJson(kFail);
        }
        // Taken only after the product check, so the tables are not read under the lock. Order
        // number, map and last order change together under it.
        std::lock_guard lock(m_mutex);
        std::string id = "local-" + std::to_string(m_nextOrder++);
        // Keeps the account, kind and product, so later steps need nothing but the order id to
        // credit the right player.
        m_orders[id] = Order{*account, type, item};
        m_lastOrder = id;
        nlohmann::json reply = stateJson(kSuccess);
        reply["orderId"] = id;
        return reply;
    });
    // Only the test store's stand-in receipt for the very order passes the check.
    server.addServlet("IOSServlet", [this](const Form& form) {
        std::lock_guard lock(m_mutex);
        auto order = form.contains("payId") ? m_orders.find(form.at("payId")) : m_orders.end();
        if (order == m_orders.end() || !form.contains("receipt") ||
            form.at("receipt") != kTestReceipt + order->first) {
            return stateJson(kFail);
        }
        // Marks the order only; nothing is credited until the order is polled.
        order->second.receiptChecked = true;
        return stateJson(kSuccess);
    });
    // The Android check names no order: it is for the order given out last, which is the one
    // the client is paying (it holds one pending order at a time).
    server.addServlet("GooglePlayServlet", [this](const Form& form) {
        std::lock_guard lock(m_mutex);
        // The last order may already be confirmed and erased; find then returns end and the check
        // fails.
        auto order = m_orders.find(m_lastOrder);
        if (order == m_orders.end() || !form.contains("json") ||
            form.at("json") != kTestReceipt + order->first) {
            return stateJson(kFail);
        }
        order->second.receiptChecked = true;
        return stateJson(kSuccess);
    });
    server.addServlet("GetPayOrderServlet", [this, &players](const Form& form) {
        std::lock_guard lock(m_mutex);
        auto order = form.contains("id") ? m_orders.find(form.at("id")) : m_orders.end();
        if (order == m_orders.end()) {
            return stateJson(kFail);
        }
        int success = 0;
        // Polls count only once the receipt is checked, because && skips the increment before
        // that. After the check the first poll makes polls 1 and answers success 0; the second
        // makes it 2, credits the account and answers 1.
        if (order->second.receiptChecked && ++order->second.polls >= 2) {
            success = 1;
            // Has to come before the erase, since credit reads the order through a reference into
            // the map.
            credit(players, order->second);
            m_orders.erase(order);  // confirmed once: a later poll finds no order
        }
        // This state says that the order was found; whether it is paid stands in order.success.
        nlohmann::json reply = stateJson(kSuccess);
        reply["order"] = {{"success", success}};
        return reply;
    });

    server.addGameHandler(RequestID::GetArenaShops, [&players](const GameRequest& from,
                                                               const MessageBlock& block,
                                                               GameReply& reply) {
        korvat::GetArenaShopsRequest request;
        korvat::GetArenaShopsResponse refused;
        refused.set_state(kFail);
        if (!parseBody(block, request) || !currenciesOf(request.store_id())) {
            reply.add(RequestID::GetArenaShops, refused);
            return;
        }
        // Loaded for a plain look at the shop too, because the daily counters may have to turn.
        Wallet account(players, *from.accountId);
        account.turnDay();
        const RequestID key = recordKey(kStockKey + request.store_id());
        auto kept = storedReply<korvat::GetArenaShopsResponse>(players, *from.accountId, key);
        // kept.state() is the day the stock was drawn, so yesterday's stock, an absent one and an
        // empty one are all replaced.
        bool renew = kept.state() != today() || kept.areanshop_size() == 0;
        // Type 1 asks for a refresh: the VIP refreshes left today are spent first, and diamonds
        // are taken only when none remain.
        if (request.type() == 1) {
            korvat::VipProto& vip = *account.detail.mutable_vipproto();
            if (vip.store_refresh() > 0) {
                vip.set_store_refresh(vip.store_refresh() - 1);
            } else if (account.detail.diamond() >= kRefreshCost) {
                account.add(td::ItemID_Diamond, -kRefreshCost);
            } else {
                reply.add(RequestID::GetArenaShops, refused);
                return;
            }
            renew = true;
        }
        if (renew) {
            kept = newStock(request.store_id());
        }
        // The stock goes first: if it cannot be stored, || skips account.save() and the refresh is
        // not charged.
        if (!players.storeReply(*from.accountId, key, kept) || !account.save()) {
            reply.add(RequestID::GetArenaShops, refused);
            return;
        }
        reply.add(RequestID::GetArenaShops, shownStock(kept));
        if (request.type() == 1) {
            account.report(reply);
        }
    });

    server.addGameHandler(RequestID::ArenaExchange, [&players](const GameRequest& from,
                                                               const MessageBlock& block,
                                                               GameReply& reply) {
        korvat::ArenaExchangeRequest request;
        if (!parseBody(block, request) || !currenciesOf(request.store_id())) {
            reply.add(RequestID::ArenaExchange, stateReply(kFail));
            return;
        }
        const RequestID key = recordKey(kStockKey + request.store_id());
        auto kept = storedReply<korvat::GetArenaShopsResponse>(players, *from.accountId, key);
        const std::optional<StoreRow> row = storeRow(request.id());
        korvat::ShopItemProto* entry = nullptr;
        for (korvat::ShopItemProto& held : *kept.mutable_areanshop()) {
            // With max 3, counts of 0, 1 and 2 pass and 3 is sold out. An entry is set only when
            // the table row exists.
            if (row && held.item_id() == request.id() && held.item_num() < row->max) {
                entry = &held;
                break;
            }
        }
        Wallet account(players, *from.accountId);
        const int costItem = row ? costItemOf(row->consume) : 0;
        // A stock of another day is gone; a sold-out entry, an entry not on sale, goods that
        // are no item (weapons, gems) and a price not covered are refused.
        if (kept.state() != today() || !entry || costItem == 0 || row->item < 20000 ||
            row->item > 80000 || account.held(costItem) < row->price) {
            reply.add(RequestID::ArenaExchange, stateReply(kFail));
            return;
        }
        // Counts purchases, not pieces. At price 50 and quantity 5, one exchange raises the count
        // by 1, takes 50 of the currency and adds 5 of the goods.
        entry->set_item_num(entry->item_num() + 1);
        account.add(costItem, -row->price);
        account.add(row->item, row->quantity);
        if (!players.storeReply(*from.accountId, key, kept) || !account.save()) {
            reply.add(RequestID::ArenaExchange, stateReply(kFail));
            return;
        }
        reply.add(RequestID::ArenaExchange, stateReply(kSuccess));
        account.report(reply);
    });

    server.addGameHandler(RequestID::DrawCard, [&players](const GameRequest& from,
                                                          const MessageBlock& block,
                                                          GameReply& reply) {
        korvat::DrawCardRequest request;
        korvat::DrawCardResponse refused;
        refused.set_state(kFail);
        const bool read = parseBody(block, request);
        // One card per request: type 1 is the gold draw and type 2 the diamond draw. The type
        // picks the timer, the price and the pool.
        if (!read || request.num() != 1 || (request.type() != 1 && request.type() != 2)) {
            reply.add(RequestID::DrawCard, refused);
            return;
        }
        Wallet account(players, *from.accountId);
        const bool gold = request.type() == 1;
        const long long now = nowSeconds();
        const bool known = gold ? account.detail.has_gold_time() : account.detail.has_diamond_time();
        const long long last = gold ? account.detail.gold_time() : account.detail.diamond_time();
        const long long gap = gold ? td::GoldLotteryTimeGap : td::DiamondLotteryTimeGap;
        // Without a stored time the draw has to be paid. With a gap of 300 seconds, a time 299
        // seconds back means paying and one 300 seconds back is free.
        const bool free = known && now - last >= gap;
        const int price = gold ? td::LotteryPrice.Normal : td::LotteryPrice.Super;
        if (!free && account.detail.diamond() < price) {
            reply.add(RequestID::DrawCard, refused);
            return;
        }
        if (free) {
            // Only a free draw restarts the timer; a paid one, which costs diamonds for either
            // type, leaves the wait as it was.
            gold ? account.detail.set_gold_time(now) : account.detail.set_diamond_time(now);
        } else {
            account.add(td::ItemID_Diamond, -price);
        }
        const auto& pool = gold ? kGoldPool : kDiamondPool;
        // Depends on account and day alone, so repeated draws of one type on a day give the same
        // card. Account 100 on 20300509: 100 % 97 = 3, 3 * 31 = 93, the sum is 20300602, and % 5
        // gives index 2, in the gold pool two of item 20130.
        const std::size_t pick =
            static_cast<std::size_t>((*from.accountId % 97) * 31 + today()) % std::size(pool);
        account.add(pool[pick].item, pool[pick].num);
        if (!account.save()) {
            reply.add(RequestID::DrawCard, refused);
            return;
        }
        korvat::DrawCardResponse drawn;
        drawn.set_state(kSuccess);
        korvat::ItemNumProto* card = drawn.add_items();
        card->set_item_id(pool[pick].item);
        card->set_item_num(pool[pick].num);
        reply.add(RequestID::DrawCard, drawn);
        account.report(reply);
    });

    server.addGameHandler(td::RequestID::GetUserLog,
                          [](const GameRequest&, const MessageBlock&, GameReply& reply) {
                              // An empty list is still sent, so the request gets an answer.
                              reply.add(td::RequestID::GetUserLog, korvat::GetUserLogResponse());
                          });
    server.addGameHandler(td::RequestID::GetCompleteActivityList,
                          [](const GameRequest&, const MessageBlock&, GameReply& reply) {
                              reply.add(td::RequestID::GetCompleteActivityList,
                                        korvat::GetCompleteActivityListResponse());
                          });
    auto succeed = [](td::RequestID id) {
        // The id is captured by value because the returned handler runs long after this call has
        // ended.
        return [id](const GameRequest&, const MessageBlock&, GameReply& reply) {
            korvat::StateResponse state;
            state.set_state(kSuccess);
            reply.add(id, state);
        };
    };
    server.addGameHandler(td::RequestID::GetActivityAward,
                          succeed(td::RequestID::GetActivityAward));
}

// Runs with m_mutex held by the poll servlet, so it must not lock it again. Grants the product,
// adds to the VIP total, may raise the level, and pushes the result after a successful save.
void ShopRoads::credit(PlayerRoads& players, const Order& order) {
    Wallet account(players, order.account);
    korvat::VipProto& vip = *account.detail.mutable_vipproto();
    // Diamonds that count towards the VIP level; a reward bag leaves it at 0.
    int counted = 0;
    if (order.type == td::toInt(td::PayType::Charge)) {
        int row = 0;
        info::ForEachRecord("Config/charge.csv", [&](const info::Row& r) {
            if (++row != order.item) {
                return;
            }
            const int diamond = r.Whole("diamond").value_or(0);
            std::vector<std::string> bought;
            std::string held = account.detail.money_type();
            // Splits the comma list of charge rows already bought. "1,3" gives "1", then from
            // position 2 finds no comma, takes "3" and stops. Whole ids are compared because a
            // text search for "1" would also hit "12".
            for (std::size_t at = 0; !held.empty();) {
                const std::size_t comma = held.find(',', at);
                bought.push_back(held.substr(at, comma - at));
                if (comma == std::string::npos) {
                    break;
                }
                at = comma + 1;
            }
            const std::string id = std::to_string(order.item);
            const bool first = std::find(bought.begin(), bought.end(), id) == bought.end();
            // With diamond 60, first_time 2 and Discount_diamond 66, the first purchase grants 120
            // and later ones 66, while 60 counts towards VIP each time.
            const int granted = first ? diamond * r.Whole("first_time").value_or(1)
                                      : r.Whole("Discount_diamond").value_or(0);
            if (first) {
                account.detail.set_money_type(held.empty() ? id : held + "," + id);
            }
            account.add(td::ItemID_Diamond, granted);
            counted = diamond;
        });
    } else if (order.type == td::toInt(td::PayType::Prop)) {
        info::ForEachRecord("Config/moon.csv", [&](const info::Row& r) {
            // A row without a days value compares unequal to every order, so it is passed over.
            if (r.Whole("days") != order.item) {
                return;
            }
            counted = r.Whole("diamond_give").value_or(0);
            account.add(td::ItemID_Diamond, counted);
            const int days = order.item;
            if (days == kMonthCard) {
                // A card bought with no days left starts at one less than its length, 29 for the
                // month card; with 5 days left it is extended in full to 35. The week card follows
                // the same rule.
                vip.set_month_day(vip.month_day() + (vip.month_day() == 0 ? days - 1 : days));
            } else if (days == kWeekCard) {
                vip.set_week_day(vip.week_day() + (vip.week_day() == 0 ? days - 1 : days));
            }
        });
    } else {
        info::ForEachRecord("Config/reward_bag.csv", [&](const info::Row& r) {
            if (r.Whole("id") != order.item) {
                return;
            }
            for (const td::ItemEntry& reward : td::ParseItemList(r.Text("reward"))) {
                // An entry without an item id is skipped, and one without a number adds 0.
                if (reward.itemId) {
                    account.add(*reward.itemId, reward.num.value_or(0));
                }
            }
        });
    }
    // A running total that spending does not lower, so the level depends on what was bought, not
    // on what is left.
    vip.set_diamond(vip.diamond() + counted);
    const std::map<int, VipRow> rows = vipRows();
    const int level = vipByCharge(rows, vip.diamond());
    // The level is only ever raised here. Reaching a new one sets the exchange counters to that
    // level's full numbers, whatever had been used today.
    if (level > vip.level()) {
        const VipRow& row = rows.at(level);
        vip.set_gold_change_num(row.goldNumbers);
        vip.set_vit_change_num(row.vitNumbers);
        vip.set_sign_num(row.signIn);
        vip.set_level(level);
    }
    if (!account.save()) {
        return;
    }
    // A servlet poll has no GameReply to add to, so the changes are queued as pushes, and only
    // once they are stored.
    if (!account.changed.empty()) {
        players.queuePush(RequestID::UpdateItems, account.itemChanges());
    }
    players.queuePush(RequestID::UpdateUser_req, account.wallet());
}

// False means the request is no exchange and nothing was done, so the caller has to handle it.
// True means a reply was added, whether the exchange was made or refused.
bool ShopRoads::buyExchange(PlayerRoads& players, long long account,
                            const korvat::MallBuyRequest& request, GameReply& reply) {
    const bool gold = request.id() == td::BuyGoldId;
    if (!gold && request.id() != td::BuyStaminaId) {
        return false;
    }
    Wallet wallet(players, account);
    // Must come before the counters are read, or a new day's first exchange would be priced from
    // the day before.
    wallet.turnDay();
    const std::optional<StoreRow> row = storeRow(request.id());
    korvat::VipProto& vip = *wallet.detail.mutable_vipproto();
    const std::map<int, VipRow> rows = vipRows();
    auto vipRow = rows.find(vip.level());
    const int total = vipRow == rows.end()
                          ? 0
                          : (gold ? vipRow->second.goldNumbers : vipRow->second.vitNumbers);
    // total - left is the number made today. With price 20, total 5 and left 3 the cost is 20 + 10
    // * 2 = 40. If left exceeds total the term turns negative, and the floor of 0 keeps the
    // purchase from adding diamonds.
    const int left = gold ? vip.gold_change_num() : vip.vit_change_num();
    // The cost the exchange dialog shows: the base price and 10 more per exchange made today.
    const int cost = row ? std::max(0, row->price + kExchangeStep * (total - left)) : 0;
    if (!row || request.num() != 1 || left <= 0 || wallet.detail.diamond() < cost) {
        reply.add(RequestID::MallBuy, stateReply(kFail));
        return true;
    }
    wallet.add(td::ItemID_Diamond, -cost);
    if (gold) {
        vip.set_gold_change_num(left - 1);
        wallet.add(td::ItemID_Gold, row->quantity);
    } else {
        vip.set_vit_change_num(left - 1);
        wallet.add(td::ItemID_Stamina, row->quantity);
    }
    // The reply waits for the save, so success is told only for an exchange that is stored.
    const bool saved = wallet.save();
    reply.add(RequestID::MallBuy, stateReply(saved ? kSuccess : kFail));
    if (saved) {
        // The stamina is the client's to add (it adds the gain at once); gold and diamonds
        // follow from here.
        korvat::UpgradeResponse pushed;
        // Filled by hand instead of through wallet.wallet(), which would also send the stamina
        // total.
        pushed.set_gold(wallet.detail.gold());
        pushed.set_diamond(wallet.detail.diamond());
        reply.add(RequestID::UpdateUser_req, pushed);
    }
    return true;
}

}  // namespace localserver
