#include "FriendRoads.h"

#include "app/info/InfoManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"

#include "RoadMessages.h"
#include "pb/FriendProto.pb.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

namespace {

using td::FriendType;
using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
// Compared with the number of helper ids in the asker's friend_name, so it limits one request, not
// one helper.
constexpr int kMaxAssists = 2;

// The fid holds an underscore and letters, so it can never equal an account's fid, which is the
// plain decimal number of the account.
struct StandIn {
    const char* fid;
    const char* name;
    int level;
    int attack;
};
/// Players the local server recommends besides its accounts; they have no account of their own.
constexpr StandIn kStandIns[] = {{"9_brannoc", "Brannoc", 12, 2400},
                                 {"9_ilse", "Ilse", 18, 3900},
                                 {"9_tamsin", "Tamsin", 7, 1300}};

// Gives the account number a fid stands for, or nothing when it does not read as a whole number. A
// result does not mean that the account exists; AddFriend_req checks that itself against the list
// of accounts.
std::optional<long long> accountOf(const std::string& fid) {
    std::optional<int> number = td::WholeNumber(td::ParseNumber(fid));
    return number ? std::optional<long long>(*number) : std::nullopt;
}

// Builds the record from the user detail stored for JoinGame, with the account's camp as the
// level. It is a snapshot: a later change of name or image does not reach records already in
// friend lists. The attack and gift_num are left at 0, so a freshly made record has no assist
// counted against it.
korvat::FriendProto recordOfAccount(PlayerRoads& players, long long account, FriendType type) {
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    korvat::FriendProto record;
    record.set_fid(std::to_string(account));
    record.set_uname(detail.nickname());
    record.set_image_id(detail.image_id());
    record.set_level(detail.camp());
    record.set_reputation(detail.reputation());
    record.set_gift_id(detail.gift());
    record.set_type(td::toInt(type));
    return record;
}

korvat::FriendProto recordOfStandIn(const StandIn& player, FriendType type) {
    korvat::FriendProto record;
    record.set_fid(player.fid);
    record.set_uname(player.name);
    record.set_image_id(1);
    record.set_level(player.level);
    record.set_attack(player.attack);
    record.set_type(td::toInt(type));
    return record;
}

/// An account's stored friend list, changed and stored back.
struct FriendList {
    // Works on a copy read here; changes are lost unless save() is called. Two lists open for the
    // same account would each hold their own copy, and the later save would overwrite the earlier
    // one.
    FriendList(PlayerRoads& players, long long account)
        : players(players),
          account(account),
          list(storedReply<korvat::GetFriendsResponse>(players, account,
                                                       RequestID::GetFriends_req)) {}

    // Looks for a record of the fid, of any type when none is given; null when there is none. The
    // pointer leads into the list itself, so edits through it are kept by save(), but remove() and
    // put() may leave it pointing at the wrong record.
    korvat::FriendProto* find(const std::string& fid, std::optional<FriendType> type = {}) {
        for (korvat::FriendProto& record : *list.mutable_friendproto()) {
            if (record.fid() == fid && (!type || record.type() == td::toInt(*type))) {
                return &record;
            }
        }
        return nullptr;
    }
    void remove(const std::string& fid) {
        auto* records = list.mutable_friendproto();
        records->erase(std::remove_if(records->begin(), records->end(),
                                      [&](const korvat::FriendProto& r) { return r.fid() == fid; }),
                       records->end());
    }
    // Replaces whatever the list held for this fid, so a friend record takes the place of the
    // application before it and a fid never stands twice. The record is taken by value, which
    // keeps it intact while the old one is erased.
    void put(korvat::FriendProto record) {
        remove(record.fid());
        *list.add_friendproto() = std::move(record);
    }
    bool save() { return players.storeReply(account, RequestID::GetFriends_req, list); }

