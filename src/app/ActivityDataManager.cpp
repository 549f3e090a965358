/*
 * Keeps the activity lists, claimed award lines and advert counters of one login, and answers what
 * is open, claimable or marked. Loading runs as a chain: the list reply rebuilds the stored
 * entries and queues log requests, GetUserLogs sends one of them per call, and a call that finds
 * the queue empty asks for the completion list, whose reply fires ACTIVITY_INITED. The queries
 * compare stored periods with server time and read the player's progress from the account model. A
 * claim travels with its ids attached, and a successful reply is recorded through
 * UpdateCompleteList, as the completion list is.
 */
#include "app/ActivityDataManager.h"

#include "app/data/AccountModel.h"
#include "app/data/ClientLinks.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"

#include "pb/ToolProto.pb.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

// Without an account model the time is 0, so an activity whose period starts later than 0 counts
// as closed.
std::int64_t serverTime() {
    AccountModel* model = GetAccountModel();
    return model != nullptr ? model->GetServerTime() : 0;
}

int kindValue(td::ActType type) {
    return static_cast<int>(type);
}

// The separator keeps pairs apart: 1 and 23 give "1_23", while 12 and 3 give "12_3".
std::string completeKey(int actId, int itemId) {
    return std::to_string(actId) + "_" + std::to_string(itemId);
}

// A whole number of a text, 0 when it is none.
int readInt(std::string_view text) {
    // from_chars leaves the value untouched when it fails or the number does not fit, so the 0 set
    // here is the fallback. Trailing text is ignored: "12abc" gives 12.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Built-in entries get neither a period nor items, so _CheckTime always passes them and CheckRP
// can mark them only by their type.
ActivityEntry builtIn(td::ActType type, int icon, std::string_view nameCode) {
    ActivityEntry entry;
    entry.id = kindValue(type);
    entry.type = kindValue(type);
    entry.icon = icon;
    entry.name = g_LM().getBy(nameCode);
    return entry;
}

}  // namespace

ActivityDataManager::ActivityDataManager() {
    Init();
    // The handlers capture this, so the manager must outlive every layer they are registered on.
    TDHttpRequest::AddStandingSetup([this](TDHttpRequest& layer) {
        TDHttpRequest* http = &layer;
        http->registerCallback(td::RequestID::GetActivityList,
                               [this](const google::protobuf::Message& msg, const engine::Value&) {
                                   GetActivityListCallback(msg);
                               });
        http->registerCallback(td::RequestID::GetCompleteActivityList,
                               [this](const google::protobuf::Message& msg, const engine::Value&) {
                                   GetCompleteActListCallback(msg);
                               });
        http->registerCallback(
            td::RequestID::GetActivityAward,
            [this](const google::protobuf::Message& msg, const engine::Value& cbData) {
                GetActivityAwardCallback(msg, cbData);
            });
    });
}

// Serves both the constructor and ClearValue. Tab 1 must start with exactly these two entries,
// because GetActivityListCallback keeps the first two and drops the rest when a new list arrives.
void ActivityDataManager::Init() {
    m_tab1 = {builtIn(td::ActType::Notice, 2, "actb001"),
              builtIn(td::ActType::Redeem, 1, "actb002")};
    m_tab2 = {builtIn(td::ActType::MonthSignIn, 0, "actb003"),
              builtIn(td::ActType::MonthCard, 0, "actb004")};
    m_hidden.clear();
    m_logRequests.clear();
    m_completeKeys.clear();
    m_viewVideoAdTime = 0;
    m_viewVideoAdCount = 0;
    m_didRate = false;
}

void ActivityDataManager::GetActivityListRequest() const {
    TDHttpRequest::getInstance()->Send({td::RequestID::GetActivityList, nullptr, {}});
}

