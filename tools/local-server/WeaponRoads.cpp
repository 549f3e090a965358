/*
 * Changes an account's weapons on request: equipping, feeding, raising the star and breaking down.
 * Each handler that does this loads an Account, which holds copies of four stored replies, checks
 * the request against it and the config tables, edits the copies, and calls save and then, where
 * items or gold moved, report. A refusal returns without saving, so the edits vanish with the
 * Account. The tables are filled once by install before the handlers are added, and the handlers
 * read them through `this`, so the WeaponRoads object must outlive them.
 */
#include "WeaponRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "ItemRoads.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kEquipmentExp = 2;  ///< use type of the equipment-experience items
constexpr int kBreakWeapon = 1;   ///< break-down type of a weapon

/// The account's wallet, backpack, heroes and weapons as stored, changed by one request and
/// stored again together.
struct Account {
    PlayerRoads& players;
    long long id;
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    korvat::GetHerosResponse heroes;
    korvat::GetWeaponsResponse weapons;
    korvat::UpdateItemsResponse push;  ///< item changes to report

    Account(PlayerRoads& roads, long long account)
        : players(roads),
          id(account),
          detail(storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack)),
          heroes(storedReply<korvat::GetHerosResponse>(roads, account, RequestID::GetHeros_req)),
          weapons(
              storedReply<korvat::GetWeaponsResponse>(roads, account, RequestID::GetWeapons_req)) {}

    // Gold lives in the user record and other items in the backpack; an item with no backpack
    // entry counts as 0.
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
    // Does not check the balance. Callers compare with held() first, or gold could fall below
    // zero.
    void take(int item, int num) {
        if (item == td::ItemID_Gold) {
            detail.set_gold(detail.gold() - num);
        } else {
            changeItem(pack, push, item, -num);
        }
    }
    // The pointer leads into this Account's own copy, so edits through it are written by save().
    korvat::HeroProto* hero(long long uid) {
        for (korvat::HeroProto& hero : *heroes.mutable_heroprotos()) {
            if (hero.id() == uid) {
                return &hero;
            }
        }
        return nullptr;
    }
    // The pointer leads into the weapon list. Look the piece up again after remove() has changed
    // that list.
    korvat::WeaponProto* weapon(long long uid) {
        for (korvat::WeaponProto& weapon : *weapons.mutable_weaponproto()) {
            if (weapon.id() == uid) {
                return &weapon;
            }
        }
        return nullptr;
    }
    /// Whether some hero has the piece in a slot.
    bool worn(long long uid) const {
        // Wearing is recorded on both sides: `hero_id` on the piece and a slot on the hero. This
        // reads the hero's side, and the callers test the piece's side next to it.
        return std::any_of(heroes.heroprotos().begin(), heroes.heroprotos().end(),
                           [uid](const korvat::HeroProto& hero) {
                               return hero.attacksite() == uid || hero.defsite() == uid;
                           });
    }
    void remove(long long uid) {
        auto* list = weapons.mutable_weaponproto();
        for (int i = 0; i < list->size(); ++i) {
            if (list->Get(i).id() == uid) {
                list->DeleteSubrange(i, 1);
                return;
            }
        }
    }
    // Writes the four replies whether or not the request changed them. The chain stops at the
    // first failed store and returns false.
    bool save() {
        return players.storeReply(id, RequestID::JoinGame, detail) &&
               players.storeReply(id, RequestID::GetPack, pack) &&
               players.storeReply(id, RequestID::GetHeros_req, heroes) &&
               players.storeReply(id, RequestID::GetWeapons_req, weapons);
    }
    /// After the state: the item changes and the wallet, as the server pushes them.
    void report(GameReply& reply) {
        addItems(reply, push);
        addWallet(reply, detail);
    }
};

int starOf(const korvat::WeaponProto& piece) {
    // A stored 0, which is also what an unset proto number reads as, counts as star 1. The cost
    // index `star - 1` therefore never goes below 0.
    return std::max(1, piece.star());
}

