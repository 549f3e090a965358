/*
 * Answers the item requests: using, opening, learning, composing, selling and breaking down. The
 * table data is read once into tables() and shared unchanged by later requests. A handler that
 * changes the account loads an Account, finishes its checks before touching it, alters the
 * messages and saves; report then adds the item changes and the wallet after the request's own
 * answer. Gems, with ids above 80000, are single entries in a list and other items are counts in
 * the pack, so the two are counted, removed and given differently. The older panel's handlers work
 * from the request and configuration without loading an account.
 */
#include "ItemRoads.h"

#include "app/config/compose_config.h"
#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/PackedCell.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/ErrorProto.pb.h"
#include "pb/GemstoneProtos.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kOpen = 2;  ///< the use type of a chest
// The two kinds of break-down request. The kind must agree with the id: 2 with gems above 80000, 3
// with items up to 80000.
constexpr int kBreakGem = 2;
constexpr int kBreakItem = 3;
constexpr int kStaminaItem = 20123;
constexpr int kStaminaGain = 50;

/// What the item roads read of the tables, once.
struct ItemTables {
    std::map<int, int> sale;                          ///< item to its gold per unit
    std::set<int> chests;                             ///< items that open
    std::map<int, int> books;                         ///< skill book to its skill
    std::map<int, std::pair<int, int>> gemRecipes;    ///< gem to {gem made, gems per gem made}
    std::map<int, std::pair<int, int>> yields;        ///< item or gem to {item, count per unit}
    /// What a chest holds: a fixed set per chest, so every opening can be checked.
    std::map<int, std::vector<std::pair<int, int>>> contents = {
        {20004, {{20001, 500}, {20107, 2}, {20009, 1}}},
        {20005, {{20001, 1000}, {20108, 1}, {20007, 3}}},
        {30000, {{20001, 2000}, {20110, 1}, {20009, 2}}},
    };
    // Given by a chest that the table marks as opening but contents doesn't list.
    std::vector<std::pair<int, int>> otherChest = {{20001, 300}};

    ItemTables() {
        info::ForEachRow("Config/item.csv", [&](const info::Row& row, int id) {
            sale[id] = row.Whole("sale").value_or(0);
            // An item can have several use types; one that equals kOpen is enough to make it a
            // chest.
            for (const std::optional<int>& type : td::ParseIdListStr(row.Packed("use_type"))) {
                if (type == kOpen) {
                    chests.insert(id);
                }
            }
        });
        info::ForEachRow("Config/skill_hero.csv", [&](const info::Row& row, int id) {
            // Rows without a book are passed over, so LearnSkill can't teach their skills.
            if (std::optional<int> book = row.Whole("itemId")) {
                books[*book] = id;
            }
        });
        info::ForEachRow("Config/item_synthetic.csv", [&](const info::Row& row, int id) {
            if (id > 80000) {
                // A missing cost becomes 0, and ComposeGem turns such a recipe down before
                // dividing by it.
                gemRecipes[id] = {row.Whole("gain_id").value_or(0), row.Whole("cost_num").value_or(0)};
            }
        });
        info::ForEachRow("Config/item_decompose.csv", [&](const info::Row& row, int id) {
            // Missing cells become 0, which AnswerItemBreakDown treats as nothing to gain and
            // refuses.
            yields[id] = {row.Whole("gain_id").value_or(0), row.Whole("gain_num").value_or(0)};
        });
    }
};

const ItemTables& tables() {
    // The constructor runs at the first call, and later calls return the same object. It is const
    // and lives until the program ends, so handlers may hold iterators into its maps.
    static const ItemTables read;
    return read;
}

/// The account's wallet, backpack, gems and skill library as stored, changed by one request
/// and stored again together.
struct Account {
    PlayerRoads& players;
    long long id;
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    korvat::GetGemsResponse gems;
    korvat::GetSkillLibResponse skills;
    // Collects this request's item changes: changeItem and giveAward are handed it, and report
    // sends it.
    korvat::UpdateItemsResponse push;