void ActivityDataManager::GetActivityListCallback(const google::protobuf::Message& reply) {
    const auto* list = dynamic_cast<const korvat::GetActivityListResponse*>(&reply);
    if (list == nullptr) {
        return;
    }
    // A later list replaces the earlier one instead of appending its activities again.
    std::vector<ActivityEntry> builtIns(m_tab1.begin(),
                                        m_tab1.begin() + std::min<std::size_t>(2, m_tab1.size()));
    m_tab1 = std::move(builtIns);
    m_hidden.clear();
    // Emptied before the loop, since _MakeActivity queues log requests while it builds the
    // entries; leftovers of an earlier list would be sent again.
    m_logRequests.clear();
    for (const korvat::ActivityProto& proto : list->activityproto()) {
        ActivityEntry entry = _MakeActivity(proto);
        (entry.id < kHiddenFrom ? m_tab1 : m_hidden).push_back(std::move(entry));
    }
    // Goes on with the chain even when nothing was queued: GetUserLogs then asks for the
    // completion list at once.
    GetUserLogs();
}

// Converts a server activity in three steps: copy its fields, sort its award lines, then derive
// the client's type. The period has to be set before the type, because the log requests queued at
// the end carry it.
ActivityEntry ActivityDataManager::_MakeActivity(const korvat::ActivityProto& proto) {
    ActivityEntry entry;
    entry.id = proto.type();
    entry.name = proto.name();
    entry.desc = proto.desc();
    entry.icon = readInt(proto.icon());
    // One missing end drops the whole period, and the activity then counts as always open.
    if (proto.start_time() != 0 && proto.end_time() != 0) {
        entry.from = proto.start_time();
        entry.to = proto.end_time();
    }
    for (const korvat::ActivityItemProto& line : proto.activityproto()) {
        ActivityItem item;
        item.id = line.id();
        item.result = line.result();
        for (const std::string& award : line.award()) {
            std::string_view text = award;
            // An award is written as item, "#" and number: "12#5" gives item 12, number 5. Without
            // a "#" the whole text is the item and the number is 0.
            std::size_t hash = text.find('#');
            ActivityAward entryAward;
            entryAward.itemId = readInt(text.substr(0, hash));
            entryAward.num = hash == std::string_view::npos ? 0 : readInt(text.substr(hash + 1));
            item.award.push_back(entryAward);
        }
        // Only the first condition is kept. A line without one stays unconditional, and CheckRP
        // never marks an entry because of it.
        if (line.conditions_size() > 0) {
            item.condition = ActivityCondition{line.conditions(0).id(), line.conditions(0).value()};
        }
        entry.items.push_back(std::move(item));
    }
    // The kind comes from the first line in the server's order, so it must be read before the sort
    // moves the lines. It stays empty if there is no line or the first has no condition, and then
    // equals none of the kinds below.
    std::optional<int> kind;
    if (!entry.items.empty() && entry.items.front().condition) {
        kind = entry.items.front().condition->id;
    }
    auto conditionValue = [](const ActivityItem& item) {
        return item.condition ? item.condition->value : 0;
    };
    // Arena values are ranks, where a smaller number is harder to reach. Sorting them downwards
    // puts the easiest line first, as the upward sort does for the other kinds: 100, 50, 10 for
    // ranks, but 5, 10, 20 for levels.
    bool descending = kind == static_cast<int>(td::ActConditionType::Arena);
    // Lines of equal value keep the server's order. A line without a condition sorts as value 0.
    std::stable_sort(entry.items.begin(), entry.items.end(),
                     [&](const ActivityItem& a, const ActivityItem& b) {
                         return descending ? conditionValue(a) > conditionValue(b)
                                           : conditionValue(a) < conditionValue(b);
                     });

    using C = td::ActConditionType;
    // Ids decide before conditions do, and the higher bound must be tested first because an advert
    // id also passes the lower one: 50001 becomes Ad, 10003 becomes SoldierBag. Below 10000 the
    // first line's condition names the type.
    if (entry.id == kindValue(td::ActType::Fund)) {
        entry.type = kindValue(td::ActType::Fund);
    } else if (entry.id >= kAdFrom) {
        entry.type = kindValue(td::ActType::Ad);
    } else if (entry.id >= kHiddenFrom) {
        entry.type = kindValue(td::ActType::SoldierBag);
    } else if (kind == static_cast<int>(C::Base)) {
        entry.type = kindValue(td::ActType::Level);
    } else if (kind == static_cast<int>(C::Mission)) {
        entry.type = kindValue(td::ActType::Mission);
    } else if (kind == static_cast<int>(C::Arena)) {
        entry.type = kindValue(td::ActType::Arena);
    } else if (kind == static_cast<int>(C::Online)) {
        entry.type = kindValue(td::ActType::OnlineTime);
    } else if (kind == static_cast<int>(C::Charge)) {
        entry.type = kindValue(td::ActType::TotalCharge);
        // Item 1 and this period must match what CheckCondition later asks GetUserLog for;
        // otherwise the requested log would not be the one that is read. The Consume branch pairs
        // up the same way through the diamond id.
        m_logRequests.push_back({1, 1, entry.from, entry.to});
    } else if (kind == static_cast<int>(C::Consume)) {
        entry.type = kindValue(td::ActType::Consume);
        m_logRequests.push_back({td::ItemID_Diamond, 0, entry.from, entry.to});
    } else {
        // With no known condition the server's id itself serves as the type.
        entry.type = entry.id;
    }
    return entry;
}

