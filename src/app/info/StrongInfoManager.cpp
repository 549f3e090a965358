/*
 * Computes the grown values of heroes, soldiers and weapons from table rows and the player's
 * records. Init fills three maps, and the constructor then hands the formula code a lookup into
 * them. The Make methods take a raw record and attach its table data; GetHeroFinalInfo lays
 * weapons, gems and skills over such a hero, and CalculateHeroPower and CalculationTotalPower rate
 * the outcome. The Update methods go through ChangeOwned, which edits a copy of an owned record
 * and files it back in the player model. Methods that need the player look it up on each call and
 * do without when there is none.
 */
#include "app/info/StrongInfoManager.h"

#include "app/data/BoostData.h"
#include "app/data/PlayerModel.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace {

std::optional<td::WeaponType> WeaponTypeOf(const info::Row& row) {
    std::optional<int> type = row.Whole("type");
    return type ? std::optional<td::WeaponType>(static_cast<td::WeaponType>(*type)) : std::nullopt;
}

// A number that names no property (a table fault) adds to nothing, as no stat reads it.
void AddAmounts(const td::PropertyAmounts& amounts, PropertyTable& property) {
    for (const auto& [kind, amount] : amounts) {
        if (PropertyTable::IsKey(kind)) {
            property[kind].value += amount;
        }
    }
}

// Level steps of a soldier's growth: (j x 5 - 1) for every star j below the current one, then
// (level - 1) in the current star.
double SoldierGrowthSteps(int star, int level) {
    // Closed form of the sum of 5j - 1 for j from 1 to star - 1, plus the levels above 1. Star 3
    // at level 12 gives 2 * 13 / 2 = 13, the same as 4 + 9, and 11 more make 24.
    return (star - 1) * (5.0 * star - 2) / 2 + (level - 1);
}

/// Spends `exp` on levels from `level` up to `cap`, where `need(level)` is the experience of one
/// level; what is left stays as the level's experience. Experience beyond the cap is lost, as
/// the server does it.
template <typename Need>
void GrowLevels(int& level, int& storedExp, double exp, int cap, Need need) {
    int levels = 0;
    double next = need(level);
    // With 250 experience at level 3, needs of 100, 120 and 140 and a cap of 10, two levels are
    // paid and 30 is left, so the result is level 5 with 30 stored. An amount equal to the need
    // buys the level.
    while (exp >= next) {
        ++levels;
        // Reaching the cap ends the loop before need is asked for the cap level. Callers handle a
        // record that stands at its cap themselves.
        if (level + levels >= cap) {
            exp = 0;
            break;
        }
        exp -= next;
        next = need(level + levels);
    }
    level += levels;
    storedExp = static_cast<int>(exp);
}

/// Applies `change` to a copy of the player's record `id` in the model's `table` and files the
/// copy back through `file`; nothing without a player or such a record.
template <typename Key, typename Record, typename Change>
void ChangeOwned(const std::map<Key, Record>& (PlayerModel::*table)() const,
                 void (PlayerModel::*file)(const Record&), Key id, Change change) {
    PlayerModel* player = GetPlayerModel();
    if (!player) {
        return;
    }
    const std::map<Key, Record>& owned = (player->*table)();
    auto found = owned.find(id);
    if (found == owned.end()) {
        return;
    }
    // The model hands its table out as const, so the change is made on a copy, and the model gets
    // it only once change has finished.
    Record record = found->second;
    change(record);
    (player->*file)(record);
}

/// The player's boosts; none without a player.
const BoostData& PlayerBoosts() {
    // Static, so that the reference returned without a player outlives the call.
    static const BoostData none;
    const PlayerModel* player = GetPlayerModel();
    return player ? player->GetBoostData() : none;
}

}  // namespace

StrongInfoManager::StrongInfoManager() {
    Init();
    // Set after Init, so that the formulas find filled tables. The pointer leads to a member and
    // is good only while this manager lives.
    td::GetFormulaLinks().strong = &m_formulaLookup;
}

std::shared_ptr<const WeaponInfo> StrongInfoManager::FormulaLookup::GetWeaponInfo(int id) const {
    std::optional<WeaponInfo> weapon = m_owner.GetWeaponInfo(id);
    return weapon ? std::make_shared<const WeaponInfo>(std::move(*weapon)) : nullptr;
}

