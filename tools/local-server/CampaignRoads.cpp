/*
 * Runs the campaign and dungeon rules outside the battle itself: sweeps, the payout of a win, the
 * cities' gold store, attempt purchases, endless runs and the trial tower. A paying road loads the
 * account's stored replies, checks the request, edits the copies, stores them and then pushes the
 * wallet. JoinGame holds the wallet, the VIP counters and the gold store, so several roads write
 * it, and a caller must not store an older copy of it after calling one of them. The wave count of
 * a current endless run is kept in memory, while the best run is stored.
 */
#include "CampaignRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/EndlessProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/RankProto.pb.h"
#include "pb/UserProto.pb.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kSweepTicket = 50004;
constexpr int kTicketDiamondsPerSweep = 10;
constexpr int kBuyTimeDiamonds = 10;
constexpr int kPriceStep = 10;
constexpr long long kEndlessGroup = 1;

/// The ticket shop entries and the VIP fields of their modes ("vice<n>", "vice_num<n>").
constexpr std::pair<int, int> kTickets[] = {
    {td::BuyRobId, 1},     {td::BuyTrialId, 2}, {td::BuyEndlessId, 3},
    {td::BuyCollectId, 4}, {td::BuyBombId, 5},
};

/// The other players of the endless group: fixed, the asking player joins them.
constexpr std::pair<const char*, int> kEndlessRivals[] = {
    {"Vesna", 12}, {"Rook", 7}, {"Tamsin", 3}, {"Oren", 0}};

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct MissionRow {
    // A mode above 1 marks a city with a limited number of attempts a day; a row without a mode
    // counts as 1, without a limit.
    int mode = 1;
    int vit = 0;
    int sweep = 0;
    /// What a win or a sweep pays: the base-camp experience the mission detail shows (its
    /// `exp`) first, then the awards of `award_1` (an experience entry there is not paid twice).
    std::vector<td::ItemEntry> award;
};

std::optional<MissionRow> missionRow(int missionId) {
    // Stays empty when no row has the id. Callers must test for that: a sweep is refused, while a
    // win is still booked, without stamina or awards.
    std::optional<MissionRow> found;
    info::ForEachRow("Config/mission.csv", [&](const info::Row& row, int id) {
        if (id != missionId) {
            return;
        }
        found = MissionRow{row.Whole("mode").value_or(1), row.Whole("vit").value_or(0),
                           row.Whole("sweep").value_or(0), {}};
        if (const int exp = row.Whole("exp").value_or(0); exp > 0) {
            found->award.push_back({td::ItemID_Exp, exp});
        }
        for (const td::ItemEntry& award : td::ParserItemStr(row.Packed("award_1"))) {
            if (award.itemId != td::ItemID_Exp) {
                found->award.push_back(award);
            }
        }
    });
    return found;
}

std::optional<int> vipValue(int level, const char* column) {
    // Empty both for an unknown VIP level and for a cell that is not a whole number; the callers
    // in this file take either as 0.
    std::optional<int> value;
    info::ForEachRecord("Config/VIP.csv", [&](const info::Row& row) {
        if (row.Whole("vip") == level) {
            value = row.Whole(column);
        }
    });
    return value;
}

/// The first item of a trial floor's award, or 0.
int trialReward(int floorId) {
    // A floor without a row or an award also gives 0, and the chest of such a floor later opens
    // without an item.
    int item = 0;
    info::ForEachRow("Config/trial_level.csv", [&](const info::Row& row, int id) {
        if (id != floorId) {
            return;
        }
        const std::vector<td::ItemEntry> award = td::ParserItemStr(row.Packed("award"));
        if (!award.empty()) {
            item = award.front().itemId.value_or(0);
        }
    });
    return item;
}

/// A whole-number field of the VIP record by name.
int vipField(const korvat::VipProto& vip, const std::string& name) {
    // The field is looked up by its text name because callers build it from a number, such as
    // "vice" and 3. An unknown name reads as 0, which callers take as nothing left. The field must
    // be an int32, as GetInt32 does not accept another type.
    const auto* field = vip.GetDescriptor()->FindFieldByName(name);
    return field ? vip.GetReflection()->GetInt32(vip, field) : 0;
}

