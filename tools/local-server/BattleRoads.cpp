/*
 * Books the outcome of battles into the account's stored replies. Each handler that changes
 * something loads a reply as a message, edits that copy, stores it and answers by whether the
 * write succeeded. A campaign win is shared work: the mission entry is updated and stored here,
 * then CampaignRoads pays the awards and sends the answer, and the win tasks follow if that went
 * well. Sweeps arrive in the same message and are handed over before anything is changed.
 */
#include "BattleRoads.h"

#include "app/net/MessageFraming.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/platform/Log.h"

#include "CampaignRoads.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "TaskRoads.h"
#include "pb/ArenaProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/GuildBattleProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>
#include <optional>
#include <charconv>
#include <set>
#include <string>
#include <string_view>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kFightResult = 1;  // AddMission type: a won battle; 0 is a sweep
constexpr int kMonsterCards = static_cast<int>(td::PokedexType::Monster);

/// The star indices of a mission entry ("1,3") with the new ones added, in order.
std::string mergedStars(std::string_view text, const google::protobuf::RepeatedField<int>& won) {
    // The set both sorts and removes duplicates: a stored "3,1" with the new stars 2 and 3 becomes
    // "1,2,3".
    std::set<int> stars(won.begin(), won.end());
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int star = 0;
        // A piece that does not start with a number is dropped, so an empty text or a stray comma
        // adds no star.
        if (std::from_chars(piece.data(), piece.data() + piece.size(), star).ec == std::errc()) {
            stars.insert(star);
        }
        // After the last piece the text becomes empty, which ends the loop.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    std::string merged;
    for (int star : stars) {
        merged += (merged.empty() ? "" : ",") + std::to_string(star);
    }
    return merged;
}

}  // namespace