std::shared_ptr<const GemInfo> StrongInfoManager::FormulaLookup::GetGemInfo(int id) const {
    std::optional<GemInfo> gem = m_owner.GetGemInfo(id);
    return gem ? std::make_shared<const GemInfo>(std::move(*gem)) : nullptr;
}

void StrongInfoManager::Init() {
    m_soldierStrongInfos.clear();
    m_weaponInfos.clear();
    m_gemInfos.clear();
    info::ForEachRow("Config/role.csv", [&](const info::Row& row, int id) {
        SoldierStrongInfo growth;
        growth.id = id;
        growth.quality = row.Whole("quality");
        growth.star_cost = td::ParseStarCostStr(row.Packed("star_cost"));
        growth.unlock = td::ParseRoleUnlockStr(row.Packed("unlock"));
        m_soldierStrongInfos.insert_or_assign(m_soldierStrongInfos.end(), id, std::move(growth));
    });
    info::ForEachRow("Config/weapon.csv", [&](const info::Row& row, int id) {
        WeaponInfo weapon;
        weapon.id = id;
        weapon.property = td::ParseStarPropertyStr(row.Packed("property"));
        weapon.up_rate = td::ParseStarPropertyStr(row.Packed("up_rate"));
        weapon.star_cost = td::ParseStarCostStr(row.Packed("star_cost"));
        weapon.name = row.Translated("name");
        weapon.desc = row.Translated("desc");
        weapon.quality = row.Whole("quality");
        weapon.skill = row.Whole("skill");
        weapon.icon = row.Text("icon");
        weapon.career = info::Career(row);
        weapon.type = WeaponTypeOf(row);
        m_weaponInfos.insert_or_assign(m_weaponInfos.end(), id, std::move(weapon));
    });
    info::ForEachRow("Config/gem.csv", [&](const info::Row& row, int id) {
        GemInfo gem;
        gem.id = id;
        gem.property = td::ParsePropertyAmounts(row.Packed("property"));
        gem.use_type = td::ParseIdListStr(row.Packed("use_type"));
        gem.name = row.Translated("name");
        gem.desc = row.Translated("desc");
        gem.quality = row.Whole("quality");
        gem.type = WeaponTypeOf(row);
        gem.icon = row.Text("icon");
        m_gemInfos.insert_or_assign(m_gemInfos.end(), id, std::move(gem));
    });
}

const SoldierStrongInfo* StrongInfoManager::GetSoldierStrongInfo(int id) const {
    auto it = m_soldierStrongInfos.find(id);
    return it == m_soldierStrongInfos.end() ? nullptr : &it->second;
}

std::optional<WeaponInfo> StrongInfoManager::GetWeaponInfo(int weaponId) const {
    auto it = m_weaponInfos.find(weaponId);
    return it == m_weaponInfos.end() ? std::nullopt : std::optional<WeaponInfo>(it->second);
}

std::optional<GemInfo> StrongInfoManager::GetGemInfo(int gemId) const {
    auto it = m_gemInfos.find(gemId);
    return it == m_gemInfos.end() ? std::nullopt : std::optional<GemInfo>(it->second);
}

std::optional<HeroData> StrongInfoManager::MakeHeroData(HeroData data,
                                                        const BoostData& boostData) const {
    std::optional<HeroInfo> hero = ActorInfoManager::GetInstance()->GetHeroInfo(data.hid);
    if (!hero) {
        engine::log::warn("info: hero id {} is not in Config/hero.csv", data.hid);
        return std::nullopt;
    }
    data.gems = {data.gemstone1, data.gemstone2, data.gemstone3, data.gemstone4};
    data.quality = hero->quality;
    if (data.star < 1) {
        data.star = 1;
    }
    // The table value is the starting point and ratio goes into its growth, so each entry is
    // replaced by the formula's result plus the boost for this career and property. The career is
    // read from hero here, which is why the move into data comes last.
    for (auto& [kind, entry] : hero->property) {
        entry.value =
            td::CalHeroProperty(kind, data.level, entry.value, entry.ratio) +
            boostData.GetValue(td::BoostType::Hero, td::toInt(hero->career), td::toInt(kind));
    }
    data.heroInfo = std::move(*hero);
    return data;
}