void setVipField(korvat::VipProto& vip, const std::string& name, int value) {
    // An unknown name is ignored without a sign to the caller.
    if (const auto* field = vip.GetDescriptor()->FindFieldByName(name)) {
        vip.GetReflection()->SetInt32(&vip, field, value);
    }
}

int held(const korvat::GetPackResponse& pack, int item) {
    for (const korvat::ItemProto& entry : pack.itemproto()) {
        if (entry.itemid() == item) {
            return entry.num();
        }
    }
    return 0;
}

// The result points into the given message: it is valid while that message lives, and changes
// through it last only if the caller stores the message.
korvat::MissionProto* findCity(korvat::GetMissionsResponse& missions, int missionId) {
    for (korvat::MissionProto& entry : *missions.mutable_missions()) {
        if (entry.missionid() == missionId) {
            return &entry;
        }
    }
    return nullptr;
}

// Counts different stars, so "1,3,3" gives 2 and does not reach the three that a sweep needs.
int starCount(const std::string& stars) {
    std::vector<int> seen;
    for (const auto& piece : td::ParseNumberFields(stars, ",")) {
        if (std::optional<int> star = td::WholeNumber(piece);
            star && std::find(seen.begin(), seen.end(), *star) == seen.end()) {
            seen.push_back(*star);
        }
    }
    return static_cast<int>(seen.size());
}


/// The gold a city adds to its store per income tick: the row's "tax" for the item, summed
/// over the stored cities (the client's rule, without the player's boosts).
constexpr long long kProfitTick = 360;

double storeIncome(const korvat::GetMissionsResponse& missions, int item) {
    // Income per city id. It is gathered from the whole table first, so the file is read once
    // however many cities the account holds.
    std::map<int, double> perTick;
    info::ForEachRow("Config/mission.csv", [&](const info::Row& row, int id) {
        for (const td::ItemEntry& entry : td::ParserItemStr(row.Packed("tax"))) {
            if (entry.itemId == item && entry.num) {
                perTick[id] += *entry.num;
            }
        }
    });
    double sum = 0;
    for (const korvat::MissionProto& city : missions.missions()) {
        // A stored city without a row or without tax in this item adds 0.
        const auto found = perTick.find(city.missionid());
        sum += found == perTick.end() ? 0 : found->second;
    }
    return sum;
}

/// How much the store holds at most: the "limit" of the highest rank the reputation reaches.
double storeCapacity(int reputation) {
    double capacity = 0;
    info::ForEachRecord("Config/honor.csv", [&](const info::Row& row) {
        const std::vector<std::optional<double>> limit =
            td::ParseNumberFields(row.Text("limit"), "#");
        // Each row that the reputation reaches replaces the one before, so the table must rise by
        // honor_need for the highest rank to win. The capacity is the second field of the cell:
        // "1#500" gives 500.
        if (reputation >= row.Whole("honor_need").value_or(0) && limit.size() > 1 && limit[1]) {
            capacity = *limit[1];
        }
    });
    return capacity;
}

/// The stored remainders ("item#amount" joined by ","), read and written back.
std::map<int, double> storeRemainders(const std::string& text) {
    std::map<int, double> rest;
    for (const std::string& piece : td::SplitText(text, ",")) {
        const std::vector<std::optional<double>> fields = td::ParseNumberFields(piece, "#");
        // A piece that does not have exactly two fields with a whole item number is dropped; an
        // item listed twice keeps its last amount.
        const std::optional<int> item = fields.size() == 2 ? td::WholeNumber(fields[0]) : std::nullopt;
        if (item && fields[1]) {
            rest[*item] = *fields[1];
        }
    }
    return rest;
}

std::string remaindersText(const std::map<int, double>& rest) {
    std::string text;
    // The map is ordered, so the items are written by rising number whatever order they were read
    // in.
    for (const auto& [item, amount] : rest) {
        text += (text.empty() ? "" : ",") + std::to_string(item) + "#" + td::NumberToText(amount);
    }
    return text;
}

}  // namespace