// Sends at most one request per call, taking the last one queued. It has to be called again after
// each log request for the chain to reach the completion list.
void ActivityDataManager::GetUserLogs() {
    if (m_logRequests.empty()) {
        GetCompleteActListRequest();
        return;
    }
    UserLogRequest request = m_logRequests.back();
    m_logRequests.pop_back();
    if (AccountModel* model = GetAccountModel()) {
        model->SendGetUserLogRequest(request.itemId, request.type, request.from, request.to);
    }
}

void ActivityDataManager::GetCompleteActListRequest() const {
    TDHttpRequest::getInstance()->Send({td::RequestID::GetCompleteActivityList, nullptr, {}});
}

void ActivityDataManager::GetCompleteActListCallback(const google::protobuf::Message& reply) {
    const auto* list = dynamic_cast<const korvat::GetCompleteActivityListResponse*>(&reply);
    if (list == nullptr) {
        return;
    }
    // Goes through UpdateCompleteList because not every completion is a claimed line: advert views
    // and the rating have reserved ids there.
    for (const korvat::ActivityOverProto& over : list->over()) {
        UpdateCompleteList(over.type(), over.id(), over.ctime());
    }
    // Fired after the whole list is stored, so listeners already see the claimed lines.
    td::dispatchEvent(td::ACTIVITY_INITED);
}

bool ActivityDataManager::_CheckTime(const ActivityEntry& entry) const {
    if (!entry.from || !entry.to) {
        return true;
    }
    std::int64_t now = serverTime();
    // Both ends belong to the period: one from 100 to 200 is open at 100 and at 200.
    return *entry.from <= now && now <= *entry.to;
}

std::pair<std::vector<ActivityEntry>, std::vector<ActivityEntry>>
ActivityDataManager::GetActivityData() const {
    std::vector<ActivityEntry> open;
    for (const ActivityEntry& entry : m_tab1) {
        // The result leaves out closed entries, so an index into it is not an index into m_tab1.
        if (_CheckTime(entry) && entry.type != kindValue(td::ActType::SoldierBag)) {
            open.push_back(entry);
        }
    }
    return {open, m_tab2};
}