int levelOf(const korvat::WeaponProto& piece) {
    return std::max(1, piece.level());
}

}  // namespace

void WeaponRoads::readTables() {
    info::ForEachRow("Config/weapon.csv", [&](const info::Row& row, int id) {
        Weapon weapon;
        // With the fallback quality of 1 a piece can be fed but not raised, since the star-up
        // needs a star below the quality.
        weapon.quality = row.Whole("quality").value_or(1);
        weapon.career = static_cast<td::CareerType>(row.Whole("career").value_or(0));
        weapon.type = row.Whole("type").value_or(0);
        weapon.starCost = td::ParseStarCostStr(row.Packed("star_cost"));
        m_weapons[id] = std::move(weapon);
    });
    info::ForEachRow("Config/hero.csv", [&](const info::Row& row, int id) {
        m_heroCareers[id] = static_cast<td::CareerType>(row.Whole("career").value_or(0));
    });
    info::ForEachRow("Config/item_exp.csv", [&](const info::Row& row, int id) {
        // A row whose use type is missing or different is left out, and feeding refuses items that
        // are not in this map.
        if (row.Whole("use_type") == kEquipmentExp) {
            m_foodExp[id] = row.Number("quantity").value_or(0);
        }
    });
    info::ForEachRow("Config/item_decompose.csv", [&](const info::Row& row, int id) {
        // A missing cell becomes 0, and the break-down handler refuses a yield whose item or count
        // is 0.
        m_yields[id] = {row.Whole("gain_id").value_or(0), row.Whole("gain_num").value_or(0)};
    });
}