// Works out every cost before it touches a record, refuses with a plain Fail if one check does not
// hold, then edits the wallet, backpack and mission copies and stores them. It sends its own reply
// on each path, so the caller adds none.
void CampaignRoads::sweep(PlayerRoads& players, long long account,
                          const korvat::AddMissionRequest& request, GameReply& reply) {
    korvat::AddMissionResponse answer;
    answer.set_state(kFail);
    const int count = request.num();
    std::optional<MissionRow> row = missionRow(request.missionid());
    auto missions =
        storedReply<korvat::GetMissionsResponse>(players, account, RequestID::GetMissions_req);
    korvat::MissionProto* city = findCity(missions, request.missionid());
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    auto pack = storedReply<korvat::GetPackResponse>(players, account, RequestID::GetPack);
    // The discount applies to stamina, tickets and diamonds, not to awards or attempts: ten sweeps
    // of a city with a stamina cost of 6 take 48 stamina, pay ten times the award and use ten
    // attempts. A count other than 1 or 10 also gets scale 1 here, but is refused by the next
    // check.
    const int scale = count == 10 ? 8 : 1;  // ten sweeps cost eight
    const bool fits = row && city && (count == 1 || count == 10) && starCount(city->star()) >= 3 &&
                      city->occupation() == td::toInt(td::OccupState::Normal);
    // The row and the city may be missing here, since the refusal comes further down; hence the
    // guards in these lines.
    const int stamina = row ? row->vit * scale : 0;
    const int tickets = row ? row->sweep * scale : 0;
    const int attempts = city && city->has_num() ? city->num() : td::MissionTime;
    const bool limited = row && row->mode > 1;
    // Tickets pay for the whole order or for none of it. With one ticket a sweep, ten sweeps need
    // 8; a player holding 7 keeps them and pays 10 x 8 = 80 diamonds. A row that asks for no
    // tickets is always covered, so it costs no diamonds either.
    const bool paidInTickets = held(pack, kSweepTicket) >= tickets;
    const int diamonds = paidInTickets ? 0 : kTicketDiamondsPerSweep * scale;
    // The row and city pointers may be used freely after this check, because fits requires both.
    if (!fits || detail.stamina() < stamina || (limited && attempts < count) ||
        detail.diamond() < diamonds) {
        reply.add(RequestID::AddMission_req, answer);
        return;
    }
    korvat::UpdateItemsResponse push;
    detail.set_stamina(detail.stamina() - stamina);
    detail.set_diamond(detail.diamond() - diamonds);
    if (paidInTickets && tickets > 0) {
        changeItem(pack, push, kSweepTicket, -tickets);
    }
    if (limited) {
        city->set_num(attempts - count);
    }
    // An award without an item or with an amount of zero or less is left out of both the answer
    // and the backpack.
    for (const td::ItemEntry& award : row->award) {
        if (!award.itemId || award.num.value_or(0) <= 0) {
            continue;
        }
        const int amount = *award.num * count;
        korvat::ItemNumProto* given = answer.add_missionitem();
        given->set_item_id(*award.itemId);
        given->set_item_num(amount);
        // The wallet, the backpack and the push are handed over together, and both records are
        // stored below, whichever of them the award belongs to.
        giveAward(detail, pack, push, *award.itemId, amount);
    }
    // The writes run in this order and stop at the first that fails; success is answered when the
    // three are stored.
    const bool saved = players.storeReply(account, RequestID::JoinGame, detail) &&
                       players.storeReply(account, RequestID::GetPack, pack) &&
                       players.storeReply(account, RequestID::GetMissions_req, missions);
    if (!saved) {
        // The items were listed while the awards were given, so a failed answer must be emptied of
        // them.
        answer.clear_missionitem();
        reply.add(RequestID::AddMission_req, answer);
        return;
    }
    answer.set_state(kSuccess);
    reply.add(RequestID::AddMission_req, answer);
    addWallet(reply, detail);
    addItems(reply, push);
}

// An unknown mission counts as unlimited, so a win there takes no attempt.
bool CampaignRoads::limitedAttempts(int missionId) {
    const std::optional<MissionRow> row = missionRow(missionId);
    return row && row->mode > 1;
}