// Compares the player's progress with the line's value. The period matters only for Charge and
// Consume, whose logs are read for that span; a missing end is passed as 0. An unknown condition
// id, or no account model, counts as not met.
bool ActivityDataManager::CheckCondition(const ActivityCondition& condition,
                                         std::optional<std::int64_t> from,
                                         std::optional<std::int64_t> to) const {
    AccountModel* model = GetAccountModel();
    if (model == nullptr) {
        return false;
    }
    using C = td::ActConditionType;
    switch (static_cast<C>(condition.id)) {
        case C::Base:
            return model->GetBaseCampLevel() >= condition.value;
        case C::Mission:
            return model->HasCity(condition.value);
        case C::Arena: {
            std::optional<int> rank = model->GetArenaMaxRank();
            // A smaller rank is better: for value 10, best rank 3 passes and 12 fails. A player
            // without a rank fails.
            return rank && *rank <= condition.value;
        }
        case C::Online:
            // The value is a waiting time counted from the stored online award time: with 1000
            // stored and value 300, the line is met from 1300 on.
            return model->GetServerTime() >= model->GetOnlineAwardTime() + condition.value;
        case C::Charge:
            return model->GetUserLog(1, from.value_or(0), to.value_or(0)) >= condition.value;
        case C::Consume:
            return model->GetUserLog(td::ItemID_Diamond, from.value_or(0), to.value_or(0)) >=
                   condition.value;
    }
    return false;
}

// Changes the stored entry; copies handed out earlier by GetActivityData keep their old flag.
void ActivityDataManager::MarkFundBought(int actId) {
    for (ActivityEntry& entry : m_tab1) {
        if (entry.id == actId) {
            entry.bBuy = true;
        }
    }
}

bool ActivityDataManager::IsRewardReceived(int actId, int itemId) const {
    return m_completeKeys.contains(completeKey(actId, itemId));
}

// Finds the entries that need a mark. Positions count from 1 within the open entries of each tab,
// as GetActivityData returns them, and start again at 1 for the second tab. The flag can stay
// false although positions are marked, since a month card marks only its entry.
std::pair<bool, std::vector<int>> ActivityDataManager::CheckRP(std::optional<int> tab) const {
    AccountModel* model = GetAccountModel();
    if (model == nullptr) {
        return {false, {}};
    }
    auto [tab1, tab2] = GetActivityData();
    // Points at the local copies above, which live until the function returns.
    std::vector<const std::vector<ActivityEntry>*> tabs;
    if (!tab || *tab == 1) {
        tabs.push_back(&tab1);
    }
    if (!tab || *tab == 2) {
        tabs.push_back(&tab2);
    }
    std::int64_t now = model->GetServerTime();
    auto newDay = [&](bool bMonth) {
        return td::TimeCompare(static_cast<double>(now),
                               static_cast<double>(model->GetSignInTime(bMonth)));
    };
    bool flag = false;
    std::vector<int> marked;
    for (const std::vector<ActivityEntry>* entries : tabs) {
        for (std::size_t j = 0; j < entries->size(); ++j) {
            const ActivityEntry& entry = (*entries)[j];
            int position = static_cast<int>(j) + 1;
            if (entry.type == kindValue(td::ActType::NewSignIn)) {
                int days = model->GetSignInDay(false);
                // Marked before the first sign-in and then once a new day has begun, until seven
                // days are done: day 3 on a new day is marked, day 7 no longer.
                if (days == 0 || (days < 7 && newDay(false))) {
                    marked.push_back(position);
                    flag = true;
                }
            } else if (entry.type == kindValue(td::ActType::MonthSignIn)) {
                if (model->GetSignInDay(true) == 0 || newDay(true)) {
                    marked.push_back(position);
                    flag = true;
                }
            } else if (entry.type == kindValue(td::ActType::MonthCard)) {
                if (model->GetVipValue("week_day") <= 0 || model->GetVipValue("month_day") <= 0) {
                    marked.push_back(position);  // the entry only, not the button
                }
            } else if (!entry.items.empty()) {
                // The fund's lines can be claimed only after it is bought, so reached levels alone
                // must not mark it.
                if (entry.type == kindValue(td::ActType::Fund) && model->GetVipValue("fund") <= 0) {
                    continue;
                }
                for (const ActivityItem& item : entry.items) {
                    // One claimable line is enough. The break keeps the entry's position from
                    // being added once per line.
                    if (!IsRewardReceived(entry.id, item.id) && item.condition &&
                        CheckCondition(*item.condition, entry.from, entry.to)) {
                        marked.push_back(position);
                        flag = true;
                        break;
                    }
                }
            }
        }
    }
    return {flag, marked};
}

