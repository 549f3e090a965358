#include "ModeRoads.h"

#include "app/data/RobReport.h"
#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/constants/ServerEnums.h"

#include "CampaignRoads.h"
#include "HeroRoads.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "ShopRoads.h"
#include "pb/ArenaProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/UserProto.pb.h"

#include <map>
#include <optional>
#include <cstdint>
#include <random>
#include <string>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
/// The monsters of a bombardment: each drops one piece of the item.
constexpr int kBombMonsters[] = {5001, 5002, 5001, 5003, 5002};
constexpr int kBombItem = 21001;

/// The army a rival (or a friend in a duel) fights with: a hero on the middle lane and two
/// soldiers on the outer lanes of its own (west) half of the arena map.
korvat::OtherArenaProto rivalArmy(const std::string& uid) {
    korvat::OtherArenaProto rival;
    rival.set_uid(uid);
    rival.set_name("Vesna");
    rival.set_rank(499);
    korvat::HeroProto* hero = rival.add_heros();
    hero->set_id(1);
    hero->set_hid(1100);
    hero->set_level(3);
    hero->set_star(1);
    hero->set_x(300);
    hero->set_y(480);
    for (auto [roleId, level] : {std::pair{101, 2}, {102, 1}}) {
        korvat::RoleProto* role = rival.add_arenaroleproto();
        role->set_role_id(roleId);
        role->set_level(level);
        role->set_star(1);
        role->set_skill_level(1);
    }
    rival.set_soldier_item("101:300:800;102:400:160");
    return rival;
}

/// A shop entry of Config/store.csv: its goods, price and currency.
struct ShopEntry {
    int item = 0;
    int price = 0;
    bool gold = false;  ///< consume_type 2 is gold, any other diamonds
};

/// The entry of that id; nothing for an entry the table lacks.
std::optional<ShopEntry> shopEntry(int entry) {
    std::optional<ShopEntry> found;
    info::ForEachRecord("Config/store.csv", [&](const info::Row& row) {
        if (row.Whole("id") == entry && row.Whole("price")) {
            found = ShopEntry{row.Whole("item").value_or(0), *row.Whole("price"),
                              row.Whole("consume_type") == 2};
        }
    });
    return found;
}

/// Adds `num` of `item` to the stored backpack.
void addToPack(korvat::GetPackResponse& pack, int item, int num) {
    for (korvat::ItemProto& held : *pack.mutable_itemproto()) {
        if (held.itemid() == item) {
            held.set_num(held.num() + num);
            return;
        }
    }
    korvat::ItemProto* entry = pack.add_itemproto();
    entry->set_itemid(item);
    entry->set_num(num);
}

}  // namespace