// Expects the answer with its state already set to success by the caller, fills in the awards, and
// sends it on every path. The state turns to Fail when the wallet or the backpack cannot be
// stored, so the caller must read it again afterwards.
void CampaignRoads::answerWin(PlayerRoads& players, long long account, int missionId,
                              bool takesStamina, korvat::AddMissionResponse& answer,
                              GameReply& reply) {
    std::optional<MissionRow> row = missionRow(missionId);
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    auto pack = storedReply<korvat::GetPackResponse>(players, account, RequestID::GetPack);
    // A win is not refused for low stamina: with a cost of 6 and 4 left, it takes 4 and the
    // stamina ends at 0.
    const int stamina = takesStamina && row ? std::min(row->vit, detail.stamina()) : 0;
    detail.set_stamina(detail.stamina() - stamina);
    korvat::UpdateItemsResponse push;
    // The conditional makes a copy of the award list that lives as long as the loop, and an empty
    // one for a mission without a row.
    for (const td::ItemEntry& award : row ? row->award : std::vector<td::ItemEntry>{}) {
        if (!award.itemId || award.num.value_or(0) <= 0) {
            continue;
        }
        korvat::ItemNumProto* given = answer.add_missionitem();
        given->set_item_id(*award.itemId);
        given->set_item_num(*award.num);
        giveAward(detail, pack, push, *award.itemId, *award.num);
    }
    // A win that neither costs stamina nor pays awards has nothing to save, so the writes and the
    // pushes are both skipped.
    if ((answer.missionitem_size() > 0 || stamina > 0) &&
        (!players.storeReply(account, RequestID::JoinGame, detail) ||
         !players.storeReply(account, RequestID::GetPack, pack))) {
        answer.clear_missionitem();
        answer.set_state(kFail);
        reply.add(RequestID::AddMission_req, answer);
        return;
    }
    reply.add(RequestID::AddMission_req, answer);
    if (answer.missionitem_size() > 0 || stamina > 0) {
        addWallet(reply, detail);
        addItems(reply, push);
    }
}

// The result tells whether the id was one of the tickets, not whether the purchase worked. After
// true the reply has been sent, even for a refusal; after false nothing has been sent and the
// purchase is still the caller's to answer.
bool CampaignRoads::buyTicket(PlayerRoads& players, long long account,
                              const korvat::MallBuyRequest& request, GameReply& reply) {
    const auto ticket = std::find_if(std::begin(kTickets), std::end(kTickets),
                                     [&](const auto& row) { return row.first == request.id(); });
    if (ticket == std::end(kTickets)) {
        return false;
    }
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    korvat::VipProto& vip = *detail.mutable_vipproto();
    const std::string attempts = "vice" + std::to_string(ticket->second);
    const std::string purchases = "vice_num" + std::to_string(ticket->second);
    const int left = vipField(vip, purchases);
    // The price climbs with each ticket bought: with a VIP allowance of 3, the first costs (3 - 3
    // + 1) x 10 = 10 diamonds, the second, with 2 left, 20, and the last 30.
    const int price =
        (vipValue(vip.level(), "dungeon_numbers").value_or(0) - left + 1) * kPriceStep;
    if (request.num() != 1 || left <= 0 || detail.diamond() < price) {
        reply.add(RequestID::MallBuy, stateReply(kFail));
        return true;
    }
    // The diamonds, the purchases left and the attempts gained are in one record, so a single
    // write saves them together.
    detail.set_diamond(detail.diamond() - price);
    setVipField(vip, purchases, left - 1);
    setVipField(vip, attempts, vipField(vip, attempts) + 1);
    const bool saved = players.storeReply(account, RequestID::JoinGame, detail);
    reply.add(RequestID::MallBuy, stateReply(saved ? kSuccess : kFail));
    if (saved) {
        addWallet(reply, detail);
    }
    return true;
}