std::optional<SoldierData> StrongInfoManager::MakeSoldierData(SoldierData data,
                                                              const BoostData& boostData) const {
    std::optional<SoldierInfo> soldier =
        ActorInfoManager::GetInstance()->GetSoldierInfo(data.role_id);
    if (!soldier) {
        engine::log::warn("info: role id {} is not in Config/role_detail.csv", data.role_id);
        return std::nullopt;
    }
    const SoldierStrongInfo* growth = GetSoldierStrongInfo(data.role_id);
    data.quality = growth ? growth->quality : std::nullopt;
    // Each star above the first adds 5, so star 4 gives 15, on top of the growth by ratio below.
    soldier->property[td::Property::Dodge].value += 5 * (data.star - 1);
    soldier->property[td::Property::Crit].value += 5 * (data.star - 1);
    // Role ids carry the camp in the hundreds: 305 belongs to camp 3.
    int camp = data.role_id / 100;
    // Not rounded: the server grows soldiers the same way.
    for (auto& [kind, entry] : soldier->property) {
        entry.value += entry.ratio * SoldierGrowthSteps(data.star, data.level) +
                       boostData.GetValue(td::BoostType::Soldier, camp, td::toInt(kind));
    }
    // Opponents' soldiers get the local player's rank bonus too, as the server counts them.
    if (const PlayerModel* player = GetPlayerModel()) {
        soldier->property[td::Property::Atk].value += player->GetRankAtkIncrease();
    }
    const SkillInfoManager& skills = *SkillInfoManager::GetInstance();
    for (const std::optional<int>& skillId : soldier->skill) {
        // Only skills with a soldier row get an entry. An unset skill level reads as 1, for which
        // GetFinalSkillInfo returns the base row.
        if (skillId && skills.GetSoldierSkillInfo(*skillId)) {
            if (std::optional<SkillInfo> skill = skills.GetFinalSkillInfo(
                    *skillId, data.skill_level.value_or(1), td::ActorType::Soldier)) {
                soldier->skillInfo[*skillId] = std::move(*skill);
            }
        }
    }
    data.soldierInfo = std::move(*soldier);
    return data;
}

std::optional<WeaponData> StrongInfoManager::MakeWeaponData(WeaponData data) const {
    std::optional<WeaponInfo> weapon = GetWeaponInfo(data.weaponId);
    if (!weapon) {
        td::alertDebug(fmt::format("武器id错误，id={}", data.weaponId));
        return std::nullopt;
    }
    data.weaponInfo = std::move(*weapon);
    // SaveWeaponAttr writes by kind and removes nothing, so values that came with the record are
    // cleared first. weaponInfo must be set by then, as the new values are computed from it.
    data.property.clear();
    SaveWeaponAttr(data);
    return data;
}

std::optional<GemData> StrongInfoManager::MakeGemData(GemData data) const {
    auto gem = m_gemInfos.find(data.gemstoneId);
    if (gem == m_gemInfos.end()) {
        engine::log::warn("宝石id错误，id={}", data.gemstoneId);
        return std::nullopt;
    }
    data.quality = gem->second.quality;
    data.type = gem->second.type;
    return data;
}

void StrongInfoManager::SaveWeaponAttr(WeaponData& weaponData) const {
    const WeaponInfo& weapon = weaponData.weaponInfo;
    std::size_t star = static_cast<std::size_t>(weaponData.star);
    // Star s uses entry s - 1. A star of 0, one past the table or a negative one, which turns huge
    // in the cast, leaves property as it is.
    if (star < 1 || star > weapon.property.size()) {
        return;
    }
    const td::PropertyAmounts& base = weapon.property[star - 1];
    // up_rate may have fewer stars or kinds than property; what it lacks grows at rate 0.
    const td::PropertyAmounts* growth =
        star <= weapon.up_rate.size() ? &weapon.up_rate[star - 1] : nullptr;
    for (const auto& [kind, amount] : base) {
        double rate = 0;
        if (growth) {
            auto it = growth->find(kind);
            rate = it == growth->end() ? 0 : it->second;
        }
        weaponData.property[kind] = td::CalWeaponProperty(weaponData.level, amount, rate);
    }
}

