/*
 * Runs every soldier and hero change in the same way: a handler installed here loads the account's
 * stored replies into a local Account, looks up the rule in tables read once at install, and tests
 * everything in one condition. Only when that holds does it take the costs, change the soldier or
 * hero in the copy, and save. Account carries the state between these steps and remembers which
 * items were used, so that the pushes after the answer can be built from it. The tables must be
 * filled before a handler runs, since the handlers only look rows up.
 */
#include "SoldierRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>
#include <functional>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
// Experience items are told apart by the use type of their table row: 1 feeds heroes and 3 feeds
// soldiers, so neither kind is accepted by the other handler.
constexpr int kHeroExp = 1;
constexpr int kSoldierExp = 3;
constexpr int kSkillMaterial = 20006;
constexpr int kSkillStar = 4;

/// The account's wallet, backpack, soldiers and heroes as stored, changed by one request and
/// stored again together.
struct Account {
    // Everything below except this reference and the id is a working copy. A handler that returns
    // before save() leaves the stored account untouched.
    PlayerRoads& players;
    long long id;
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    korvat::GetSoldiersResponse soldiers;
    korvat::GetHerosResponse heroes;
    // Gold never enters this map; its change shows only in the wallet message.
    std::map<int, int> spent;  ///< item deltas to report

    Account(PlayerRoads& roads, long long account)
        : players(roads),
          id(account),
          detail(storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack)),
          soldiers(
              storedReply<korvat::GetSoldiersResponse>(roads, account, RequestID::GetSoldiers)),
          heroes(storedReply<korvat::GetHerosResponse>(roads, account, RequestID::GetHeros_req)) {}

    // Gold is read from the wallet, and every other id is looked up in the backpack. An item
    // without an entry counts as 0, so any positive cost for it is refused.
    int held(int item) const {
        if (item == td::ItemID_Gold) {
            return detail.gold();
        }
        for (const korvat::ItemProto& entry : pack.itemproto()) {
            if (entry.itemid() == item) {
                return entry.num();
            }
        }
        return 0;
    }
    // An empty cost list is covered, because all_of is true for an empty range; such a step is
    // free.
    template <typename Costs>
    bool covers(const Costs& costs) const {
        return std::all_of(costs.begin(), costs.end(),
                           [this](const auto& cost) { return held(cost.item) >= cost.num; });
    }
    // Does no check of its own: the caller must have passed held() or covers() first, or the count
    // goes below zero. A backpack entry used up stays in the list with 0.
    void take(int item, int num) {
        if (item == td::ItemID_Gold) {
            detail.set_gold(detail.gold() - num);
            return;
        }
        for (korvat::ItemProto& entry : *pack.mutable_itemproto()) {
            if (entry.itemid() == item) {
                entry.set_num(entry.num() - num);
            }
        }
        // Kept as a negative change: taking 6 of an item leaves -6 here, and a second take of the
        // same item adds to it.
        spent[item] -= num;
    }
    template <typename Costs>
    void takeAll(const Costs& costs) {
        for (const auto& cost : costs) {
            take(cost.item, cost.num);
        }
    }
    // The pointer leads into this Account's own list, so changes made through it are stored by the
    // next save() and it must not outlive the Account. Null means the account does not own the
    // soldier.
    korvat::RoleProto* soldier(int roleId) {
        for (korvat::RoleProto& role : *soldiers.mutable_roleprotos()) {
            if (role.role_id() == roleId) {
                return &role;
            }
        }
        return nullptr;
    }
    korvat::HeroProto* hero(long long uid) {
        for (korvat::HeroProto& hero : *heroes.mutable_heroprotos()) {
            if (hero.id() == uid) {
                return &hero;
            }
        }
        return nullptr;
    }
    // Writes all four replies whichever of them changed, and stops at the first store that fails.
    // Handlers call it before composing their answer, so Success is sent only after all four were
    // stored.
    bool save() {
        return players.storeReply(id, RequestID::JoinGame, detail) &&
               players.storeReply(id, RequestID::GetPack, pack) &&
               players.storeReply(id, RequestID::GetSoldiers, soldiers) &&
               players.storeReply(id, RequestID::GetHeros_req, heroes);
    }
    /// After the state: the spent items and the wallet, as the server pushes them.
    void report(GameReply& reply) const {
        // Item entries carry the change and not the new count, while the wallet below carries
        // totals. A request that cost only gold sends no item message, but the wallet is sent in
        // every case.
        if (!spent.empty()) {
            korvat::UpdateItemsResponse items;
            items.set_state(kSuccess);
            for (const auto& [item, delta] : spent) {
                korvat::ItemProto* entry = items.add_itemproto();
                entry->set_itemid(item);
                entry->set_num(delta);
            }
            reply.add(RequestID::UpdateItems, items);
        }
        korvat::UpgradeResponse wallet;
        wallet.set_gold(detail.gold());
        wallet.set_diamond(detail.diamond());
        reply.add(RequestID::UpdateUser_req, wallet);
    }
};

