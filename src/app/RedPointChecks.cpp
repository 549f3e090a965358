/*
 * Answers each question by comparing what the player holds with the level, price and experience
 * tables, stopping at the first match. The hero, weapon and skill checks take their candidates
 * from one helper that turns an optional hero id into a list, so an id the player does not hold
 * gives an empty list and the answer false. Nothing is stored between calls, so a caller has to
 * ask again after the player's data changes.
 */
#include "app/RedPointChecks.h"

#include "app/UserDataManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/FunctionUtils.h"

#include <vector>

namespace redpoint {

namespace {

UserDataManager* user() {
    return UserDataManager::GetInstance();
}

// Experience on hand in the experience items of a use type.
double expOnHand(int useType) {
    // Three items worth 100 and two worth 500 give 3 * 100 + 2 * 500 = 1300. An item without a
    // quantity adds nothing.
    double total = 0;
    for (const ExpItemInfo* item : ItemInfoManager::GetInstance()->GetExpItemInfos(useType)) {
        total += user()->GetItemNum(item->id) * item->quantity.value_or(0);
    }
    return total;
}

}  // namespace

bool CanRaiseBaseSkill(int level) {
    return HintsBaseSkill(level) && CanPayBaseSkill(level);
}

bool HintsBaseSkill(int level) {
    // The row of the next level must exist, so the last level in the table gives no hint. With the
    // base camp at level 5, a skill at level 4 passes and one at level 5 does not.
    return BaseInfoManager::GetInstance()->GetBaseInfo(level + 1) != nullptr &&
           level <= user()->GetBaseCampLevel() - 1;
}

bool CanPayBaseSkill(int level) {
    // The price of the step the base-skill dialog shows and the server charges.
    const std::optional<int> price = BaseInfoManager::GetInstance()->GetBaseSkillCost(level);
    // A level without a price counts as not payable; gold exactly equal to the price is enough.
    return price && *price <= user()->GetGold();
}

namespace {

// The pointers lead into the player model's own hero data, so use them at once and do not keep
// them past a change of the heroes.
std::vector<const HeroData*> heroes(std::optional<std::int64_t> heroId) {
    std::vector<const HeroData*> list;
    const auto& all = static_cast<const PlayerModel*>(user())->GetHeroData();
    if (heroId) {
        if (auto hero = all.find(*heroId); hero != all.end()) {
            list.push_back(&hero->second);
        }
        return list;
    }
    for (const auto& [id, hero] : all) {
        list.push_back(&hero);
    }
    return list;
}

}  // namespace

bool IsBaseCanUpgrade(std::optional<int> type) {
    ::UserDetail detail = user()->GetUserDetail();
    bool mission = CanRaiseBaseSkill(detail.mission_level);
    bool arena = CanRaiseBaseSkill(detail.arena_level);
    if (!type) {
        return mission && arena;
    }
    // A type other than 1 or 2 answers false.
    return *type == 1 ? mission : (*type == 2 ? arena : false);
}

bool IsHeroCanUpgrade(std::optional<std::int64_t> heroId) {
    double onHand = expOnHand(1);
    for (const HeroData* hero : heroes(heroId)) {
        // Stars cap the level: a hero with 3 stars can still rise at level 29 but not at 30.
        // Experience already gained counts too, so a step of 500 with 120 gained needs 380 on
        // hand. Each hero is measured against the whole stock, since one that can rise is enough.
        if (hero->level < hero->star * 10 && onHand + hero->exp >= td::CalHeroExp(hero->level)) {
            return true;
        }
    }
    return false;
}

bool IsSoldierCanUpgrade(std::optional<int> soldierId) {
    // Soldiers draw on the items of use type 3, heroes on those of type 1, so neither stock counts
    // for the other.
    double onHand = expOnHand(3);
    const auto& all = static_cast<const PlayerModel*>(user())->GetSoldierData();
    for (const auto& [id, soldier] : all) {
        if (soldierId && id != *soldierId) {
            continue;
        }
        if (soldier.level < soldier.star * 10 &&
            onHand + soldier.exp >=
                td::CalSoldierExp(soldier.star, soldier.level, soldier.quality.value_or(0))) {
            return true;
        }
    }
    return false;
}

bool CanEquipNewWeapon(std::optional<std::int64_t> heroId,
                       std::optional<td::WeaponType> weaponType) {
    std::vector<td::WeaponType> slots;
    if (weaponType) {
        slots.push_back(*weaponType);
    } else {
        slots = {td::WeaponType::Weapon, td::WeaponType::Armor};
    }
    for (td::WeaponType slot : slots) {
        for (const HeroData* hero : heroes(heroId)) {
            std::int64_t wornId = slot == td::WeaponType::Weapon ? hero->attackSite : hero->defSite;
            const WeaponData* worn = user()->GetWeaponData(wornId);
            for (const WeaponData* candidate :
                 user()->GetIdleWeapons(hero->heroInfo.career, slot)) {
                // With nothing worn, any idle weapon of the hero's career and this slot counts.
                // Otherwise its quality must be strictly higher; a missing quality counts as 0.
                if (worn == nullptr || candidate->weaponInfo.quality.value_or(0) >
                                           worn->weaponInfo.quality.value_or(0)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool CanEquipNewGem(std::int64_t heroId, std::optional<int> slot) {
    const HeroData* hero = user()->GetHeroData(heroId);
    if (hero == nullptr) {
        return false;
    }
    for (int index = 1; index <= 4; ++index) {
        // Slots the hero's level has not opened are passed over, and a slot number outside 1 to 4
        // matches no index, which leaves the answer false.
        if ((slot && index != *slot) || !td::IsHeroGemUnlock(hero->level, index).open) {
            continue;
        }
        td::WeaponType type = index % 2 == 1 ? td::WeaponType::Weapon : td::WeaponType::Armor;
        const GemData* worn = user()->GetGemData(hero->gems[static_cast<std::size_t>(index - 1)]);
        // An empty slot counts as quality 0, so an idle gem without a quality does not raise the
        // mark even there.
        int wornQuality = worn != nullptr ? worn->quality.value_or(0) : 0;
        for (const IdleGemEntry& gem : user()->GetIdleGems(type)) {
            if (gem.type == type && gem.quality.value_or(0) > wornQuality) {
                return true;
            }
        }
    }
    return false;
}

bool CanEquipNewSkill(std::optional<std::int64_t> heroId, std::optional<bool> bActive) {
    const SkillInfoManager* skills = SkillInfoManager::GetInstance();
    // Only empty slots count, marked by skill id 0; a better skill for a filled slot is not looked
    // for. Without an idle skill of the kind, the heroes are not searched at all.
    auto emptySlot = [&](bool active) {
        if (skills->GetIdleHeroSkill(active).empty()) {
            return false;
        }
        for (const HeroData* hero : heroes(heroId)) {
            if (active) {
                for (std::int64_t id : hero->activeSkill) {
                    if (id == 0) {
                        return true;
                    }
                }
            } else {
                for (std::int64_t id : hero->passiveSkill) {
                    if (id == 0) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    // Without a choice both kinds are asked, and passive slots are searched only when the active
    // ones gave no match.
    return ((!bActive || *bActive) && emptySlot(true)) ||
           ((!bActive || !*bActive) && emptySlot(false));
}

}  // namespace redpoint