void WeaponRoads::install(LocalServer& server, PlayerRoads& players) {
    readTables();

    // A piece of the hero's career into the slot of its type (the piece there goes back to the
    // bag), or the piece in a slot taken off.
    server.addGameHandler(RequestID::EquipWeapon_req, [this, &players](const GameRequest& from,
                                                                       const MessageBlock& block,
                                                                       GameReply& reply) {
        korvat::EquipWeaponRequest request;
        Account state(players, *from.accountId);
        // Each lookup runs only if the one before it succeeded. An unreadable body, an unknown
        // hero, a piece the account lacks or an id absent from the tables all end as a null
        // pointer or an end iterator, which `ok` then catches.
        korvat::HeroProto* hero = parseBody(block, request) ? state.hero(request.heroid()) : nullptr;
        korvat::WeaponProto* piece = hero ? state.weapon(request.weaponid()) : nullptr;
        auto weapon = piece ? m_weapons.find(piece->weaponid()) : m_weapons.end();
        auto career = hero ? m_heroCareers.find(hero->hid()) : m_heroCareers.end();
        bool ok = weapon != m_weapons.end() && career != m_heroCareers.end();
        // `ok` is tested first because the iterator may be the end. Types other than Armor use the
        // attack slot.
        const bool armour = ok && weapon->second.type == td::toInt(td::WeaponType::Armor);
        if (ok && request.state() == 1) {
            // The piece must be idle by both records, so moving it from one hero to another takes
            // two requests: off the first, then onto the second.
            ok = piece->hero_id() == 0 && !state.worn(piece->id()) &&
                 weapon->second.career == career->second;
            if (ok) {
                const long long old = armour ? hero->defsite() : hero->attacksite();
                // A slot of 0 is empty. The piece being replaced has its `hero_id` cleared here;
                // otherwise it would still count as worn and could not be equipped, fed or broken
                // down.
                if (korvat::WeaponProto* before = old != 0 ? state.weapon(old) : nullptr) {
                    before->set_hero_id(0);
                }
                piece->set_hero_id(hero->id());
                armour ? hero->set_defsite(piece->id()) : hero->set_attacksite(piece->id());
            }
        } else if (ok && request.state() == 0) {
            // The piece must sit in this hero's own slot, so a request that names the wrong hero
            // cannot empty that hero's slot.
            ok = (armour ? hero->defsite() : hero->attacksite()) == piece->id();
            if (ok) {
                piece->set_hero_id(0);
                armour ? hero->set_defsite(0) : hero->set_attacksite(0);
            }
        } else {
            ok = false;
        }
        // save() runs only when `ok` holds, so a refused request stores nothing.
        reply.add(RequestID::EquipWeapon_req, stateReply(ok && state.save() ? kSuccess : kFail));
    });

    // Feeding (items and pieces given) or the star-up (the piece alone).
    server.addGameHandler(RequestID::WeaponStreng_req, [this, &players](const GameRequest& from,
                                                                        const MessageBlock& block,
                                                                        GameReply& reply) {
        korvat::WeaponStrengRequest request;
        Account state(players, *from.accountId);
        korvat::WeaponProto* piece = parseBody(block, request) ? state.weapon(request.id()) : nullptr;
        auto weapon = piece ? m_weapons.find(piece->weaponid()) : m_weapons.end();
        if (weapon == m_weapons.end()) {
            reply.add(RequestID::WeaponStreng_req, stateReply(kFail));
            return;
        }
        const int star = starOf(*piece);
        const int level = levelOf(*piece);
        // The level cap grows with the star: star 1 stops at level 5, star 3 at level 15.
        const int cap = star * 5;
        const int quality = weapon->second.quality;
        // A request that names neither items nor pieces means the star-up.
        if (request.itemproto_size() == 0 && request.weapon_id_size() == 0) {
            // The star-up: at the level cap, below the top star, with the star's costs.
            std::vector<td::ItemEntry> costs;
            if (static_cast<std::size_t>(star) <= weapon->second.starCost.size()) {
                // The costs of rising from star s are at index s - 1, so a star 2 piece reads
                // entry 1. Entries with no item, item 0 or no count are dropped, which also makes
                // the later dereferences valid.
                for (const td::ItemEntry& entry :
                     weapon->second.starCost[static_cast<std::size_t>(star - 1)]) {
                    if (entry.itemId && *entry.itemId != 0 && entry.num) {
                        costs.push_back(entry);
                    }
                }
            }
            // For a piece of quality 4 at star 3, the star-up needs level 15 and every listed cost
            // in hand. The costs are all compared before the first is taken, so a refusal takes
            // none.
            const bool ok = star < quality && level >= cap &&
                            std::all_of(costs.begin(), costs.end(), [&](const td::ItemEntry& c) {
                                return state.held(*c.itemId) >= *c.num;
                            });
            if (!ok) {
                reply.add(RequestID::WeaponStreng_req, stateReply(kFail));
                return;
            }
            for (const td::ItemEntry& cost : costs) {
                state.take(*cost.itemId, *cost.num);
            }
            piece->set_star(star + 1);
            // The level starts again at 1 under the higher cap: star 3 at level 15 becomes star 4
            // at level 1, with room up to 20.
            piece->set_level(1);
            reply.add(RequestID::WeaponStreng_req, stateReply(state.save() ? kSuccess : kFail));
            state.report(reply);
            return;
        }
        // Feeding: below the cap; experience items held, idle pieces other than the fed one,
        // each once; half the experience in gold.
        bool ok = level < cap;
        double total = 0;
        // Refuses an item listed twice. Each entry is compared with the full stock, so with 4
        // held, two entries of 3 would both pass on their own.
        std::set<int> items;
        for (const korvat::WeaponFoodProto& food : request.itemproto()) {
            auto exp = m_foodExp.find(food.id());
            // The order matters: the iterator must be known to be valid before its experience is
            // read, and once `ok` is false no later entry can make it true again.
            ok = ok && exp != m_foodExp.end() && food.num() > 0 && items.insert(food.id()).second &&
                 state.held(food.id()) >= food.num();
            if (ok) {
                total += exp->second * food.num();
            }
        }
        std::set<long long> eaten;
        for (long long uid : request.weapon_id()) {
            korvat::WeaponProto* food = state.weapon(uid);
            auto kind = food ? m_weapons.find(food->weaponid()) : m_weapons.end();
            // A piece cannot be fed to itself, must be idle by both records, and counts once: the
            // insert into `eaten` fails for a repeated id. The set then serves as the list of
            // pieces to remove.
            ok = ok && kind != m_weapons.end() && uid != piece->id() && food->hero_id() == 0 &&
                 !state.worn(uid) && eaten.insert(uid).second;
            if (ok) {
                total += td::CalWeaponProvideExp(starOf(*food), levelOf(*food), food->exp(),
                                                 kind->second.quality);
            }
        }
        // Half the experience, rounded down: 125 experience costs 62 gold.
        const int gold = static_cast<int>(std::floor(total / 2));
        if (!ok || state.held(td::ItemID_Gold) < gold) {
            reply.add(RequestID::WeaponStreng_req, stateReply(kFail));
            return;
        }
        // Nothing has been changed up to here; from this line on the costs are taken, since every
        // check has passed.
        for (const korvat::WeaponFoodProto& food : request.itemproto()) {
            state.take(food.id(), food.num());
        }
        state.take(td::ItemID_Gold, gold);
        // The levels by the dialog's rule: the fractions count until the levels are taken, and
        // what passes the cap is lost.
        double exp = piece->exp() + total;
        int gained = 0;
        double need = td::CalWeaponExp(star, level, quality);
        // Takes one level at a time, because the need changes with the level. If the next two
        // levels needed 100 and 150, then 270 experience would give both and leave 20, provided
        // the cap is not reached.
        while (exp >= need) {
            ++gained;
            // At star 1 the cap is 5, so a level 4 piece gains one level at most and its leftover
            // experience is set to 0.
            if (level + gained >= cap) {
                exp = 0;
                break;
            }
            exp -= need;
            need = td::CalWeaponExp(star, level + gained, quality);
        }
        // The id is kept and the piece looked up again after the removals, so that the code does
        // not depend on a pointer taken before the list changed.
        const long long fed = piece->id();
        for (long long uid : eaten) {
            state.remove(uid);
        }
        piece = state.weapon(fed);
        piece->set_level(level + gained);
        // The cast drops the fraction, so only whole experience is stored.
        piece->set_exp(static_cast<int>(exp));
        reply.add(RequestID::WeaponStreng_req, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });

    // An idle piece broken down into its definition's yield; gems and items (types 2 and 3)
    // go to the item roads.
    server.addGameHandler(RequestID::Decompose, [this, &players](const GameRequest& from,
                                                                 const MessageBlock& block,
                                                                 GameReply& reply) {
        korvat::DecomposeRequest request;
        const bool parsed = parseBody(block, request);
        // Other types are handed on before an Account is loaded, so this handler holds no copies
        // of the state that the item roads work on.
        if (parsed && request.type() != kBreakWeapon) {
            AnswerItemBreakDown(players, *from.accountId, request, reply);
            return;
        }
        Account state(players, *from.accountId);
        // An unreadable body also gets here; it leaves `piece` null and is refused below.
        korvat::WeaponProto* piece =
            parsed && request.type() == kBreakWeapon ? state.weapon(request.id()) : nullptr;
        auto yield = piece ? m_yields.find(piece->weaponid()) : m_yields.end();
        // The end test comes first because it also covers a null `piece`, which the later
        // conditions dereference. The request must ask for exactly one piece.
        const bool ok = yield != m_yields.end() && yield->second.item != 0 &&
                        yield->second.num > 0 && request.num() == 1 && piece->hero_id() == 0 &&
                        !state.worn(piece->id());
        if (!ok) {
            reply.add(RequestID::Decompose, stateReply(kFail));
            return;
        }
        // `piece` must not be used after this. The yield stays valid because it belongs to the
        // config table, not to the account.
        state.remove(request.id());
        giveAward(state.detail, state.pack, state.push, yield->second.item, yield->second.num);
        reply.add(RequestID::Decompose, stateReply(state.save() ? kSuccess : kFail));
        state.report(reply);
    });
}

}  // namespace localserver