void ActivityDataManager::GetActivityAwardRequest(int actId, int itemId) const {
    auto request = std::make_shared<korvat::GetActivityAwardRequest>();
    request->set_type(actId);
    request->set_id(itemId);
    // The reply handler takes the ids from this record, so the two keys must stay the same in
    // GetActivityAwardCallback.
    engine::Value record = engine::Value::table();
    record.set("actId", actId);
    record.set("itemIndex", itemId);
    TDHttpRequest::getInstance()->Send({td::RequestID::GetActivityAward, request, record});
}

void ActivityDataManager::GetActivityAwardCallback(const google::protobuf::Message& reply,
                                                   const engine::Value& cbData) {
    // A failed reply must leave the line unclaimed, so nothing is recorded or announced.
    if (!cbData.isTable() || !td::IsReplySuccess(reply)) {
        return;
    }
    UpdateActivityAward(static_cast<int>(cbData.get("actId").asInt()),
                        static_cast<int>(cbData.get("itemIndex").asInt()));
    td::dispatchEvent(td::GET_ACTIVITY_AWARD);
}

// Records the claim first, so the line counts as received even if no listed entry matches it and
// no popup appears.
void ActivityDataManager::UpdateActivityAward(int actId, int itemId) {
    UpdateCompleteList(actId, itemId, serverTime());
    // The same bound that sorted the entries into the two lists picks the one to search.
    const std::vector<ActivityEntry>& list = actId >= kHiddenFrom ? m_hidden : m_tab1;
    for (const ActivityEntry& entry : list) {
        if (entry.id != actId) {
            continue;
        }
        for (const ActivityItem& item : entry.items) {
            if (item.id == itemId) {
                _ShowGetAwardMsg(item);
                return;
            }
        }
    }
}

void ActivityDataManager::_ShowGetAwardMsg(const ActivityItem& item) const {
    std::map<int, int> items;
    for (const ActivityAward& award : item.award) {
        items[award.itemId] = award.num;  // a later entry of the same item overwrites
    }
    // The popup is an optional hook; when it is not set the claim is still recorded, only nothing
    // is shown.
    if (ClientLinks::Get().showItemPopup) {
        ClientLinks::Get().showItemPopup(items);
    }
}

// Two reserved ids are kept apart from the claimed lines: a video advert raises the counters and a
// rating sets its flag. IsRewardReceived therefore stays false for both. For other ids a repeated
// completion only overwrites the time.
void ActivityDataManager::UpdateCompleteList(int actId, int itemId, std::int64_t time) {
    if (actId == kVideoAdId) {
        if (td::TimeCompare(static_cast<double>(serverTime()), static_cast<double>(time))) {
            return;  // a view of an earlier day
        }
        // Completions may come in any order, so the latest time is kept; CanShowVideoAd measures
        // its gap from it.
        m_viewVideoAdTime = std::max(m_viewVideoAdTime, time);
        ++m_viewVideoAdCount;
        td::dispatchEvent(td::CLOSE_GIFT_PACK);
        return;
    }
    if (actId == kRateId) {
        m_didRate = true;
        return;
    }
    m_completeKeys[completeKey(actId, itemId)] = time;
}

// Needs a gap of at least 300 since the last view, fewer than five views and an available advert.
// After a view at 1000, 1299 is too early and 1300 is enough.
bool ActivityDataManager::CanShowVideoAd() const {
    if (serverTime() - m_viewVideoAdTime < kVideoAdGap) {
        return false;
    }
    return m_viewVideoAdCount < kMaxVideoAdViews && pu().HasAd("video");
}

std::optional<ActivityEntry> ActivityDataManager::GetSoldierBagActivityData() const {
    // Gift packs have ids from 10000 on, so they are kept in the hidden list.
    for (const ActivityEntry& entry : m_hidden) {
        // The first line after sorting tells whether the pack was bought; a pack without lines
        // counts as not bought.
        if (entry.type == kindValue(td::ActType::SoldierBag) && _CheckTime(entry) &&
            (entry.items.empty() || entry.items.front().result != 1)) {
            return entry;
        }
    }
    return std::nullopt;
}
