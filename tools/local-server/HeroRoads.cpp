/*
 * Serves the hero dialogs by loading an account's stored replies, checking a request against them,
 * changing them in memory and storing them back. install reads the hero, skill and gem tables into
 * maps, then registers handlers that hold this and players by reference, so both must outlive
 * them. A handler works on an Account of its own; its changes count once save has run, and report
 * then adds the spent items and the wallet to the answer. addHero loads a second Account, so
 * earlier changes have to be saved before it is called.
 */
#include "HeroRoads.h"

#include "app/config/shop_item_hero.h"
#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/GemstoneProtos.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/UserProto.pb.h"

#include <algorithm>
#include <set>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kPassiveSlots = 3;

/// The account's wallet, backpack, heroes, skill library and gems as stored, changed by one
/// request and stored again together.
struct Account {
    PlayerRoads& players;
    long long id;
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    korvat::GetHerosResponse heroes;
    korvat::GetSkillLibResponse skills;
    korvat::GetGemsResponse gems;
    std::map<int, int> spent;  ///< item deltas to report

    // Fills five messages of its own from the store as it is now. A later write through another
    // Account isn't seen here, and saving this one afterwards would overwrite it.
    Account(PlayerRoads& roads, long long account)
        : players(roads),
          id(account),
          detail(storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack)),
          heroes(storedReply<korvat::GetHerosResponse>(roads, account, RequestID::GetHeros_req)),
          skills(storedReply<korvat::GetSkillLibResponse>(roads, account, RequestID::GetSkillLib)),
          gems(storedReply<korvat::GetGemsResponse>(roads, account, RequestID::GetGems)) {}

    // Gold lives in the wallet message and other items in the pack, so one cost list can mix both.
    // An item the pack doesn't list counts as 0.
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
    // Cost is a private type of HeroRoads and can't be named here, so the list type is left to the
    // template. An empty list is covered.
    template <typename Costs>
    bool covers(const Costs& costs) const {
        return std::all_of(costs.begin(), costs.end(),
                           [this](const auto& cost) { return held(cost.item) >= cost.num; });
    }
    // Checks nothing itself: callers test covers or held first, otherwise a count would go below
    // zero. Gold returns early and stays out of spent, because report sends the wallet separately.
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
        // Kept as a negative change, summed per item: taking 3 and then 2 of one item leaves -5,
        // which is what report sends.
        spent[item] -= num;
    }
    template <typename Costs>
    void takeAll(const Costs& costs) {
        for (const auto& cost : costs) {
            take(cost.item, cost.num);
        }
    }
    bool owns(int hid) const {
        return std::any_of(heroes.heroprotos().begin(), heroes.heroprotos().end(),
                           [hid](const korvat::HeroProto& hero) { return hero.hid() == hid; });
    }
    // Looks up the account's own hero id, while owns compares the hero table's id. The pointer
    // leads into heroes, so a change made through it is stored by the next save; null means the
    // account has no such hero.
    korvat::HeroProto* hero(long long uid) {
        for (korvat::HeroProto& hero : *heroes.mutable_heroprotos()) {
            if (hero.id() == uid) {
                return &hero;
            }
        }
        return nullptr;
    }
    korvat::SkillProto* skill(long long uid) {
        for (korvat::SkillProto& skill : *skills.mutable_skillproto()) {
            if (skill.id() == uid) {
                return &skill;
            }
        }
        return nullptr;
    }
    // EquipGem also calls this with 0 for an empty socket and relies on getting null, which holds
    // as long as stored gem ids start at 1.
    korvat::GemstoneProto* gem(long long uid) {
        for (korvat::GemstoneProto& gem : *gems.mutable_gemstone()) {
            if (gem.id() == uid) {
                return &gem;
            }
        }
        return nullptr;
    }
    bool save() {
        // The chain stops at the first store that fails, so true means that all five messages were
        // stored.
        return players.storeReply(id, RequestID::JoinGame, detail) &&
               players.storeReply(id, RequestID::GetPack, pack) &&
               players.storeReply(id, RequestID::GetHeros_req, heroes) &&
               players.storeReply(id, RequestID::GetSkillLib, skills) &&
               players.storeReply(id, RequestID::GetGems, gems);
    }
    /// After the state: the spent items and the wallet, as the server pushes them.
    void report(GameReply& reply) const {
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

/// The books a skill proto holds for its current star: the count paired with `book`.
int filledHoles(const korvat::SkillProto& skill, int book) {
    // Reads the book#count text that UpHeroSkill writes: "31#2" gives 2 for book 31 and 0 for any
    // other book, so a count for a different book isn't taken for this star's.
    int filled = 0;
    for (const td::ItemEntry& entry : td::ParseItemList(skill.items(), ",")) {
        if (entry.itemId == book) {
            filled = entry.num.value_or(0);
        }
    }
    return filled;
}

std::vector<long long> ownedHeroIds(const korvat::GetHerosResponse& heroes) {
    std::vector<long long> ids;
    for (const korvat::HeroProto& hero : heroes.heroprotos()) {
        ids.push_back(hero.id());
    }
    return ids;
}

// One above the largest, not the first gap: 1, 2 and 5 give 6.
long long nextId(const std::vector<long long>& ids) {
    return ids.empty() ? 1 : *std::max_element(ids.begin(), ids.end()) + 1;
}

/// The hero row's "skill" cell without its last id (the normal attack).
std::vector<int> basicSkillsOf(const info::Row& row) {
    std::vector<int> basic;
    const td::IdList skills = td::ParseIdListStr(row.Packed("skill"));
    // Written as i + 1 < size because size is unsigned: with an empty cell, size - 1 would wrap
    // round to a huge number. Six ids give the first five, and a single id gives none. An
    // unreadable id becomes 0, so the ones after it keep their slots.
    for (std::size_t i = 0; i + 1 < skills.size(); ++i) {
        basic.push_back(skills[i].value_or(0));
    }
    return basic;
}

}  // namespace