void BattleRoads::install(LocalServer& server, PlayerRoads& players) {
    // A skill's cool-down cleared in battle: the num-th clear of the battle costs num x 10
    // diamonds, at most MAX_CLEAR_CD_TIME clears a battle. A shortfall, a num past the limit or
    // any other item (the hero revive is not sold) is refused with its error.
    server.addGameHandler(
        RequestID::BuyBattleItem,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            constexpr int kClearCD = 9005;
            constexpr int kClearCDPrice = 10;
            korvat::BuyBattleItemRequest request;
            auto detail =
                storedReply<korvat::UserDetail>(players, *from.accountId, RequestID::JoinGame);
            const bool read = parseBody(block, request);
            // Holds the first reason to refuse; the checks and the write share it, so there is one
            // place that sends the error and the failed state.
            std::optional<td::ErrorCode> refused;
            // The limit on num is checked before the price is worked out, so the multiplication
            // below sees only a num from 1 to MAX_CLEAR_CD_TIME.
            if (!read || request.type() != kClearCD || request.num() < 1 ||
                request.num() > td::MAX_CLEAR_CD_TIME) {
                refused = td::ErrorCode::TIME_NOT_ENOUGH;
            } else if (detail.diamond() < request.num() * kClearCDPrice) {
                // The third clear of a battle costs 3 x 10 = 30 diamonds, so 29 are refused and 30
                // leave none. The num comes from the request; no count of clears is kept here.
                refused = td::ErrorCode::DIAMOND_NOT_ENOUGH;
            }
            if (!refused) {
                detail.set_diamond(detail.diamond() - request.num() * kClearCDPrice);
                // The lower diamond count exists only in the local copy until this write succeeds;
                // a failed write is refused like the other cases.
                if (!players.storeReply(*from.accountId, RequestID::JoinGame, detail)) {
                    refused = td::ErrorCode::INCOMPLETE;
                }
            }
            if (refused) {
                korvat::ErrorProto error;
                error.set_error_id(td::toInt(*refused));
                reply.add(RequestID::ServerInfo, error);
                reply.add(RequestID::BuyBattleItem, stateReply(kFail));
                return;
            }
            reply.add(RequestID::BuyBattleItem, stateReply(kSuccess));
            addWallet(reply, detail);
        });

    // A won battle adds its stars to the mission's entry (made on a first win), takes its
    // costs and gives the mission's awards. A sweep is the campaign roads'.
    server.addGameHandler(
        RequestID::AddMission_req,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::AddMissionRequest request;
            korvat::AddMissionResponse answer;
            answer.set_state(kFail);
            auto missions = storedReply<korvat::GetMissionsResponse>(players, *from.accountId,
                                                                     RequestID::GetMissions_req);
            // Points into the missions message, so changes through it are saved when that message
            // is stored. It stays null for a city not won before or an unreadable request.
            korvat::MissionProto* mission = nullptr;
            const bool read = parseBody(block, request) && request.missionid() > 0;
            for (korvat::MissionProto& entry : *missions.mutable_missions()) {
                if (read && entry.missionid() == request.missionid()) {
                    mission = &entry;
                }
            }
            // The sweep loads its own records and sends its own reply, so this handler must return
            // without adding a second answer.
            if (read && request.type() != kFightResult) {
                CampaignRoads::sweep(players, *from.accountId, request, reply);
                return;
            }
            if (read) {
                // As the client counts a win: a counter-attack won back costs nothing; any
                // other win takes the mission's stamina and, on a hard or nightmare city won
                // before, one of the day's attempts. The city is the player's again.
                const bool counterAttack =
                    mission && mission->occupation() != td::toInt(td::OccupState::Normal);
                // On a first win there is no entry yet, so no attempt is taken, but the win still
                // counts as a normal one and costs stamina.
                if (mission && !counterAttack && CampaignRoads::limitedAttempts(request.missionid())) {
                    // A missing num means that no attempt has been used: the city starts from the
                    // full MissionTime and this win stores one less. A stored 0 stays 0.
                    const int attempts = mission->has_num() ? mission->num() : td::MissionTime;
                    mission->set_num(std::max(0, attempts - 1));
                }
                if (!mission) {
                    mission = missions.add_missions();
                    mission->set_missionid(request.missionid());
                }
                // Must come after counterAttack is worked out, because that test reads the old
                // occupation; set earlier, a city won back would cost stamina and an attempt.
                mission->set_occupation(static_cast<int>(td::OccupState::Normal));
                mission->set_star(mergedStars(mission->star(), request.star()));
                // The missions are stored first, then answerWin loads and stores the wallet and
                // the backpack. It also sends the AddMission reply, on success and on failure, so
                // the reply at the end of the handler serves just an unreadable request or a
                // failed write here.
                if (players.storeReply(*from.accountId, RequestID::GetMissions_req, missions)) {
                    answer.set_state(kSuccess);
                    CampaignRoads::answerWin(players, *from.accountId, request.missionid(),
                                             !counterAttack, answer, reply);
                    // answerWin sets the state back to Fail when its own write fails, so the state
                    // is read again before the tasks are counted.
                    if (answer.state() == kSuccess) {
                        FinishWinTasks(players, *from.accountId, request.missionid(), reply);
                    }
                    return;
                }
            }
            reply.add(RequestID::AddMission_req, answer);
        });

    // Monster cards join the account's codex; the login's card load holds monsters only.
    server.addGameHandler(
        RequestID::AddCardRequest,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::AddCardRequest request;
            if (!parseBody(block, request)) {
                reply.add(RequestID::AddCardRequest, stateReply(kFail));
                return;
            }
            auto cards = storedReply<korvat::GetCardsResponse>(players, *from.accountId,
                                                               RequestID::GetCards);
            // Seeded with the stored cards and extended as cards are added, so an id already
            // owned, or sent twice in one request, enters the codex once.
            std::set<int> held(cards.monsters().begin(), cards.monsters().end());
            for (const korvat::CardProto& page : request.cardprots()) {
                // Pages of other card types are passed over without failing the request.
                if (page.type() != kMonsterCards) {
                    continue;
                }
                for (int id : page.itemid()) {
                    if (held.insert(id).second) {
                        cards.add_monsters(id);
                    }
                }
            }
            const bool saved = players.storeReply(*from.accountId, RequestID::GetCards, cards);
            reply.add(RequestID::AddCardRequest, stateReply(saved ? kSuccess : kFail));
        });

    // A friend duel changes nothing stored and has no reply.
    server.addGameHandler(RequestID::FriendFight,
                          [](const GameRequest&, const MessageBlock&, GameReply&) {});

    // Nothing is stored for a guild battle; the state only tells whether the request could be
    // read.
    server.addGameHandler(RequestID::GuildPVPAfter,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              korvat::GuildPVPAfterRequest request;
                              reply.add(RequestID::GuildPVPAfter,
                                        stateReply(parseBody(block, request) ? kSuccess : kFail));
                          });

    // The collected items go to the backpack.
    server.addGameHandler(
        RequestID::GetCollectReward,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::GetCollectRewardRequest request;
            if (!parseBody(block, request)) {
                reply.add(RequestID::GetCollectReward, stateReply(kFail));
                return;
            }
            // spendAttempt loads and stores the JoinGame record itself. This handler writes just
            // the backpack afterwards, so it cannot overwrite the lowered counter with an older
            // copy.
            CampaignRoads::spendAttempt(players, *from.accountId, 4);  // the collect attempt
            auto pack =
                storedReply<korvat::GetPackResponse>(players, *from.accountId, RequestID::GetPack);
            for (const korvat::ItemNumProto& item : request.items()) {
                // Zero and negative amounts are skipped, so a request cannot take items out of the
                // backpack.
                if (item.item_num() <= 0) {
                    continue;
                }
                korvat::ItemProto* entry = nullptr;
                for (korvat::ItemProto& held : *pack.mutable_itemproto()) {
                    if (held.itemid() == item.item_id()) {
                        entry = &held;
                    }
                }
                // The new entry is found by the search when the same item comes again: two lines
                // of 2 and 3 of a new item end as one entry of 5.
                if (!entry) {
                    entry = pack.add_itemproto();
                    entry->set_itemid(item.item_id());
                }
                entry->set_num(entry->num() + item.item_num());
            }
            const bool saved = players.storeReply(*from.accountId, RequestID::GetPack, pack);
            reply.add(RequestID::GetCollectReward, stateReply(saved ? kSuccess : kFail));
        });
}

}  // namespace localserver