/// Adds `gained` experience inside a level: levels rise while it covers the need of the
/// level, up to `cap`, where the rest is dropped.
void grow(int& level, int& exp, long long gained, int cap, const std::function<double(int)>& need) {
    long long total = exp + gained;
    while (level < cap && total >= need(level)) {
        // The need may have a fraction: the comparison uses it in full, but only its whole part is
        // paid, which keeps the total from going below zero.
        total -= static_cast<long long>(need(level));
        ++level;
    }
    exp = level >= cap ? 0 : static_cast<int>(total);
}

}  // namespace

void SoldierRoads::readTables() {
    // An entry lacking its item id or its amount is left out of the list, so the handlers never
    // meet a half-filled cost.
    auto costs = [](const std::vector<td::ItemEntry>& entries) {
        std::vector<Cost> list;
        for (const td::ItemEntry& entry : entries) {
            if (entry.itemId && entry.num) {
                list.push_back({*entry.itemId, *entry.num});
            }
        }
        return list;
    };
    info::ForEachRow("Config/role.csv", [&](const info::Row& row, int id) {
        Role role;
        role.quality = row.Whole("quality").value_or(1);
        for (const auto& group : td::ParseStarCostStr(row.Packed("star_cost"))) {
            // A group is added even when no cost is left in it, so that the position in the list
            // still matches the star.
            role.starCost.push_back(costs(group));
        }
        if (std::optional<td::RoleUnlock> rule = td::ParseRoleUnlockStr(row.Packed("unlock"))) {
            // A rule that names no prerequisite soldier is not kept, and a role without a rule
            // cannot be unlocked by request. A missing level means 1.
            if (rule->soldierId) {
                role.unlock = Unlock{*rule->soldierId, rule->level.value_or(1), costs(rule->item)};
            }
        }
        m_roles[id] = std::move(role);
    });
    // Has to follow the role table: a row whose role is not yet in m_roles is skipped. A skill of
    // 0 makes the upgrade handler refuse.
    info::ForEachRow("Config/role_detail.csv", [&](const info::Row& row, int id) {
        const td::IdList skills = td::ParseIdListStr(row.Packed("skill"));
        if (!skills.empty() && m_roles.count(id) != 0) {
            m_roles[id].skill = skills.front().value_or(0);
        }
    });
    info::ForEachRow("Config/item_exp.csv", [&](const info::Row& row, int id) {
        // A missing use type becomes 0, which matches neither heroes nor soldiers, so the item
        // cannot be used for experience.
        m_expItems[id] = {row.Whole("use_type").value_or(0), row.Whole("quantity").value_or(0)};
    });
    info::ForEachRow("Config/skill_soldier.csv", [&](const info::Row& row, int id) {
        int last = 0;
        const auto groups = td::ParseSkillVariableStr(row.Packed("variable"));
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // Levels count only up to the first empty group: with groups 1 to 3 filled, 4 empty
            // and 5 filled, the last level is 3. If the first group is empty, the result is 0.
            if (groups[i].empty() || groups[i].front().empty()) {
                break;
            }
            last = static_cast<int>(i + 1);
        }
        m_skillLevels[id] = last;
    });
}