void GiveHeroSkills(korvat::HeroProto& hero, korvat::GetSkillLibResponse& library,
                    const std::vector<int>& basicSkills) {
    // The library's ids are gathered first and each new id is appended as it is given out,
    // otherwise the new skills would share one number. With 7 as the largest, five skills get 8 to
    // 12.
    std::vector<long long> skillIds;
    for (const korvat::SkillProto& skill : library.skillproto()) {
        skillIds.push_back(skill.id());
    }
    for (std::size_t slot = 0; slot < basicSkills.size() && slot < 5; ++slot) {
        const long long uid = nextId(skillIds);
        skillIds.push_back(uid);
        korvat::SkillProto* skill = library.add_skillproto();
        skill->set_id(uid);
        skill->set_skill_id(basicSkills[slot]);
        skill->set_star(1);
        // The hero stores the library's id, not the skill table's. Slots 0, 1 and 2 go to the
        // passive list, 3 and 4 to the active one, so the order of basicSkills decides where a
        // skill ends up.
        if (static_cast<int>(slot) < kPassiveSlots) {
            hero.add_passiveskill(uid);
        } else {
            hero.add_activeskill(uid);
        }
    }
}

std::vector<int> HeroBasicSkills(int hid) {
    std::vector<int> basic;
    info::ForEachRow("Config/hero.csv", [&](const info::Row& row, int id) {
        if (id == hid) {
            basic = basicSkillsOf(row);
        }
    });
    return basic;
}

bool HeroRoads::IsHeroCard(int item) {
    return std::any_of(config::shop_item_hero.begin(), config::shop_item_hero.end(),
                       [item](const config::ShopItemHero& row) { return row.itemId == item; });
}

