/*
 * Registers the request handlers for achievement awards, portrait and nickname changes, and chat.
 * The award and portrait tables are loaded once by InstallProfileRoads and then only read by the
 * handlers that share them. Changes to an account follow one path: copy the stored reply, alter
 * the copy, store it, and only then tell the client about the new wallet or items. Chat stays in
 * memory in a ChatStore, where sending adds to a conversation and polling hands out what the
 * account has not been given yet. The PlayerRoads object must outlive the handlers, which keep a
 * plain pointer to it.
 */
#include "ProfileRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/PackedCell.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/AchievementProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
// The channel numbers arrive as the type of a chat request and also form the first part of a
// Conversation key, so private, guild and world messages cannot mix even when the other numbers
// are equal.
constexpr int kFriendChannel = 1;
constexpr int kGuildChannel = 2;
constexpr int kWorldChannel = 3;

/// Characters of a UTF-8 text; nothing when it is not valid UTF-8 or holds a control character.
std::optional<std::size_t> plainTextLength(const std::string& text) {
    if (td::ValidUtf8(text) != text) {
        return std::nullopt;
    }
    std::size_t count = 0;
    for (unsigned char c : text) {
        // The byte is unsigned, so the bytes from 0x80 up that make up longer characters are not
        // mistaken for control characters.
        if (c < 0x20 || c == 0x7f) {
            return std::nullopt;
        }
        // Continuation bytes (10xxxxxx) are not counted, so each character counts once: "é" is C3
        // A9, only C3 counts, and the length is 1.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The account number a chat id names ("123" or "123_channel"), if any.
std::optional<long long> accountOf(const std::string& uid) {
    // Without an underscore find returns npos and the whole text is taken as the number.
    const std::string number = uid.substr(0, uid.find('_'));
    // Any number of 18 digits fits in a long long, so stoll cannot throw on overflow. Signs,
    // spaces and letters are refused: "123_x" gives 123, "-5" gives nothing.
    if (number.empty() || number.size() > 18 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(number);
}

/// The chat of every account, kept while the server runs.
struct ChatStore {
    struct Stored {
        long long serial = 0;
        long long sender = 0;
        korvat::ChatMessage message;
    };
    /// (channel, key): the world has key 0, a pair the smaller and the larger account, a guild
    /// its id.
    using Conversation = std::tuple<int, long long, long long>;
    // A conversation comes into being with its first message.
    std::map<Conversation, std::deque<Stored>> conversations;
    /// The last serial each account has been given of each conversation.
    std::map<std::pair<long long, Conversation>, long long> seen;
    // One counter serves all conversations, so serials rise within each of them but may have gaps.
    // It is raised before use: the first message gets 1, and a last serial of 0 means nothing has
    // been given yet.
    long long serial = 0;

    void add(const Conversation& where, long long sender, korvat::ChatMessage message) {
        std::deque<Stored>& list = conversations[where];
        list.push_back({++serial, sender, std::move(message)});
        // The 201st message pushes out the first. An account that has not polled by then no longer
        // gets it.
        while (list.size() > kKeptChatMessages) {
            list.pop_front();
        }
    }
    /// The messages of `where` newer than the account's last poll, not its own.
    void take(long long account, const Conversation& where, korvat::GetChatListResponse& reply) {
        // A missing entry is created as 0, so the first poll returns all the kept messages of the
        // others.
        long long& last = seen[{account, where}];
        auto found = conversations.find(where);
        if (found == conversations.end()) {
            return;
        }
        for (const Stored& stored : found->second) {
            if (stored.serial > last && stored.sender != account) {
                *reply.add_messages() = stored.message;
            }
        }
        if (!found->second.empty()) {
            // The mark moves past the account's own messages as well. With last at 5 and stored
            // serials 4, 7 (its own) and 9, only 9 is handed out and last becomes 9. This relies
            // on add keeping the newest serial at the back.
            last = std::max(last, found->second.back().serial);
        }
    }
};

// The request only picks the id; the award comes from the table. Marking the stored entry as
// received is what keeps a second claim from paying again.
void claimAchievement(PlayerRoads& players, long long account, int id,
                      const std::vector<td::ItemEntry>& award, GameReply& reply) {
    auto list = storedReply<korvat::AchieventmentResponse>(players, account, RequestID::Achieventment);
    korvat::AchieventmentProto* found = nullptr;
    for (korvat::AchieventmentProto& entry : *list.mutable_achieventmentproto()) {
        if (entry.id() == id) {
            found = &entry;
        }
    }
    if (!found || found->receive() != td::toInt(td::AchievementState::Complete)) {
        return;  // unfinished, claimed already or unknown: nothing is paid
    }
    found->set_receive(td::toInt(td::AchievementState::Received));
    // These are copies in memory; the account changes only with the storeReply calls below.
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    auto pack = storedReply<korvat::GetPackResponse>(players, account, RequestID::GetPack);
    korvat::UpdateItemsResponse push;
    for (const td::ItemEntry& entry : award) {
        // Entries lacking an item id or a number are skipped, as both are dereferenced in the
        // call.
        if (entry.itemId && entry.num) {
            giveAward(detail, pack, push, *entry.itemId, *entry.num);
        }
    }
    // The claimed mark is written first and the chain stops at the first failure, so an award is
    // not stored while the achievement can still be claimed.
    if (!players.storeReply(account, RequestID::Achieventment, list) ||
        !players.storeReply(account, RequestID::JoinGame, detail) ||
        !players.storeReply(account, RequestID::GetPack, pack)) {
        return;
    }
    // Reached only when all three writes succeeded, so the client is not told of an award that was
    // not kept.
    addWallet(reply, detail);
    addItems(reply, push);
}

/// Whether another account holds the nickname already.
bool nicknameTaken(PlayerRoads& players, long long account, const std::string& name) {
    // Parses the stored details of the accounts until a match turns up, so the cost grows with
    // their number. Names are compared byte for byte: "Anna" and "anna" count as different. The
    // asker is left out, so sending one's own name again is not a clash.
    for (const auto& [other, body] : players.loadAll(RequestID::JoinGame)) {
        korvat::UserDetail detail;
        if (other != account && detail.ParseFromString(body) && detail.nickname() == name) {
            return true;
        }
    }
    return false;
}

// Portrait and nickname are both changed on one copy that is stored at the end, so a refusal
// leaves everything as it was: a valid portrait sent with a taken nickname changes neither. A
// request with neither field succeeds without a change.
int modifyDetails(PlayerRoads& players, long long account,
                  const korvat::ModifyUserDetailsRequest& asked, const std::set<int>& portraits,
                  GameReply& reply) {
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    bool charged = false;
    if (asked.has_image_id()) {
        if (!portraits.count(asked.image_id())) {
            return kFail;
        }
        detail.set_image_id(asked.image_id());
    }
    if (asked.has_nickname()) {
        const std::string& name = asked.nickname();
        const std::optional<std::size_t> length = plainTextLength(name);
        if (!length || *length == 0 || *length > kMaxNicknameChars ||
            nicknameTaken(players, account, name)) {
            return kFail;
        }
        // The first nickname is free, and so is repeating the current one. At a cost of 200, an
        // account with 350 diamonds keeps 150 and one with 199 is refused.
        if (!detail.nickname().empty() && name != detail.nickname()) {
            if (detail.diamond() < kRenameCost) {
                return kFail;
            }
            detail.set_diamond(detail.diamond() - kRenameCost);
            charged = true;
        }
        detail.set_nickname(name);
    }
    if (!players.storeReply(account, RequestID::JoinGame, detail)) {
        return kFail;
    }
    if (charged) {
        addWallet(reply, detail);
    }
    return kSuccess;
}

}  // namespace

void InstallProfileRoads(LocalServer& server, PlayerRoads& players) {
    // Shared ownership keeps the table alive for the handlers, which are still called after this
    // function has returned.
    auto awards = std::make_shared<std::map<int, std::vector<td::ItemEntry>>>();
    info::ForEachRow("Config/achievement.csv", [&](const info::Row& row, int id) {
        (*awards)[id] = td::ParserItemStr(row.Packed("award"));
    });
    auto portraits = std::make_shared<std::set<int>>();
    info::ForEachRow("Config/portrait.csv",
                     [&](const info::Row&, int id) { portraits->insert(id); });
    PlayerRoads* store = &players;

    server.addGameHandler(
        RequestID::GetAchievementAward,
        [store, awards](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::GetAchievementAwardRequest asked;
            if (!parseBody(block, asked)) {
                return;
            }
            // An id without a row gets nothing added to the reply, just like an unreadable body.
            auto award = awards->find(asked.id());
            if (award == awards->end()) {
                return;
            }
            claimAchievement(*store, *from.accountId, asked.id(), award->second, reply);
        });

    server.addGameHandler(
        RequestID::ModifyUserDetails,
        [store, portraits](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::ModifyUserDetailsRequest asked;
            // Unlike an award claim, this request is answered with a state in every case, an
            // unreadable body included.
            const int state = parseBody(block, asked)
                                  ? modifyDetails(*store, *from.accountId, asked, *portraits, reply)
                                  : kFail;
            reply.add(RequestID::ModifyUserDetails, stateReply(state));
        });

    auto chat = std::make_shared<ChatStore>();
    // Sending files messages under this key. The smaller account goes first, so accounts 7 and 3
    // share the key (1, 3, 7) whichever of them writes. Unknown channels give nothing.
    auto conversationOf = [](int channel, long long account, long long partner,
                             long long guild) -> std::optional<ChatStore::Conversation> {
        switch (channel) {
            case kWorldChannel:
                return ChatStore::Conversation{kWorldChannel, 0, 0};
            case kGuildChannel:
                return ChatStore::Conversation{kGuildChannel, guild, 0};
            case kFriendChannel:
                return ChatStore::Conversation{kFriendChannel, std::min(account, partner),
                                               std::max(account, partner)};
            default:
                return std::nullopt;
        }
    };

    server.addGameHandler(
        RequestID::SendChatMsg_req,
        [store, chat, conversationOf](const GameRequest& from, const MessageBlock& block,
                                      GameReply&) {
            korvat::SendChatMsgRequest asked;
            if (!parseBody(block, asked)) {
                return;
            }
            const std::optional<std::size_t> length = plainTextLength(asked.messages());
            if (!length || *length == 0 || *length > kMaxChatChars) {
                return;  // an empty, overlong or unreadable message is dropped
            }
            const long long account = *from.accountId;
            long long partner = 0;
            // The recipient is read only for private messages; one without a usable account
            // number, or addressed to the sender, is dropped.
            if (asked.type() == kFriendChannel) {
                const std::optional<long long> to = accountOf(asked.fid());
                if (!to || *to == account) {
                    return;
                }
                partner = *to;
            }
            const std::optional<ChatStore::Conversation> where =
                conversationOf(asked.type(), account, partner, asked.familyid());
            if (!where) {
                return;
            }
            // Name and reputation are copied into the message as they are now, so a later rename
            // does not alter messages already sent.
            auto detail = storedReply<korvat::UserDetail>(*store, account, RequestID::JoinGame);
            korvat::ChatMessage message;
            // The form of the game's own account ids ("<account>_<channel>"), which never reads
            // as the number of a system message.
            message.set_uid(std::to_string(account) + "_" + PlatformUtils::kOwnChannel);
            // Account 12 without a nickname appears as "NO.12".
            message.set_uname(detail.nickname().empty() ? "NO." + std::to_string(account)
                                                        : detail.nickname());
            message.set_reputation(detail.reputation());
            message.set_date(nowMs());
            message.set_messages(asked.messages());
            // Nothing goes into the reply, and take skips the sender's own messages, so the sender
            // does not receive this one back.
            chat->add(*where, account, std::move(message));
        });

    server.addGameHandler(
        RequestID::GetChatList_req,
        [chat](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::GetChatListRequest asked;
            parseBody(block, asked);
            korvat::GetChatListResponse list;
            list.set_type(asked.type());
            const long long account = *from.accountId;
            // A type other than the three channels is answered with an empty list. The keys built
            // here must have the same form as those of conversationOf, or a poll would find
            // nothing.
            if (asked.type() == kWorldChannel) {
                chat->take(account, {kWorldChannel, 0, 0}, list);
            } else if (asked.type() == kGuildChannel) {
                chat->take(account, {kGuildChannel, asked.familyid(), 0}, list);
            } else if (asked.type() == kFriendChannel) {
                // Every private conversation the account is in.
                std::vector<ChatStore::Conversation> mine;
                for (const auto& [where, messages] : chat->conversations) {
                    // The account can be either half of the pair: for account 7 both (1, 3, 7) and
                    // (1, 7, 9) match.
                    if (std::get<0>(where) == kFriendChannel &&
                        (std::get<1>(where) == account || std::get<2>(where) == account)) {
                        mine.push_back(where);
                    }
                }
                // Messages come out pair by pair in key order, not sorted by time across the
                // pairs.
                for (const auto& where : mine) {
                    chat->take(account, where, list);
                }
            }
            reply.add(RequestID::GetChatList_req, list);
        });
}

}  // namespace localserver