    Account(PlayerRoads& roads, long long account)
        : players(roads),
          id(account),
          detail(storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack)),
          gems(storedReply<korvat::GetGemsResponse>(roads, account, RequestID::GetGems)),
          skills(storedReply<korvat::GetSkillLibResponse>(roads, account, RequestID::GetSkillLib)) {}

    int held(int item) const {
        for (const korvat::ItemProto& entry : pack.itemproto()) {
            if (entry.itemid() == item) {
                return entry.num();
            }
        }
        return 0;
    }
    /// The unique ids of the idle gems of a kind, in stored order.
    std::vector<std::int64_t> idleGems(int gemId) const {
        // A gem is idle while its hero_id is 0. One set in a hero's socket is left out and so
        // can't be broken down or composed.
        std::vector<std::int64_t> ids;
        for (const korvat::GemstoneProto& gem : gems.gemstone()) {
            if (gem.gemstoneid() == gemId && gem.hero_id() == 0) {
                ids.push_back(gem.id());
            }
        }
        return ids;
    }
    void removeGems(const std::set<std::int64_t>& uids) {
        auto* list = gems.mutable_gemstone();
        // Goes from the back, because deleting shifts the later entries down: going forwards,
        // removing index 1 would move the next gem into 1 and the loop would step over it.
        for (int i = list->size() - 1; i >= 0; --i) {
            if (uids.count(list->Get(i).id())) {
                list->DeleteSubrange(i, 1);
            }
        }
    }
    void addGem(int gemId) {
        // The new id is one above the largest present, so 3 and 9 give 10 and an empty list gives
        // 1. The list is scanned again at each call, which keeps gems added in a row apart.
        std::int64_t next = 1;
        for (const korvat::GemstoneProto& gem : gems.gemstone()) {
            next = std::max(next, gem.id() + 1);
        }
        korvat::GemstoneProto* gem = gems.add_gemstone();
        gem->set_id(next);
        gem->set_gemstoneid(gemId);
        gem->set_hero_id(0);
    }
    /// An award: gems into the gem list, anything else as the other roads give it.
    void give(int item, int num) {
        // A gem award becomes one entry per piece and adds nothing to push.
        if (item > 80000) {
            for (int i = 0; i < num; ++i) {
                addGem(item);
            }
        } else {
            giveAward(detail, pack, push, item, num);
        }
    }
    bool save() {
        return players.storeReply(id, RequestID::JoinGame, detail) &&
               players.storeReply(id, RequestID::GetPack, pack) &&
               players.storeReply(id, RequestID::GetGems, gems) &&
               players.storeReply(id, RequestID::GetSkillLib, skills);
    }
    void report(GameReply& reply) {
        addItems(reply, push);
        addWallet(reply, detail);
    }
};

/// The refusal: the error on the error channel, then the request's own Fail.
template <typename Reply>
void refuse(GameReply& reply, RequestID id, td::ErrorCode error, Reply failed) {
    korvat::ErrorProto notice;
    notice.set_error_id(td::toInt(error));
    reply.add(RequestID::ServerInfo, notice);
    failed.set_state(kFail);
    reply.add(id, failed);
}

// For requests answered with a bare state. OpenBox_req and LearnSkill have answer types of their
// own and call refuse directly.
void refuseState(GameReply& reply, RequestID id, td::ErrorCode error) {
    refuse(reply, id, error, korvat::StateResponse{});
}

void addItem(google::protobuf::RepeatedPtrField<korvat::ItemProto>* list, int id, int num) {
    korvat::ItemProto* item = list->Add();
    item->set_itemid(id);
    item->set_num(num);
}