HeroInfo StrongInfoManager::GetHeroFinalInfo(const HeroData& heroData,
                                             const std::map<int64_t, WeaponData>& weaponsData,
                                             const std::map<int64_t, SkillData>& skillLib,
                                             const std::map<int64_t, GemData>& gemsData) const {
    HeroInfo hero = heroData.heroInfo;
    const SkillInfoManager& skills = *SkillInfoManager::GetInstance();
    for (int64_t weaponUid : {heroData.attackSite, heroData.defSite}) {
        // 0 marks an empty slot; it and a uid that isn't in the map both end up as end() and are
        // passed over.
        auto weapon = weaponUid == 0 ? weaponsData.end() : weaponsData.find(weaponUid);
        if (weapon == weaponsData.end()) {
            continue;
        }
        AddAmounts(weapon->second.property, hero.property);
        std::optional<int> skill = weapon->second.weaponInfo.skill;
        if (skill && skills.GetInfo(*skill)) {
            // Both weapon skills go to the front, so the defSite skill ends before the attackSite
            // one. The active skills are put in front of them later, which gives the order active
            // 2, active 1, defSite, attackSite, then the hero's own skills and the passive ones.
            hero.skill.insert(hero.skill.begin(), *skill);
        }
    }
    for (int64_t gemUid : heroData.gems) {
        auto gem = gemsData.find(gemUid);
        if (gem == gemsData.end()) {
            continue;
        }
        auto info = m_gemInfos.find(gem->second.gemstoneId);
        if (info != m_gemInfos.end()) {
            AddAmounts(info->second.property, hero.property);
        }
    }
    // From here on skillInfo describes library skills in open slots; weapon skills get no entry of
    // their own. equip must run after this line.
    hero.skillInfo.clear();
    auto equip = [&](int64_t slotUid, bool atFront) {
        std::optional<int> skillId;
        auto record = skillLib.find(slotUid);
        if (record != skillLib.end()) {
            skillId = record->second.skill_id;
            hero.skillInfo[*skillId] = record->second.skillInfo;
        } else if (slotUid != 0) {
            skillId = static_cast<int>(slotUid);  // a slot may hold a skill id itself (previews)
        }
        if (skillId) {
            hero.skill.insert(atFront ? hero.skill.begin() : hero.skill.end(), *skillId);
        }
    };
    for (int i = 1; i <= 2; ++i) {
        // Slots are numbered from 1 for the unlock check and from 0 in the array. A skill in a
        // slot the level hasn't opened is left out.
        if (td::IsHeroSkillUnlock(heroData.level, true, i).open) {
            equip(heroData.activeSkill[i - 1], true);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        if (td::IsHeroSkillUnlock(heroData.level, false, i).open) {
            equip(heroData.passiveSkill[i - 1], false);
        }
    }
    return hero;
}

HeroInfo StrongInfoManager::GetHeroFinalInfo(const HeroData& heroData) const {
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        // With empty maps weapons and gems add nothing, and filled skill slots are read as skill
        // ids.
        return GetHeroFinalInfo(heroData, {}, {}, {});
    }
    return GetHeroFinalInfo(heroData, player->GetWeaponData(), player->GetSkillLib(),
                            player->GetGemData());
}

double StrongInfoManager::CalculateHeroPower(const HeroData& heroData) const {
    HeroInfo hero = GetHeroFinalInfo(heroData);
    auto value = [&](td::Property kind) { return hero.property[kind].value; };
    // HP 1000, Atk 100, Def 50, Speed 20 and Crit 5 with the rest 0 give 500 + 500 + 500 + 200 +
    // 80 = 1780. Each star of a library skill then adds 150, so one at star 3 makes it 2230.
    double power = 0.5 * value(td::Property::HP) + 5 * value(td::Property::Atk) +
                   10 * value(td::Property::Def) + 10 * value(td::Property::Speed) +
                   16 * (value(td::Property::Crit) + value(td::Property::Dodge) +
                         value(td::Property::SuckHp) + value(td::Property::Reflect));
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        return power;
    }
    // Every equipped library skill counts, also in slots the hero's level has not opened yet;
    // this is the server's rating, kept as it computes it.
    const std::map<int64_t, SkillData>& skillLib = player->GetSkillLib();
    auto addSkill = [&](int64_t uid) {
        auto record = skillLib.find(uid);
        if (record != skillLib.end()) {
            // Rounded down after each skill, so the first one found drops the fraction of the base
            // sum; a hero without library skills keeps it.
            power = std::floor(power + 150.0 * record->second.star);
        }
    };
    for (int64_t uid : heroData.activeSkill) {
        addSkill(uid);
    }
    for (int64_t uid : heroData.passiveSkill) {
        addSkill(uid);
    }
    return power;
}