// Both 1 for a missing row and 0 for a row without texts block every upgrade, since the lowest
// level asked for is 2.
int SoldierRoads::topSkillLevel(int skill) const {
    auto found = m_skillLevels.find(skill);
    return found == m_skillLevels.end() ? 1 : found->second;
}

// The handlers keep this object and players by reference, so both must live as long as the server
// can call them.
void SoldierRoads::install(LocalServer& server, PlayerRoads& players) {
    readTables();

    // Experience items into a soldier below its level cap.
    server.addGameHandler(
        RequestID::UpSoldiers,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::UpSoldiersRequest request;
            Account state(players, *from.accountId);
            // A body that fails to parse takes the same path as a soldier not owned: a null
            // pointer here, then no role, then Fail.
            korvat::RoleProto* soldier =
                parseBody(block, request) ? state.soldier(request.role_id()) : nullptr;
            auto role = soldier ? m_roles.find(soldier->role_id()) : m_roles.end();
            auto item = m_expItems.find(request.item_id());
            const int star = soldier ? std::max(1, soldier->star()) : 1;
            // The role test has to come first: a found role implies a non-null soldier, which the
            // level test at the end reads. At star 2 the cap is 20, so level 19 may still grow and
            // level 20 is refused.
            const bool ok = role != m_roles.end() && item != m_expItems.end() &&
                            item->second.first == kSoldierExp && request.item_num() >= 1 &&
                            state.held(request.item_id()) >= request.item_num() &&
                            soldier->level() < star * 10;
            if (!ok) {
                reply.add(RequestID::UpSoldiers, stateReply(kFail));
                return;
            }
            state.take(request.item_id(), request.item_num());
            int level = std::max(1, soldier->level());
            int exp = soldier->exp();
            const int quality = role->second.quality;
            // One operand is widened before the multiplication, so that a large item count does
            // not overflow int. All the items are taken even if the cap drops part of their
            // experience.
            grow(level, exp, static_cast<long long>(item->second.second) * request.item_num(),
                 star * 10, [&](int at) { return td::CalSoldierExp(star, at, quality); });
            soldier->set_level(level);
            soldier->set_exp(exp);
            reply.add(RequestID::UpSoldiers, stateReply(state.save() ? kSuccess : kFail));
            state.report(reply);
        });

    // Experience items into a hero below its level cap.
    server.addGameHandler(RequestID::UpgradeHero_req, [this, &players](const GameRequest& from,
                                                                       const MessageBlock& block,
                                                                       GameReply& reply) {
        korvat::UpgradeHeroRequest request;
        Account state(players, *from.accountId);
        korvat::HeroProto* hero = parseBody(block, request) ? state.hero(request.id()) : nullptr;
        auto item = m_expItems.find(request.item_id());
        const int star = hero ? std::max(1, hero->star()) : 1;
        // No role row is needed for a hero, so the pointer itself is tested first. The cap follows
        // the same star x 10 rule as for soldiers.
        const bool ok = hero && item != m_expItems.end() && item->second.first == kHeroExp &&
                        request.item_num() >= 1 &&
                        state.held(request.item_id()) >= request.item_num() &&
                        hero->level() < star * 10;
        if (!ok) {
            reply.add(RequestID::UpgradeHero_req, stateReply(kFail));
            return;
        }
        state.take(request.item_id(), request.item_num());
        int level = std::max(1, hero->level());
        int exp = hero->exp();
        grow(level, exp, static_cast<long long>(item->second.second) * request.item_num(),
             star * 10, [](int at) { return td::CalHeroExp(at); });
        hero->set_level(level);
        hero->set_exp(exp);
        reply.add(RequestID::UpgradeHero_req, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });

    // A star at the level cap, for the step's items and gold.
    server.addGameHandler(
        RequestID::EvoSoldier,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::EvoSoldierRequest request;
            Account state(players, *from.accountId);
            korvat::RoleProto* soldier =
                parseBody(block, request) ? state.soldier(request.role_id()) : nullptr;
            auto role = soldier ? m_roles.find(soldier->role_id()) : m_roles.end();
            const int star = soldier ? std::max(1, soldier->star()) : 1;
            // Quality is the highest star a role can reach. For star 2 to 3 the role needs quality
            // 3 or more, the soldier level 20, and the costs come from index 1; the size test must
            // precede that lookup.
            const bool ok = role != m_roles.end() && star < role->second.quality &&
                            soldier->level() >= star * 10 &&
                            static_cast<std::size_t>(star) <= role->second.starCost.size() &&
                            state.covers(role->second.starCost[static_cast<std::size_t>(star - 1)]);
            if (!ok) {
                reply.add(RequestID::EvoSoldier, stateReply(kFail));
                return;
            }
            state.takeAll(role->second.starCost[static_cast<std::size_t>(star - 1)]);
            // Level and experience stay as they are. The higher star alone moves the cap, from 20
            // to 30 when star 2 becomes 3, so experience items work again.
            soldier->set_star(star + 1);
            reply.add(RequestID::EvoSoldier, stateReply(state.save() ? kSuccess : kFail));
            state.report(reply);
        });

    // One skill level: a next level with texts, four stars, the soldier level and the material.
    server.addGameHandler(
        RequestID::UpSoldierSkill,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::UpSoldierSkillRequest request;
            Account state(players, *from.accountId);
            korvat::RoleProto* soldier =
                parseBody(block, request) ? state.soldier(request.role_id()) : nullptr;
            auto role = soldier ? m_roles.find(soldier->role_id()) : m_roles.end();
            const int level = soldier ? std::max(1, soldier->skill_level()) : 1;
            // Going from skill level 3 to 4 needs texts for level 4, four stars, soldier level 4
            // and 6 of the material. A stored skill level of 0 is treated as 1.
            const bool ok = role != m_roles.end() && role->second.skill != 0 &&
                            level + 1 <= topSkillLevel(role->second.skill) &&
                            soldier->star() >= kSkillStar && soldier->level() >= (level - 1) * 2 &&
                            state.held(kSkillMaterial) >= level * 2;
            if (!ok) {
                reply.add(RequestID::UpSoldierSkill, stateReply(kFail));
                return;
            }
            state.take(kSkillMaterial, level * 2);
            soldier->set_skill_level(level + 1);
            reply.add(RequestID::UpSoldierSkill, stateReply(state.save() ? kSuccess : kFail));
            state.report(reply);
        });

    // A new soldier: its rule's prerequisite at its level, and its items and gold.
    server.addGameHandler(
        RequestID::UnlockSoldier,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::UnlockSoldierRequest request;
            Account state(players, *from.accountId);
            auto role = parseBody(block, request) ? m_roles.find(request.role_id()) : m_roles.end();
            // Null when the body does not parse, the role is unknown or it has no rule; the
            // prerequisite is then not looked up either.
            const Unlock* rule =
                role != m_roles.end() && role->second.unlock ? &*role->second.unlock : nullptr;
            const korvat::RoleProto* before = rule ? state.soldier(rule->soldier) : nullptr;
            // A soldier already owned is refused, so repeating a request that succeeded neither
            // charges again nor adds a second entry.
            const bool ok = rule && !state.soldier(request.role_id()) && before &&
                            before->level() >= rule->level && state.covers(rule->items);
            if (!ok) {
                reply.add(RequestID::UnlockSoldier, stateReply(kFail));
                return;
            }
            state.takeAll(rule->items);
            korvat::RoleProto* added = state.soldiers.add_roleprotos();
            // The new soldier starts at star 1 and level 1, so its first cap is level 10.
            added->set_role_id(request.role_id());
            added->set_level(1);
            added->set_exp(0);
            added->set_star(1);
            added->set_skill_level(1);
            reply.add(RequestID::UnlockSoldier, stateReply(state.save() ? kSuccess : kFail));
            state.report(reply);
        });
}

}  // namespace localserver