/// The older item panel's compose answer: one made item, the consumed ones taken away; Fail
/// without a recipe.
template <typename Reply>
Reply composed(int itemId) {
    Reply reply;
    // The rule is looked up by the item used up, and rule->itemId is the item made. A rule with
    // num 5 answers with 1 of the made item and -5 of itemId.
    std::optional<config::ComposeRule> rule = config::GetComposeConfig(itemId);
    reply.set_state(rule ? kSuccess : kFail);
    if (rule) {
        addItem(reply.mutable_itemproto(), rule->itemId, 1);
        addItem(reply.mutable_itemproto(), itemId, -rule->num);
    }
    return reply;
}

}  // namespace

// Takes a request that is already parsed. It reaches the tables through tables(), so it doesn't
// depend on InstallItemRoads having run.
void AnswerItemBreakDown(PlayerRoads& players, long long account,
                         const korvat::DecomposeRequest& request, GameReply& reply) {
    Account state(players, account);
    const int item = static_cast<int>(request.id());
    const int num = request.num();
    const auto yield = tables().yields.find(item);
    const bool gem = request.type() == kBreakGem && item > 80000;
    // yield is compared with end before it is read. num must be above 0 because a negative count
    // would pass the held checks below and add items instead of taking them.
    const bool known = yield != tables().yields.end() && yield->second.first != 0 &&
                       yield->second.second > 0 && num > 0 &&
                       (gem || (request.type() == kBreakItem && item <= 80000));
    if (!known) {
        refuseState(reply, RequestID::Decompose, td::ErrorCode::MATERIAL_NOT_ENOUGH);
        return;
    }
    if (gem) {
        const std::vector<std::int64_t> idle = state.idleGems(item);
        if (static_cast<int>(idle.size()) < num) {
            refuseState(reply, RequestID::Decompose, td::ErrorCode::MATERIAL_NOT_ENOUGH);
            return;
        }
        // The first num idle gems in stored order go. The size check above keeps begin() + num
        // within the list.
        state.removeGems({idle.begin(), idle.begin() + num});
    } else {
        if (state.held(item) < num) {
            refuseState(reply, RequestID::Decompose, td::ErrorCode::MATERIAL_NOT_ENOUGH);
            return;
        }
        changeItem(state.pack, state.push, item, -num);
    }
    state.give(yield->second.first, yield->second.second * num);
    reply.add(RequestID::Decompose, stateReply(state.save() ? kSuccess : kFail));
    state.report(reply);
}

