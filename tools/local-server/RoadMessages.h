// What the servlet roads share to read a request and to answer it: the state reply, the body of
// a request parsed as its message, a reply stored for the account read back, and the award,
// backpack and wallet changes a reply carries with the pushes that report them.
#pragma once

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/UserProto.pb.h"

#include <optional>
#include <utility>

namespace localserver {

inline korvat::StateResponse stateReply(int state) {
    korvat::StateResponse reply;
    reply.set_state(state);
    return reply;
}

template <typename Message>
bool parseBody(const MessageBlock& block, Message& message) {
    return message.ParseFromArray(block.body.data(), static_cast<int>(block.body.size()));
}

template <typename Message>
Message storedReply(PlayerRoads& players, long long account, td::RequestID id) {
    Message message;
    message.ParseFromString(players.loadReply(account, id));
    return message;
}

/// Adds a signed change to the backpack and notes it for the item push.
inline void changeItem(korvat::GetPackResponse& pack, korvat::UpdateItemsResponse& push, int item,
                       int change) {
    korvat::ItemProto* entry = nullptr;
    for (korvat::ItemProto& candidate : *pack.mutable_itemproto()) {
        if (candidate.itemid() == item) {
            entry = &candidate;
        }
    }
    if (!entry) {
        entry = pack.add_itemproto();
        entry->set_itemid(item);
    }
    entry->set_num(entry->num() + change);
    korvat::ItemProto* noted = push.add_itemproto();
    noted->set_itemid(item);
    noted->set_num(change);
}

/// The experience and stamina of a base-camp level's row, when the level has one.
inline std::optional<std::pair<int, int>> baseLevelRow(int level) {
    std::optional<std::pair<int, int>> found;
    info::ForEachRow("Config/base.csv", [&](const info::Row& row, int id) {
        if (id == level) {
            found = std::pair{row.Whole("exp").value_or(0), row.Whole("vit").value_or(0)};
        }
    });
    return found;
}

/// Base-camp experience by the client's rule: nothing at the top level; each level's need
/// reached raises the level and gives half the new level's stamina.
inline void addCampExp(korvat::UserDetail& detail, int amount) {
    if (!baseLevelRow(detail.camp() + 1)) {
        return;
    }
    detail.set_campexp(detail.campexp() + amount);
    while (baseLevelRow(detail.camp() + 1)) {
        const std::optional<std::pair<int, int>> current = baseLevelRow(detail.camp());
        if (!current || current->first <= 0 || detail.campexp() < current->first) {
            break;
        }
        detail.set_campexp(detail.campexp() - current->first);
        detail.set_camp(detail.camp() + 1);
        const std::optional<std::pair<int, int>> reached = baseLevelRow(detail.camp());
        detail.set_stamina(detail.stamina() + (reached ? reached->second / 2 : 0));
    }
}

/// An award: gold and diamonds into the wallet, experience into the base camp, any other item
/// into the backpack.
inline void giveAward(korvat::UserDetail& detail, korvat::GetPackResponse& pack,
                      korvat::UpdateItemsResponse& push, int item, int amount) {
    if (item == td::ItemID_Gold) {
        detail.set_gold(detail.gold() + amount);
    } else if (item == td::ItemID_Diamond) {
        detail.set_diamond(detail.diamond() + amount);
    } else if (item == td::ItemID_Exp) {
        addCampExp(detail, amount);
    } else {
        changeItem(pack, push, item, amount);
    }
}

inline void addWallet(GameReply& reply, const korvat::UserDetail& detail) {
    korvat::UpgradeResponse wallet;
    wallet.set_diamond(detail.diamond());
    wallet.set_gold(detail.gold());
    wallet.set_stamina(detail.stamina());
    reply.add(td::RequestID::UpdateUser_req, wallet);
}

inline void addItems(GameReply& reply, korvat::UpdateItemsResponse& push) {
    if (push.itemproto_size() > 0) {
        push.set_state(static_cast<int>(td::ResponseState::Success));
        reply.add(td::RequestID::UpdateItems, push);
    }
}

}  // namespace localserver