    PlayerRoads& players;
    long long account;
    korvat::GetFriendsResponse list;
};

// The character goes through unsigned char because std::tolower is undefined for negative values,
// which plain char can give for bytes above 127.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The handlers keep references to both arguments, so server and players must outlive every
// request.
void InstallFriendRoads(LocalServer& server, PlayerRoads& players) {
    server.addGameHandler(
        RequestID::RecommendFriends,
        [&players](const GameRequest& request, const MessageBlock&, GameReply& reply) {
            korvat::RecommendFriendsResponse answer;
            if (request.accountId) {
                FriendList mine(players, *request.accountId);
                for (long long other : players.accounts()) {
                    // Any record hides the player, not just a friend: someone with an application
                    // pending in either direction is not recommended again.
                    if (other != *request.accountId && !mine.find(std::to_string(other))) {
                        *answer.add_friendproto() =
                            recordOfAccount(players, other, FriendType::Recommend);
                    }
                }
                for (const StandIn& player : kStandIns) {
                    if (!mine.find(player.fid)) {
                        *answer.add_friendproto() = recordOfStandIn(player, FriendType::Recommend);
                    }
                }
            }
            reply.add(RequestID::RecommendFriends, answer);
        });
    server.addGameHandler(RequestID::SearchPlayer, [&players](const GameRequest& request,
                                                              const MessageBlock& block,
                                                              GameReply& reply) {
        korvat::SearchPlayerRequest asked;
        korvat::SearchPlayerResponse answer;
        // An empty name is answered with no players; as a search text it would be found in every
        // name.
        if (request.accountId && parseBody(block, asked) && !asked.nickname().empty()) {
            const std::string wanted = lower(asked.nickname());
            for (long long other : players.accounts()) {
                korvat::FriendProto record = recordOfAccount(players, other, FriendType::Search);
                // Matches any part of the name whatever the case: "AM" finds "Tamsin". Unlike the
                // recommendations, players already in the friend list are shown too.
                if (other != *request.accountId &&
                    lower(record.uname()).find(wanted) != std::string::npos) {
                    *answer.add_friendproto() = record;
                }
            }
            for (const StandIn& player : kStandIns) {
                if (lower(player.name).find(wanted) != std::string::npos) {
                    *answer.add_friendproto() = recordOfStandIn(player, FriendType::Search);
                }
            }
        }
        reply.add(RequestID::SearchPlayer, answer);
    });
    server.addGameHandler(
        RequestID::AddFriend_req,
        [&players, &server](const GameRequest& request, const MessageBlock& block, GameReply& reply) {
            korvat::AddFriendRequest asked;
            if (!request.accountId || !parseBody(block, asked) ||
                asked.fid() == std::to_string(*request.accountId)) {
                reply.add(RequestID::AddFriend_req, stateReply(kFail));
                return;
            }
            FriendList mine(players, *request.accountId);
            // Only an accepted friend is refused here. Asking again while an application is
            // pending passes, and put() renews the records instead of doubling them.
            if (mine.find(asked.fid(), FriendType::Mine)) {
                reply.add(RequestID::AddFriend_req, stateReply(kFail));
                return;
            }
            korvat::FriendProto target;
            const std::optional<long long> other = accountOf(asked.fid());
            const std::vector<long long> accounts = players.accounts();
            const bool known =
                other && std::find(accounts.begin(), accounts.end(), *other) != accounts.end();
            if (known) {
                // The two sides get different types: Applyed in the asker's list for an
                // application sent, Apply in the other's list for one received. MFriend_req
                // accepts only an Apply record, so the asker cannot accept its own application.
                target = recordOfAccount(players, *other, FriendType::Applyed);
                FriendList theirs(players, *other);
                theirs.put(recordOfAccount(players, *request.accountId, FriendType::Apply));
                theirs.save();
            } else {
                auto standIn = std::find_if(std::begin(kStandIns), std::end(kStandIns),
                                            [&](const StandIn& p) { return asked.fid() == p.fid; });
                if (standIn == std::end(kStandIns)) {
                    reply.add(RequestID::AddFriend_req, stateReply(kFail));
                    return;
                }
                // A stand-in has no one to answer for it: it accepts at once, and the asker's
                // next heartbeat tells of the new friend.
                target = recordOfStandIn(*standIn, FriendType::Mine);
            }
            mine.put(target);
            const bool saved = mine.save();
            reply.add(RequestID::AddFriend_req, stateReply(saved ? kSuccess : kFail));
            // An application to a real account queues no notice, as there is no new friend until
            // the other side accepts.
            if (saved && !known) {
                server.queueNoticeFor(*request.accountId, td::HBType::Friend, "1", {});
            }
        });
    server.addGameHandler(
        RequestID::MFriend_req,
        [&players](const GameRequest& request, const MessageBlock& block, GameReply& reply) {
            korvat::MFriendRequest asked;
            korvat::MFriendResponse answer;
            if (!request.accountId || !parseBody(block, asked)) {
                reply.add(RequestID::MFriend_req, answer);
                return;
            }
            answer.set_fid(asked.fid());
            answer.set_type(asked.type());
            FriendList mine(players, *request.accountId);
            const std::string self = std::to_string(*request.accountId);
            const std::optional<long long> other = accountOf(asked.fid());
            // Type 1 accepts an application; every other type removes the fid from both lists,
            // which serves for turning down an application as well as for ending a friendship. The
            // answer repeats the fid and type even when no application was found.
            if (asked.type() == 1) {
                if (korvat::FriendProto* application = mine.find(asked.fid(), FriendType::Apply)) {
                    application->set_type(td::toInt(FriendType::Mine));
                    if (other) {
                        FriendList theirs(players, *other);
                        // Replaces the Applyed record in the applicant's list, so both sides now
                        // hold the other as Mine, the type DoAssist looks for.
                        theirs.put(recordOfAccount(players, *request.accountId, FriendType::Mine));
                        theirs.save();
                    }
                }
            } else {
                mine.remove(asked.fid());
                if (other) {
                    FriendList theirs(players, *other);
                    theirs.remove(self);
                    theirs.save();
                }
            }
            mine.save();
            reply.add(RequestID::MFriend_req, answer);
        });
    server.addGameHandler(
        RequestID::PlayerDetail,
        [&players](const GameRequest&, const MessageBlock& block, GameReply& reply) {
            korvat::PlayerDetailRequest asked;
            korvat::PlayerDetailResponse answer;
            parseBody(block, asked);
            answer.set_fid(asked.fid());
            answer.set_image_id(1);
            if (std::optional<long long> other = accountOf(asked.fid())) {
                auto detail = storedReply<korvat::UserDetail>(players, *other, RequestID::JoinGame);
                answer.set_uname(detail.nickname());
                answer.set_image_id(detail.image_id());
                answer.set_reputation(detail.reputation());
            }
            for (const StandIn& player : kStandIns) {
                if (asked.fid() == player.fid) {
                    answer.set_uname(player.name);
                    answer.set_attack(player.attack);
                }
            }
            reply.add(RequestID::PlayerDetail, answer);
        });
    server.addGameHandler(
        RequestID::AskForAssist,
        [&players](const GameRequest& request, const MessageBlock& block, GameReply& reply) {
            korvat::AskForAssistRequest asked;
            if (!request.accountId || !parseBody(block, asked) || asked.item_id() <= 0) {
                reply.add(RequestID::AskForAssist, stateReply(kFail));
                return;
            }
            auto detail =
                storedReply<korvat::UserDetail>(players, *request.accountId, RequestID::JoinGame);
            // A gift other than 0 is a request already made. DoAssist leaves it set after the item
            // is given, so being helped does not allow a second request.
            if (detail.gift() != 0) {  // once a day
                reply.add(RequestID::AskForAssist, stateReply(kFail));
                return;
            }
            detail.set_gift(asked.item_id());
            // Empties the list of helpers, which DoAssist counts against kMaxAssists for the new
            // request.
            detail.set_friend_name("");
            reply.add(RequestID::AskForAssist,
                      stateReply(players.storeReply(*request.accountId, RequestID::JoinGame, detail)
                                     ? kSuccess
                                     : kFail));
        });
    server.addGameHandler(RequestID::DoAssist, [&players, &server](const GameRequest& request,
                                                                   const MessageBlock& block,
                                                                   GameReply& reply) {
        korvat::DoAssistRequest asked;
        if (!request.accountId || !parseBody(block, asked)) {
            reply.add(RequestID::DoAssist, stateReply(kFail));
            return;
        }
        const long long self = *request.accountId;
        FriendList mine(players, self);
        korvat::FriendProto* mate = mine.find(asked.fid(), FriendType::Mine);
        const std::optional<long long> other = accountOf(asked.fid());
        // gift_num is kept in the helper's own record of this friend, so one gift uses up that
        // friend without affecting the helper's other friends.
        if (!mate || !other || mate->gift_num() >= 1) {
            reply.add(RequestID::DoAssist, stateReply(kFail));
            return;
        }
        auto theirs = storedReply<korvat::UserDetail>(players, *other, RequestID::JoinGame);
        std::vector<std::string> helpers;
        // friend_name holds the helpers' account numbers with commas between: "12,15" is two
        // helpers and the request is full. Empty pieces are skipped so that a request without
        // helpers counts as 0.
        for (const std::string& id : td::SplitText(theirs.friend_name(), ",")) {
            if (!id.empty()) {
                helpers.push_back(id);
            }
        }
        auto pack = storedReply<korvat::GetPackResponse>(players, self, RequestID::GetPack);
        int held = 0;
        // Adds up all entries of the wished item, as a pack may list it more than once: entries of
        // 1 and 3 give 4 held.
        for (const korvat::ItemProto& entry : pack.itemproto()) {
            held += entry.itemid() == theirs.gift() ? entry.num() : 0;
        }
        // The gift is tested for 0 as well because no request is then open, whatever the pack
        // count says.
        if (theirs.gift() == 0 || int(helpers.size()) >= kMaxAssists || held < 1) {
            reply.add(RequestID::DoAssist, stateReply(kFail));
            return;
        }
        korvat::UpdateItemsResponse push;
        changeItem(pack, push, theirs.gift(), -1);
        auto theirPack = storedReply<korvat::GetPackResponse>(players, *other, RequestID::GetPack);
        // The reply goes to the helper, so only the helper's loss is sent with it. The asker's
        // gain is stored in its pack, and this second message is dropped.
        korvat::UpdateItemsResponse unused;
        changeItem(theirPack, unused, theirs.gift(), 1);
        helpers.push_back(std::to_string(self));
        std::string joined;
        for (const std::string& id : helpers) {
            joined += (joined.empty() ? "" : ",") + id;
        }
        theirs.set_friend_name(joined);
        // mate still points into mine's list, so the mine.save() below stores the new count.
        mate->set_gift_num(mate->gift_num() + 1);
        const bool saved = mine.save() && players.storeReply(self, RequestID::GetPack, pack) &&
                           players.storeReply(*other, RequestID::GetPack, theirPack) &&
                           players.storeReply(*other, RequestID::JoinGame, theirs);
        reply.add(RequestID::DoAssist, stateReply(saved ? kSuccess : kFail));
        addItems(reply, push);
        if (saved) {  // the asker hears of it at its next heartbeat
            // The notice carries helper and item joined by "#": account 15 giving item 301 sends
            // "15#301".
            server.queueNoticeFor(*other, td::HBType::Assisted, "",
                                  {std::to_string(self) + "#" + std::to_string(theirs.gift())});
        }
    });
}

}  // namespace localserver