void HeroRoads::readTables() {
    auto costs = [](std::string_view text, std::string_view separator) {
        std::vector<Cost> list;
        for (const td::ItemEntry& entry : td::ParseItemList(text, separator)) {
            if (entry.itemId && entry.num) {
                list.push_back({*entry.itemId, *entry.num});
            }
        }
        return list;
    };
    info::ForEachRow("Config/hero.csv", [&](const info::Row& row, int id) {
        Hero hero;
        // quality is the highest star. A missing one becomes 1, which rules out a star-up, since
        // star 1 is then not below it.
        hero.quality = row.Whole("quality").value_or(1);
        for (const auto& group : td::ParseStarCostStr(row.Packed("star_cost"))) {
            std::vector<Cost> step;
            for (const td::ItemEntry& entry : group) {
                if (entry.itemId && entry.num) {
                    step.push_back({*entry.itemId, *entry.num});
                }
            }
            // A step is pushed even when none of its costs could be read, so that index star - 1
            // still finds the steps after it.
            hero.starCost.push_back(std::move(step));
        }
        hero.unlock = costs(row.Packed("unlock"), "|");
        hero.basicSkills = basicSkillsOf(row);
        m_heroes[id] = std::move(hero);
    });
    info::ForEachRow("Config/skill_hero.csv", [&](const info::Row& row, int id) {
        Skill skill;
        skill.quality = row.Whole("quality").value_or(1);
        skill.starCost = costs(row.Packed("star_cost"), ";");
        m_skills[id] = std::move(skill);
    });
    info::ForEachRow("Config/gem.csv", [&](const info::Row& row, int id) {
        m_gemTypes[id] = row.Whole("type").value_or(0);
    });
}

// Works on a fresh Account, so the caller's unsaved changes aren't in it. False also covers a hid
// missing from the table and a failed save.
bool HeroRoads::addHero(PlayerRoads& players, long long account, int hid) const {
    auto found = m_heroes.find(hid);
    Account state(players, account);
    if (found == m_heroes.end()) {
        return false;
    }
    if (state.owns(hid)) {
        return false;
    }
    korvat::HeroProto* hero = state.heroes.add_heroprotos();
    // The new entry is already in the list here with id 0, which doesn't raise the maximum: for a
    // first hero the list is {0} and the id becomes 1.
    hero->set_id(nextId(ownedHeroIds(state.heroes)));
    hero->set_hid(hid);
    hero->set_level(1);
    hero->set_exp(0);
    hero->set_star(1);
    hero->set_battle(0);
    GiveHeroSkills(*hero, state.skills, found->second.basicSkills);
    return state.save();
}

// Null is accepted and gives nothing, so handlers can pass the result of skill() straight in. The
// returned step points into the caller's Account and must not outlive it.
std::optional<HeroRoads::SkillStep> HeroRoads::stepOf(korvat::SkillProto* skill) const {
    auto info = skill ? m_skills.find(skill->skill_id()) : m_skills.end();
    if (info == m_skills.end()) {
        return std::nullopt;
    }
    const int star = std::max(1, skill->star());
    // With quality 3, star 2 reads starCost[1] and star 3 has no step. The second test covers a
    // table row with fewer costs than stars, which would otherwise be read past its end.
    if (star >= info->second.quality ||
        static_cast<std::size_t>(star) > info->second.starCost.size()) {
        return std::nullopt;  // the highest star has no holes to fill
    }
    const Cost& cost = info->second.starCost[static_cast<std::size_t>(star - 1)];
    return SkillStep{skill, cost.item, cost.num, filledHoles(*skill, cost.item)};
}

bool HeroRoads::GrantHeroCard(PlayerRoads& players, long long account, int cardItem) const {
    for (const config::ShopItemHero& row : config::shop_item_hero) {
        if (row.itemId == cardItem) {
            return addHero(players, account, row.heroId);
        }
    }
    return false;
}