void InstallItemRoads(LocalServer& server, PlayerRoads& players) {
    // Called for its effect: the tables are read now instead of during the first request that
    // needs them.
    tables();

    // One unit used up. The stamina item's 50 is kept in the account, but the wallet push
    // carries no stamina: the client adds its 50 itself, once, and the next login finds it.
    server.addGameHandler(RequestID::UseItem_req, [&players](const GameRequest& from,
                                                             const MessageBlock& block,
                                                             GameReply& reply) {
        korvat::UseItemRequest request;
        Account state(players, *from.accountId);
        // parseBody comes first, so the other tests see a request that was read. Any item held can
        // be used up; the stamina item is the one with a further effect here.
        if (!parseBody(block, request) || request.itemid() <= 0 || state.held(request.itemid()) < 1) {
            refuseState(reply, RequestID::UseItem_req, td::ErrorCode::MATERIAL_NOT_ENOUGH);
            return;
        }
        changeItem(state.pack, state.push, request.itemid(), -1);
        if (request.itemid() == kStaminaItem) {
            state.detail.set_stamina(state.detail.stamina() + kStaminaGain);
        }
        reply.add(RequestID::UseItem_req, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });

    // A chest held opens into its contents, listed in the answer and given to the account.
    server.addGameHandler(RequestID::OpenBox_req, [&players](const GameRequest& from,
                                                             const MessageBlock& block,
                                                             GameReply& reply) {
        korvat::OpenBoxRequest request;
        Account state(players, *from.accountId);
        const bool read = parseBody(block, request);
        const int chest = request.itemid();
        if (!read || !tables().chests.count(chest) || state.held(chest) < 1) {
            refuse(reply, RequestID::OpenBox_req, td::ErrorCode::MATERIAL_NOT_ENOUGH,
                   korvat::OpenBoxResponse{});
            return;
        }
        // Chest 20004 gets its own three entries, while a chest that contents doesn't list gives
        // 300 of item 20001.
        const auto found = tables().contents.find(chest);
        const auto& contents =
            found != tables().contents.end() ? found->second : tables().otherChest;
        korvat::OpenBoxResponse opened;
        changeItem(state.pack, state.push, chest, -1);
        // The contents go two ways: opened lists them for the answer, while give puts them into
        // the account and the push.
        for (const auto& [item, num] : contents) {
            addItem(opened.mutable_itemproto(), item, num);
            state.give(item, num);
        }
        opened.set_state(state.save() ? kSuccess : kFail);
        reply.add(RequestID::OpenBox_req, opened);
        state.report(reply);
    });

    // A book held whose skill the library lacks: the book is spent, the skill joins at star 1.
    server.addGameHandler(RequestID::LearnSkill, [&players](const GameRequest& from,
                                                            const MessageBlock& block,
                                                            GameReply& reply) {
        korvat::LearnSkillRequest request;
        Account state(players, *from.accountId);
        const bool read = parseBody(block, request);
        const auto book = tables().books.find(request.item_id());
        if (!read || book == tables().books.end() || state.held(book->first) < 1) {
            refuse(reply, RequestID::LearnSkill, td::ErrorCode::MATERIAL_NOT_ENOUGH,
                   korvat::LearnSkillResponse{});
            return;
        }
        // One pass looks for the skill and works out the next id. It ends before anything is
        // changed, so LEARN_ALREADY leaves the book unspent.
        std::int64_t next = 1;
        for (const korvat::SkillProto& skill : state.skills.skillproto()) {
            if (skill.skill_id() == book->second) {
                refuse(reply, RequestID::LearnSkill, td::ErrorCode::LEARN_ALREADY,
                       korvat::LearnSkillResponse{});
                return;
            }
            next = std::max(next, skill.id() + 1);
        }
        changeItem(state.pack, state.push, book->first, -1);
        korvat::SkillProto* skill = state.skills.add_skillproto();
        skill->set_id(next);
        skill->set_skill_id(book->second);
        skill->set_star(1);
        // The answer carries the entry with its new library id, which is what the skill requests
        // of the hero road name a skill by.
        korvat::LearnSkillResponse learnt;
        *learnt.mutable_skillproto() = *skill;
        learnt.set_state(state.save() ? kSuccess : kFail);
        reply.add(RequestID::LearnSkill, learnt);
        state.report(reply);
    });

    // Whole multiples of the recipe's count of idle gems of one kind, each named once, become
    // as many gems of the next kind.
    server.addGameHandler(RequestID::ComposeGem, [&players](const GameRequest& from,
                                                            const MessageBlock& block,
                                                            GameReply& reply) {
        korvat::ComposeGemRequest request;
        Account state(players, *from.accountId);
        const bool read = parseBody(block, request);
        const auto recipe = tables().gemRecipes.find(request.gemstoneid());
        const std::vector<std::int64_t> idle = state.idleGems(request.gemstoneid());
        // A set drops repeats, so a size that differs from the request's means that a gem was
        // named twice.
        const std::set<std::int64_t> named(request.id().begin(), request.id().end());
        // An empty list needs its own test, since 0 % n is 0, and the cost is known to be above 0
        // before the division. With 3 gems per gem made, 6 ids make 2 gems and 7 are refused.
        const bool ok =
            read && recipe != tables().gemRecipes.end() && recipe->second.second > 0 &&
            !named.empty() && static_cast<int>(named.size()) == request.id_size() &&
            request.id_size() % recipe->second.second == 0 &&
            std::all_of(named.begin(), named.end(), [&](std::int64_t uid) {
                return std::find(idle.begin(), idle.end(), uid) != idle.end();
            });
        if (!ok) {
            refuseState(reply, RequestID::ComposeGem, td::ErrorCode::MATERIAL_NOT_ENOUGH);
            return;
        }
        // The used gems go before the new ones are added, so addGem may give out their ids again:
        // if 4, 5 and 6 were the whole list, the new gem gets 1.
        state.removeGems(named);
        state.give(recipe->second.first, request.id_size() / recipe->second.second);
        reply.add(RequestID::ComposeGem, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });

    // Items held sold for their table's gold.
    server.addGameHandler(RequestID::SellItem, [&players](const GameRequest& from,
                                                          const MessageBlock& block,
                                                          GameReply& reply) {
        korvat::SellItemRequest request;
        Account state(players, *from.accountId);
        const bool read = parseBody(block, request);
        const auto sale = tables().sale.find(request.item_id());
        // A count below 1 is refused, because a negative one would pass the held test, add items
        // and lower the gold. Items priced at 0 aren't for sale.
        if (!read || sale == tables().sale.end() || sale->second <= 0 || request.item_num() < 1 ||
            state.held(request.item_id()) < request.item_num()) {
            refuseState(reply, RequestID::SellItem, td::ErrorCode::MATERIAL_NOT_ENOUGH);
            return;
        }
        changeItem(state.pack, state.push, request.item_id(), -request.item_num());
        // A price of 25 and 4 items add 100 gold. The total goes into the wallet message, which
        // report sends.
        state.detail.set_gold(state.detail.gold() + sale->second * request.item_num());
        reply.add(RequestID::SellItem, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });

    // The older item panel: fragments into books, stones and books into the next, break-down.
    server.addGameHandler(RequestID::HeChengSkill1, [](const GameRequest&,
                                                       const MessageBlock& block,
                                                       GameReply& reply) {
        korvat::HeChengSkill1Request asked;
        parseBody(block, asked);
        const int cost = asked.type() == 2 ? 30 : 15;
        korvat::HeChengSkill1Response made;
        // Choice 1 makes the first book of the table, choice 2 the second.
        const auto& books = tables().books;
        // A map runs in key order, so the first book is the one with the lowest item id.
        auto book = books.begin();
        // Stepping past end is undefined, hence the test. With a single book in the table, choice
        // 2 lands on end and the answer is Fail.
        if (asked.type() == 2 && book != books.end()) {
            ++book;
        }
        made.set_state(book != books.end() ? kSuccess : kFail);
        if (book != books.end()) {
            addItem(made.mutable_itemproto(), book->first, 1);
            addItem(made.mutable_itemproto(), asked.itemid(), -cost);
        }
        reply.add(RequestID::HeChengSkill1, made);
    });
    server.addGameHandler(RequestID::HeChengItem_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              // The request names the item to be used up, and composed finds the
                              // made one from it.
                              korvat::HeChengItemRequest asked;
                              parseBody(block, asked);
                              reply.add(RequestID::HeChengItem_req,
                                        composed<korvat::HeChengItemResponse>(asked.itemid()));
                          });
    server.addGameHandler(RequestID::HeChengSkill2,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              korvat::HeChengSkill2Request asked;
                              parseBody(block, asked);
                              reply.add(RequestID::HeChengSkill2,
                                        composed<korvat::HeChengSkill2Response>(asked.item_id()));
                          });
    server.addGameHandler(RequestID::FenJieItem_req,
                          [](const GameRequest&, const MessageBlock& block, GameReply& reply) {
                              // Success means that a break-down rule exists for the item; the
                              // answer is a bare state and lists no items.
                              korvat::FenJieItemRequest asked;
                              parseBody(block, asked);
                              reply.add(RequestID::FenJieItem_req,
                                        stateReply(config::GetBreakConfig(asked.itemid())
                                                       ? kSuccess
                                                       : kFail));
                          });
}

}  // namespace localserver