int StrongInfoManager::CalculationTotalPower() const {
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        return 0;
    }
    UserDetail detail = player->GetUserDetail();
    double power = 100.0 * detail.camp + 30.0 * (detail.arena_level + detail.mission_level) +
                   20.0 * detail.honor;
    for (const auto& [uid, hero] : player->GetHeroData()) {
        power += CalculateHeroPower(hero);
    }
    for (const auto& [roleId, soldier] : player->GetSoldierData()) {
        // Level 12, skill level 3 and star 2 give 50 + 120 + 30 + 50 = 250. An unset skill level
        // adds nothing.
        power += 50 + 10.0 * soldier.level + 10.0 * soldier.skill_level.value_or(0) +
                 50.0 * (soldier.star - 1);
    }
    for (const auto& [skillId, level] : player->GetGuildSkillLevels()) {
        power += 20.0 * level;
    }
    // Rounded up once at the end, so fractions from several heroes add up first.
    return static_cast<int>(std::ceil(power));
}

// The key is the hero's battle value, with 0 for heroes outside the line-up; if two share one, the
// later in the map stays. The pointers lead into the player's records and must not be kept beyond
// them.
std::map<int, const HeroData*> StrongInfoManager::GetBattleHeros() const {
    std::map<int, const HeroData*> heroes;
    if (const PlayerModel* player = GetPlayerModel()) {
        for (const auto& [uid, hero] : player->GetHeroData()) {
            if (hero.battle != 0) {
                heroes[hero.battle] = &hero;
            }
        }
    }
    return heroes;
}

// Sends the ids in the order given, even when there are none, and doesn't arm the waiting dialog.
// Without a request layer the request is dropped with a warning and not kept for later.
void StrongInfoManager::SendBattleHeroRequest(const std::vector<int>& heroIds) const {
    RequestSender* sender = GetRequestSender();
    if (!sender) {
        engine::log::warn("info: no request layer for the line-up request");
        return;
    }
    engine::Value ids = engine::Value::table();
    for (int id : heroIds) {
        ids.push(id);
    }
    engine::Value sendData = engine::Value::table();
    sendData.set("heroIds", std::move(ids));
    sendData.set("type", 1);  // the campaign line-up
    sender->Send(td::RequestID::BattleHero_req, sendData, false);
}

void StrongInfoManager::UnlockSoldier(int id) const {
    if (PlayerModel* player = GetPlayerModel()) {
        SoldierData soldier;
        soldier.role_id = id;
        soldier.star = 1;
        soldier.level = 1;
        soldier.exp = 0;
        // Set outright, because UpdateSoldierSkill and the power rating count an unset level as 0.
        soldier.skill_level = 1;
        player->UpdateSoldierData(soldier);
    }
}

void StrongInfoManager::UpdateSoldierData(int id, std::optional<int> totalExp) const {
    ChangeOwned(&PlayerModel::GetSoldierData, &PlayerModel::UpdateSoldierData, id,
                [&](SoldierData& soldier) {
                    int cap = soldier.star * 10;
                    // Star 2 has the cap 20. At the cap the call means an evolution, and totalExp
                    // is ignored; below it, totalExp is added to the stored experience and spent
                    // on levels.
                    if (soldier.level == cap) {
                        soldier.star += 1;  // an evolution keeps the level
                    } else if (totalExp && *totalExp > 0) {
                        const int quality = soldier.quality.value_or(0);
                        // The sum is taken in double, so large amounts can't overflow int.
                        GrowLevels(soldier.level, soldier.exp, double(*totalExp) + soldier.exp, cap,
                                   [&](int level) {
                                       return td::CalSoldierExp(soldier.star, level, quality);
                                   });
                    }
                });
}