void HeroRoads::install(LocalServer& server, PlayerRoads& players) {
    readTables();

    // The line-up (type 1) or the robbery defence (type 2): hero config ids of owned heroes, at
    // most three, each once.
    server.addGameHandler(
        RequestID::BattleHero_req,
        [&players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::BattleHeroRequest request;
            Account state(players, *from.accountId);
            std::set<int> owned;
            for (const korvat::HeroProto& hero : state.heroes.heroprotos()) {
                owned.insert(hero.hid());
            }
            // Repeats show in the sizes: {4, 4} makes a set of 1 against a list of 2 and is
            // refused. An empty list passes and clears the line-up.
            const bool ok =
                parseBody(block, request) && (request.type() == 1 || request.type() == 2) &&
                request.heroids_size() <= 3 &&
                std::set<int>(request.heroids().begin(), request.heroids().end()).size() ==
                    static_cast<std::size_t>(request.heroids_size()) &&
                std::all_of(request.heroids().begin(), request.heroids().end(),
                            [&](int hid) { return owned.count(hid) != 0; });
            if (!ok) {
                reply.add(RequestID::BattleHero_req, stateReply(kFail));
                return;
            }
            const bool defence = request.type() == 2;
            for (korvat::HeroProto& hero : *state.heroes.mutable_heroprotos()) {
                // 0 takes a hero out of this line-up. For the list {7, 3}, hero 7 gets 1, hero 3
                // gets 2 and the others 0, so places left from an earlier request are wiped too.
                int slot = 0;
                for (int i = 0; i < request.heroids_size(); ++i) {
                    if (request.heroids(i) == hero.hid()) {
                        slot = i + 1;
                    }
                }
                if (defence) {
                    hero.set_plunder_battle(slot);
                } else {
                    hero.set_battle(slot);
                }
            }
            reply.add(RequestID::BattleHero_req, stateReply(state.save() ? kSuccess : kFail));
        });

    server.addGameHandler(
        RequestID::UnlockHero,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::UnlockHeroRequest request;
            auto hero = m_heroes.end();
            if (parseBody(block, request)) {
                hero = m_heroes.find(request.hid());
            }
            Account state(players, *from.accountId);
            // The end test comes first, because covers reads the costs through the iterator. It
            // also catches an unreadable body, which leaves hero at end.
            if (hero == m_heroes.end() || state.owns(request.hid()) ||
                !state.covers(hero->second.unlock)) {
                reply.add(RequestID::UnlockHero, stateReply(kFail));
                return;
            }
            state.takeAll(hero->second.unlock);
            // The costs are stored first: addHero reads the account again.
            if (!state.save() || !addHero(players, *from.accountId, request.hid())) {
                reply.add(RequestID::UnlockHero, stateReply(kFail));
                return;
            }
            // state predates the hero that addHero stored. Its wallet and spent items are current,
            // so it can be reported, but saving it again would write back the old hero list and
            // library.
            reply.add(RequestID::UnlockHero, stateReply(kSuccess));
            state.report(reply);
        });

    server.addGameHandler(RequestID::EvoHero_req, [this, &players](const GameRequest& from,
                                                                   const MessageBlock& block,
                                                                   GameReply& reply) {
        korvat::EvoHeroRequest request;
        Account state(players, *from.accountId);
        korvat::HeroProto* hero = parseBody(block, request) ? state.hero(request.id()) : nullptr;
        auto info = hero ? m_heroes.find(hero->hid()) : m_heroes.end();
        const int star = hero ? std::max(1, hero->star()) : 0;
        // The order matters: info is known to be valid before it is read, and star to lie within
        // starCost before it is used as an index. Rising from star 2 takes quality 3 or more,
        // level 20 and the costs in starCost[1].
        const bool ok = info != m_heroes.end() && star < info->second.quality &&
                        hero->level() >= star * 10 &&
                        static_cast<std::size_t>(star) <= info->second.starCost.size() &&
                        state.covers(info->second.starCost[static_cast<std::size_t>(star - 1)]);
        if (!ok) {
            reply.add(RequestID::EvoHero_req, stateReply(kFail));
            return;
        }
        state.takeAll(info->second.starCost[static_cast<std::size_t>(star - 1)]);
        hero->set_star(star + 1);
        reply.add(RequestID::EvoHero_req, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });

    // One book into the next empty hole of the skill's current star.
    server.addGameHandler(
        RequestID::UpHeroSkill,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::UpHeroSkillRequest request;
            Account state(players, *from.accountId);
            std::optional<SkillStep> step;
            if (parseBody(block, request) && request.itemproto_size() == 1) {
                step = stepOf(state.skill(request.id()));
            }
            const korvat::ItemNumProto& put = request.itemproto_size() == 1
                                                  ? request.itemproto(0)
                                                  : korvat::ItemNumProto::default_instance();
            // The count may be above one as long as it fits: with 5 holes and 2 filled, 3 books
            // pass and 4 are refused. The book must be the one the current star asks for. A
            // request without exactly one entry has left step empty.
            if (!step || put.item_id() != step->book || put.item_num() < 1 ||
                step->filled + put.item_num() > step->holes ||
                state.held(step->book) < put.item_num()) {
                reply.add(RequestID::UpHeroSkill, stateReply(kFail));
                return;
            }
            state.take(step->book, put.item_num());
            // Replaces the text with the new total instead of adding an entry: book 31 with 2
            // filled and 1 put in becomes "31#3", which filledHoles reads next time.
            step->skill->set_items(std::to_string(step->book) + "#" +
                                   std::to_string(step->filled + put.item_num()));
            reply.add(RequestID::UpHeroSkill, stateReply(state.save() ? kSuccess : kFail));
            state.report(reply);
        });

    // Every hole of the current star filled: the skill rises one star.
    server.addGameHandler(
        RequestID::EvoHeroSkill,
        [this, &players](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::EvoHeroSkillRequest request;
            Account state(players, *from.accountId);
            std::optional<SkillStep> step;
            if (parseBody(block, request)) {
                step = stepOf(state.skill(request.id()));
            }
            // Nothing is taken here: the books were paid for when they went into the holes, so no
            // item report follows the answer.
            if (!step || step->filled < step->holes) {
                reply.add(RequestID::EvoHeroSkill, stateReply(kFail));
                return;
            }
            step->skill->set_star(step->skill->star() + 1);
            // The count must go with the old star, or the same book in the next star's cost would
            // start with holes already filled.
            step->skill->set_items("");
            reply.add(RequestID::EvoHeroSkill, stateReply(state.save() ? kSuccess : kFail));
        });

    // A gem into an open socket of its kind (the gem there goes back to the bag), or out.
    server.addGameHandler(RequestID::EquipGem, [this, &players](const GameRequest& from,
                                                                const MessageBlock& block,
                                                                GameReply& reply) {
        korvat::EquipGemRequest request;
        Account state(players, *from.accountId);
        korvat::HeroProto* hero =
            parseBody(block, request) ? state.hero(request.hero_id()) : nullptr;
        const int index = request.index();
        // Socket n opens at level 10 * n, so socket 3 needs level 30. The range test also keeps
        // the array index below within bounds.
        bool ok = hero && index >= 1 && index <= 4 && hero->level() >= 10 * index;
        if (ok) {
            const long long sockets[] = {hero->gemstone1(), hero->gemstone2(), hero->gemstone3(),
                                         hero->gemstone4()};
            const long long worn = sockets[index - 1];
            korvat::GemstoneProto* gem = state.gem(request.id());
            // Sockets 1 and 3 take the weapon kind, 2 and 4 the armour kind.
            const int kind = index % 2 == 1 ? td::toInt(td::WeaponType::Weapon)
                                            : td::toInt(td::WeaponType::Armor);
            long long placed = 0;
            if (request.type() == 1) {
                auto type = gem ? m_gemTypes.find(gem->gemstoneid()) : m_gemTypes.end();
                // hero_id 0 means that no hero wears the gem; without this test one gem could sit
                // in two sockets.
                ok = gem && gem->hero_id() == 0 && type != m_gemTypes.end() && type->second == kind;
                placed = request.id();
            } else {
                ok = request.type() == 0 && gem && worn == request.id();
            }
            if (ok) {
                // The old gem is released before the new one is assigned. When a gem is taken out,
                // old and gem are the same entry, and placed being 0 keeps it released.
                if (korvat::GemstoneProto* old = state.gem(worn)) {
                    old->set_hero_id(0);
                }
                if (placed != 0) {
                    gem->set_hero_id(hero->id());
                }
                switch (index) {
                    case 1:
                        hero->set_gemstone1(placed);
                        break;
                    case 2:
                        hero->set_gemstone2(placed);
                        break;
                    case 3:
                        hero->set_gemstone3(placed);
                        break;
                    default:
                        hero->set_gemstone4(placed);
                        break;
                }
            }
        }
        // save runs only when ok holds, so a refusal writes nothing.
        reply.add(RequestID::EquipGem, stateReply(ok && state.save() ? kSuccess : kFail));
    });
}

}  // namespace localserver