void CampaignRoads::storeTrialWin(PlayerRoads& players, long long account, int floorId) {
    auto floors = storedReply<korvat::GetTrialResponse>(players, account, RequestID::GetTrial);
    // A floor already listed is left alone whether or not its chest was claimed, so winning it
    // again does not fill the chest a second time.
    for (const korvat::PracticeProto& floor : floors.placticeproto()) {
        if (floor.id() == floorId) {
            return;
        }
    }
    korvat::PracticeProto* floor = floors.add_placticeproto();
    floor->set_id(floorId);
    // Type 1 is a chest still to be claimed; GetTrialReward looks for it and sets it to 0.
    floor->set_type(1);
    // The item is fixed at the time of the win, so the claim reads it from the record and not from
    // the table.
    floor->set_item_id(trialReward(floorId));
    players.storeReply(account, RequestID::GetTrial, floors);
}

// False means either that no attempt was left or that the write failed. It loads and stores the
// JoinGame record itself, so a caller that loaded the record earlier must not store that copy
// afterwards, or the attempt comes back.
bool CampaignRoads::spendAttempt(PlayerRoads& players, long long account, int viceField) {
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    const std::string name = "vice" + std::to_string(viceField);
    const int left = vipField(detail.vipproto(), name);
    if (left <= 0) {
        return false;
    }
    setVipField(*detail.mutable_vipproto(), name, left - 1);
    return players.storeReply(account, RequestID::JoinGame, detail);
}

// Goes through the known accounts and returns those whose city really changed and was stored. An
// account without the city, or with it already in that state, is not listed, so a second call with
// the same state returns none of the accounts the first one changed.
std::vector<long long> CampaignRoads::setOccupation(PlayerRoads& players, int missionId,
                                                    td::OccupState state) {
    std::vector<long long> changed;
    for (long long account : players.accounts()) {
        auto missions =
            storedReply<korvat::GetMissionsResponse>(players, account, RequestID::GetMissions_req);
        korvat::MissionProto* city = findCity(missions, missionId);
        if (!city || city->occupation() == td::toInt(state)) {
            continue;
        }
        city->set_occupation(td::toInt(state));
        if (players.storeReply(account, RequestID::GetMissions_req, missions)) {
            changed.push_back(account);
        }
    }
    return changed;
}

// The store is not filled by a timer: its content is worked out here from the stored remainder,
// the time since the last collection and the cities held, then limited by the rank. A collection
// moves the whole gold pieces to the wallet and restarts the count from now.
void CampaignRoads::collectStore(PlayerRoads& players, long long account, int item,
                                 GameReply& reply) {
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    const auto missions =
        storedReply<korvat::GetMissionsResponse>(players, account, RequestID::GetMissions_req);
    std::map<int, double> rest = storeRemainders(detail.reward());
    const long long now = nowSeconds();
    const long long since = detail.reward_time();
    // The division is between whole numbers, so only full ticks count: 1000 s give 2 ticks of 360
    // s. If the clock stands before the stored time, there are 0 ticks and just the remainder can
    // be collected.
    const double ticks = since > 0 && now > since ? static_cast<double>((now - since) / kProfitTick) : 0;
    const double vipPercent = vipValue(detail.vipproto().level(), "gold_speed").value_or(0);
    // The VIP value is a percentage on top: 50 gold a tick with a gold_speed of 20 becomes 60.
    const double income =
        item == td::ItemID_Gold ? storeIncome(missions, item) * (100 + vipPercent) / 100 : 0;
    // The limit covers the remainder and the new income together: 5 left over plus 60 x 2 ticks is
    // 125, which a capacity of 100 cuts to 100. Without a stored start time the store counts as
    // empty.
    const double held = since > 0 ? std::min(rest[item] + income * ticks,
                                             storeCapacity(detail.reputation()))
                                  : 0;
    const int amount = static_cast<int>(std::floor(held));
    // Less than one whole gold piece is refused before anything changes, so the time and the
    // remainder go on building up.
    if (item != td::ItemID_Gold || amount < 1) {
        reply.add(RequestID::GetAllMissionReward_req, stateReply(kFail));
        return;
    }
    detail.set_gold(detail.gold() + amount);
    // The fraction below one piece is not carried over, and neither is the part of a tick already
    // passed, since the time is set to now. Remainders of other items are written back unchanged.
    rest[item] = 0;
    detail.set_reward(remaindersText(rest));
    detail.set_reward_time(now);
    korvat::GetAllMissionRewardResponse answer;
    if (!players.storeReply(account, RequestID::JoinGame, detail)) {
        answer.set_state(kFail);
        reply.add(RequestID::GetAllMissionReward_req, answer);
        return;
    }
    answer.set_state(kSuccess);
    // Uses the "item#amount" form of the stored remainders, with 0 as the amount left in the
    // store.
    answer.set_reward(std::to_string(item) + "#0");
    reply.add(RequestID::GetAllMissionReward_req, answer);
    addWallet(reply, detail);
}