void StrongInfoManager::UpdateSoldierSkill(int id) const {
    ChangeOwned(
        &PlayerModel::GetSoldierData, &PlayerModel::UpdateSoldierData, id,
        [](SoldierData& soldier) { soldier.skill_level = soldier.skill_level.value_or(0) + 1; });
}

void StrongInfoManager::UpdateWeaponData(int64_t id, std::optional<double> totalExp) const {
    ChangeOwned(
        &PlayerModel::GetWeaponData, &PlayerModel::UpdateWeaponData, id, [&](WeaponData& weapon) {
            // Star 3 has the cap 15. At it the weapon turns to star 4, level 1; below it a missing
            // totalExp counts as 0, so just the stored experience is tried.
            int cap = weapon.star * 5;
            if (weapon.level == cap) {
                weapon.star += 1;  // an evolution starts the next star at level 1
                weapon.level = 1;
            } else {
                const int quality = weapon.weaponInfo.quality.value_or(0);
                GrowLevels(
                    weapon.level, weapon.exp, totalExp.value_or(0) + weapon.exp, cap,
                    [&](int level) { return td::CalWeaponExp(weapon.star, level, quality); });
            }
            // Star and level both feed the properties, so they are worked out again after either
            // branch and before the copy is filed.
            SaveWeaponAttr(weapon);
        });
}

std::vector<HeroData> StrongInfoManager::GetGuideHeros() const {
    HeroData guide;
    guide.hid = 1000;
    guide.level = 100;
    std::vector<HeroData> heroes;
    if (std::optional<HeroData> hero = MakeHeroData(guide, PlayerBoosts())) {
        // Added after MakeHeroData, which replaces heroInfo and would drop it.
        hero->heroInfo.skill.push_back(4019);
        heroes.push_back(std::move(*hero));
    }
    return heroes;
}

std::map<int, SoldierData> StrongInfoManager::GetGuideSoldiers() const {
    std::map<int, SoldierData> soldiers;
    for (int camp = 1; camp <= 6; ++camp) {
        for (int index = 1; index <= 6; ++index) {
            // Runs from 101 to 106, then 201 to 206 and so on up to 606; ids that MakeSoldierData
            // refuses are left out.
            int roleId = camp * 100 + index;
            const SoldierStrongInfo* growth = GetSoldierStrongInfo(roleId);
            int quality = growth ? growth->quality.value_or(0) : 0;
            // Kept as the game defines its training army: level quality x 5 (below the cap of
            // star x 10) and no skill level, so no skill overrides.
            SoldierData soldier;
            soldier.role_id = roleId;
            // Quality 4 gives star 4 and level 20, under the cap of 40.
            soldier.star = quality;
            soldier.level = quality * 5;
            if (std::optional<SoldierData> made = MakeSoldierData(soldier, PlayerBoosts())) {
                soldiers[roleId] = std::move(*made);
            }
        }
    }
    return soldiers;
}

// The first check that fails picks the error, so their order decides what the caller gets. A
// missing player or hero returns false with SUCCESS, so callers must test the bool and not the
// code alone.
std::pair<bool, td::ErrorCode> StrongInfoManager::IsEnableHeroStrong(int64_t id) const {
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        return {false, td::ErrorCode::SUCCESS};
    }
    auto owned = player->GetHeroData().find(id);
    if (owned == player->GetHeroData().end()) {
        return {false, td::ErrorCode::SUCCESS};
    }
    int level = owned->second.level;
    if (level >= td::MaxLevel) {
        return {false, td::ErrorCode::LEVEL_MAX};
    }
    // The base camp must be strictly above the hero: at camp level 10, a hero of level 9 may rise
    // and one of level 10 may not.
    if (player->GetBaseCampLevel() <= level) {
        return {false, td::ErrorCode::BASE_LEVEL_LOW};
    }
    if (player->GetExp() < td::CalHeroExp(level)) {
        return {false, td::ErrorCode::EXP_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}