void ModeRoads::install(LocalServer& server, PlayerRoads& players, const HeroRoads& heroes) {
    // A bombardment's monster list, kept for the kill reports.
    server.addGameHandler(RequestID::BombStart, [&players](const GameRequest& from,
                                                           const MessageBlock&, GameReply& reply) {
        korvat::BombStartResponse start;
        if (!CampaignRoads::spendAttempt(players, *from.accountId, 5)) {
            start.set_state(kFail);  // no attempt left today
            reply.add(RequestID::BombStart, start);
            return;
        }
        int id = 0;
        for (int monster : kBombMonsters) {
            korvat::BombMonsterProto* entry = start.add_monsters();
            entry->set_id(++id);
            entry->set_monster_id(monster);
            entry->set_item_id(kBombItem);
            entry->set_item_num(1);
        }
        players.storeReply(*from.accountId, RequestID::BombStart, start);
        reply.add(RequestID::BombStart, start);
    });

    // Each reported kill puts its entry's drop into the backpack; ids not in the list are
    // ignored. There is no reply.
    server.addGameHandler(
        RequestID::BombMonster,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply&) {
            korvat::BombMonsterRequest request;
            if (!parseBody(block, request)) {
                return;
            }
            auto start = storedReply<korvat::BombStartResponse>(players, *from.accountId,
                                                                RequestID::BombStart);
            std::map<int, const korvat::BombMonsterProto*> byId;
            for (const korvat::BombMonsterProto& entry : start.monsters()) {
                byId[entry.id()] = &entry;
            }
            auto pack =
                storedReply<korvat::GetPackResponse>(players, *from.accountId, RequestID::GetPack);
            for (int id : request.id()) {
                if (auto found = byId.find(id); found != byId.end()) {
                    addToPack(pack, found->second->item_id(), found->second->item_num());
                }
            }
            players.storeReply(*from.accountId, RequestID::GetPack, pack);
        });

    // The placed arena formation is what the next login loads.
    server.addGameHandler(
        RequestID::SetFormation,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply&) {
            korvat::SetFormationRequest request;
            if (!parseBody(block, request)) {
                return;
            }
            auto arena = storedReply<korvat::GetPVPDataResponse>(players, *from.accountId,
                                                                 RequestID::GetPVPData_req);
            arena.mutable_arenaproto()->set_hero_item(request.hero_item());
            arena.mutable_arenaproto()->set_soldier_item(request.soldier_item());
            players.storeReply(*from.accountId, RequestID::GetPVPData_req, arena);
        });

    server.addGameHandler(
        RequestID::GetPlayerAreanaInfo,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::GetPlayerAreanaInfoRequest request;
            korvat::GetPlayerAreanaInfoResponse answer;
            if (parseBody(block, request) && !request.uid().empty()) {
                *answer.mutable_otherarena() = rivalArmy(request.uid());
            }
            *answer.mutable_arenaproto() = storedReply<korvat::GetPVPDataResponse>(
                                               players, *from.accountId, RequestID::GetPVPData_req)
                                               .arenaproto();
            reply.add(RequestID::GetPlayerAreanaInfo, answer);
        });

    server.addGameHandler(RequestID::FriendFightBefore,
                          [](const GameRequest&, const MessageBlock&, GameReply&) {});

    // The robbery's multiplier, 2 to 6, drawn from the account and the amount (the same raid
    // always draws the same, so runs replay); the amount gathered times the multiplier of the
    // report's resource (gold, else base-camp experience) goes to the robber's account.
    server.addGameHandler(
        RequestID::RobAfter,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::RobAfterRequest request;
            korvat::RobAfterResponse answer;
            if (!parseBody(block, request) || request.value() < 0) {
                answer.set_num(0);
                reply.add(RequestID::RobAfter, answer);
                return;
            }
            std::seed_seq seed{static_cast<std::uint32_t>(*from.accountId),
                               static_cast<std::uint32_t>(request.value())};
            std::mt19937 draws(seed);
            const int multiplier = std::uniform_int_distribution<int>(2, 6)(draws);
            const std::optional<td::RobReport> report = td::ReadRobReport(request.msg());
            const int item = report && report->itemId == td::ItemID_Exp ? td::ItemID_Exp
                                                                        : td::ItemID_Gold;
            auto detail = storedReply<korvat::UserDetail>(players, *from.accountId,
                                                          RequestID::JoinGame);
            auto pack = storedReply<korvat::GetPackResponse>(players, *from.accountId,
                                                             RequestID::GetPack);
            korvat::UpdateItemsResponse push;
            giveAward(detail, pack, push, item, request.value() * multiplier);
            const bool saved = players.storeReply(*from.accountId, RequestID::JoinGame, detail);
            answer.set_num(saved ? multiplier : 0);
            reply.add(RequestID::RobAfter, answer);
            if (saved) {
                addWallet(reply, detail);
            }
        });

    // A won trial floor: the floor id must be one; it joins the stored floors with its chest.
    server.addGameHandler(
        RequestID::TrialWin,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::TrialWinRequest request;
            const bool ok = parseBody(block, request) && request.id() > 0 && request.num() >= 0;
            if (ok) {
                CampaignRoads::storeTrialWin(players, *from.accountId, request.id());
            }
            reply.add(RequestID::TrialWin, stateReply(ok ? kSuccess : kFail));
        });

    // A shop purchase is paid at the shop table's price in its currency; a hero card gives its
    // hero (refused when the hero is owned). The new wallet follows the state.
    server.addGameHandler(RequestID::MallBuy, [&players, &heroes](const GameRequest& from,
                                                                  const MessageBlock& block,
                                                                  GameReply& reply) {
        korvat::MallBuyRequest request;
        const bool read = parseBody(block, request);
        if (read && CampaignRoads::buyTicket(players, *from.accountId, request, reply)) {
            return;  // a side mode's extra attempt
        }
        if (read && ShopRoads::buyExchange(players, *from.accountId, request, reply)) {
            return;  // the gold or stamina exchange
        }
        std::optional<ShopEntry> entry;
        if (read && request.num() > 0) {
            entry = shopEntry(request.id());
        }
        auto detail =
            storedReply<korvat::UserDetail>(players, *from.accountId, RequestID::JoinGame);
        const long long cost = entry ? static_cast<long long>(entry->price) * request.num() : -1;
        const long long funds = entry && entry->gold ? detail.gold() : detail.diamond();
        const bool card = entry && HeroRoads::IsHeroCard(entry->item);
        if (cost < 0 || funds < cost || (card && request.num() != 1)) {
            reply.add(RequestID::MallBuy, stateReply(kFail));
            return;
        }
        if (card && !heroes.GrantHeroCard(players, *from.accountId, entry->item)) {
            reply.add(RequestID::MallBuy, stateReply(kFail));
            return;
        }
        if (entry->gold) {
            detail.set_gold(static_cast<int>(detail.gold() - cost));
        } else {
            detail.set_diamond(static_cast<int>(detail.diamond() - cost));
        }
        const bool saved = players.storeReply(*from.accountId, RequestID::JoinGame, detail);
        reply.add(RequestID::MallBuy, stateReply(saved ? kSuccess : kFail));
        korvat::UpgradeResponse wallet;
        wallet.set_gold(detail.gold());
        wallet.set_diamond(detail.diamond());
        reply.add(RequestID::UpdateUser_req, wallet);
    });
}

}  // namespace localserver