// The handlers keep a reference to players, so it must live as long as the server can call them.
void CampaignRoads::install(LocalServer& server, PlayerRoads& players) {
    // Collecting the cities' store: its gold into the wallet, the store emptied.
    server.addGameHandler(RequestID::GetAllMissionReward_req,
                          [&players](const GameRequest& from, const MessageBlock& block,
                                     GameReply& reply) {
                              korvat::GetAllMissionRewardRequest request;
                              // An unreadable request or one that names no item is treated as a
                              // request for gold.
                              const int item = parseBody(block, request) && request.has_item_id()
                                                   ? request.item_id()
                                                   : td::ItemID_Gold;
                              collectStore(players, *from.accountId, item, reply);
                          });
    // Buying a hard or nightmare city's attempts back: 10 diamonds for a full day's attempts.
    server.addGameHandler(
        RequestID::BuyMissionTime,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::BuyMissionTimeRequest request;
            auto missions = storedReply<korvat::GetMissionsResponse>(players, *from.accountId,
                                                                     RequestID::GetMissions_req);
            auto detail =
                storedReply<korvat::UserDetail>(players, *from.accountId, RequestID::JoinGame);
            // An unreadable request leaves the city null and so takes the same refusal as a city
            // the account does not hold.
            korvat::MissionProto* city =
                parseBody(block, request) ? findCity(missions, request.mission_id()) : nullptr;
            // A city without a buy_num has had no purchase yet and starts from the VIP level's
            // allowance. Once stored, the number counts even at 0, which is why has_buy_num is
            // asked and not whether the value is zero.
            const int purchases =
                city && city->has_buy_num()
                    ? city->buy_num()
                    : vipValue(detail.vipproto().level(), "mission_purchase").value_or(0);
            if (!city || purchases <= 0 || detail.diamond() < kBuyTimeDiamonds) {
                reply.add(RequestID::BuyMissionTime, stateReply(kFail));
                return;
            }
            // The attempts are set to the full number, not added to: buying with one left still
            // ends at MissionTime.
            city->set_num(td::MissionTime);
            city->set_buy_num(purchases - 1);
            detail.set_diamond(detail.diamond() - kBuyTimeDiamonds);
            const bool saved =
                players.storeReply(*from.accountId, RequestID::GetMissions_req, missions) &&
                players.storeReply(*from.accountId, RequestID::JoinGame, detail);
            reply.add(RequestID::BuyMissionTime, stateReply(saved ? kSuccess : kFail));
            if (saved) {
                addWallet(reply, detail);
            }
        });

    // Endless runs: the start takes an attempt, every reported wave counts for the run, and the
    // best run stands for the group's ranking.
    auto runs = std::make_shared<std::map<long long, int>>();
    server.addGameHandler(
        RequestID::EndlessFightStart,
        [&players, runs](const GameRequest& from, const MessageBlock&, GameReply&) {
            spendAttempt(players, *from.accountId, 3);
            (*runs)[*from.accountId] = 0;
        });
    server.addGameHandler(
        RequestID::EndlessFight,
        [&players, runs](const GameRequest& from, const MessageBlock&, GameReply&) {
            // An account without an entry starts at 0, so its first reported wave counts as 1.
            const int waves = ++(*runs)[*from.accountId];
            auto endless = storedReply<korvat::GetEndlessResponse>(players, *from.accountId,
                                                                   RequestID::GetEndless);
            korvat::EndlessProto& own = *endless.mutable_endlessproto();
            // Only a longer run is stored, so one that equals the best keeps the earlier time.
            if (waves > own.max_wave()) {
                own.set_max_wave(waves);
                own.set_ctime(nowSeconds());
                players.storeReply(*from.accountId, RequestID::GetEndless, endless);
            }
        });
    server.addGameHandler(RequestID::GetEndless, [&players](const GameRequest& from,
                                                            const MessageBlock&, GameReply& reply) {
        auto endless = storedReply<korvat::GetEndlessResponse>(players, *from.accountId,
                                                               RequestID::GetEndless);
        const auto detail =
            storedReply<korvat::UserDetail>(players, *from.accountId, RequestID::JoinGame);
        korvat::EndlessProto& own = *endless.mutable_endlessproto();
        own.set_team(kEndlessGroup);
        // The stored reply may already hold items and rivals; both lists are emptied before they
        // are filled, so they do not grow. The result is sent but not stored.
        own.clear_items();
        korvat::ItemNumProto* reward = own.add_items();
        reward->set_item_id(td::ItemID_Gold);
        reward->set_item_num(1000);
        endless.clear_otherendlessproto();
        int rank = 1;
        for (const auto& [name, wave] : kEndlessRivals) {
            korvat::RankProto* rival = endless.add_otherendlessproto();
            rival->set_nickname(name);
            rival->set_max_wave(wave);
            // A rival with the same wave stands ahead: a best run of 7 comes after 12 and 7 and
            // ranks 3rd, and a player with no wave ranks 5th.
            rank += wave >= own.max_wave() ? 1 : 0;
        }
        // The player is added last whatever the rank, so the list is not sorted; the place is
        // given by myrank.
        korvat::RankProto* self = endless.add_otherendlessproto();
        self->set_nickname(detail.nickname().empty() ? "You" : detail.nickname());
        self->set_max_wave(own.max_wave());
        own.set_myrank(rank);
        reply.add(RequestID::GetEndless, endless);
    });

    // The trial tower: the floors won so far, their chests, and the attempt a start takes.
    server.addGameHandler(RequestID::GetTrial, [&players](const GameRequest& from,
                                                          const MessageBlock&, GameReply& reply) {
        reply.add(RequestID::GetTrial, storedReply<korvat::GetTrialResponse>(
                                           players, *from.accountId, RequestID::GetTrial));
    });
    server.addGameHandler(
        RequestID::TrialBefore,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply&) {
            korvat::TrialBeforeRequest request;
            if (parseBody(block, request) && request.id() > 0) {
                spendAttempt(players, *from.accountId, 2);
            }
        });
    server.addGameHandler(
        RequestID::GetTrialReward,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::GetTrialRewardRequest request;
            auto floors = storedReply<korvat::GetTrialResponse>(players, *from.accountId,
                                                                RequestID::GetTrial);
            korvat::PracticeProto* floor = nullptr;
            if (parseBody(block, request)) {
                for (korvat::PracticeProto& entry : *floors.mutable_placticeproto()) {
                    // A chest already claimed has type 0 and is not found, so a second claim gets
                    // Fail.
                    if (entry.id() == request.id() && entry.type() == 1) {
                        floor = &entry;
                    }
                }
            }
            if (!floor) {
                reply.add(RequestID::GetTrialReward, stateReply(kFail));
                return;
            }
            floor->set_type(0);
            auto pack =
                storedReply<korvat::GetPackResponse>(players, *from.accountId, RequestID::GetPack);
            auto detail =
                storedReply<korvat::UserDetail>(players, *from.accountId, RequestID::JoinGame);
            korvat::UpdateItemsResponse push;
            // A floor whose record names no item still closes its chest and answers success, with
            // nothing given.
            if (floor->item_id() > 0) {
                giveAward(detail, pack, push, floor->item_id(), 1);  // one of the item
            }
            // The closed chest is written first, and a failed write stops the ones after it, so
            // the item is not stored unless the chest is.
            const bool saved = players.storeReply(*from.accountId, RequestID::GetTrial, floors) &&
                               players.storeReply(*from.accountId, RequestID::GetPack, pack) &&
                               players.storeReply(*from.accountId, RequestID::JoinGame, detail);
            reply.add(RequestID::GetTrialReward, stateReply(saved ? kSuccess : kFail));
            if (saved) {
                addWallet(reply, detail);
                addItems(reply, push);
            }
        });
}

}  // namespace localserver
