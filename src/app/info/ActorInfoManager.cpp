/*
 * Loads the hero, monster, soldier, camp and tower tables into maps by id, and answers what the
 * player owns, can unlock or can raise by a star. Heroes, monsters and soldiers share FillUnit,
 * while camps and towers read their own columns. The table lookups return copies. The unlock and
 * star checks join these tables with the player model and the growth data of StrongInfoManager;
 * they only read, so nothing is spent or unlocked here, and without a player model they answer no.
 */
#include "app/info/ActorInfoManager.h"

#include "app/data/PlayerModel.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"

namespace {

// Fills the columns common to heroes, monsters and soldiers; false when the row is bad.
bool FillUnit(const info::Row& row, int id, UnitInfo& unit) {
    // This is the one check that rejects a row, and it comes before the unit is touched. The
    // callers then skip the whole row, so its id later looks unknown.
    std::optional<PropertyTable> property = info::MakeProperties(row);
    if (!property) {
        return false;
    }
    unit.id = id;
    unit.name = row.Translated("name");
    unit.property = std::move(*property);
    unit.skill = td::ParseIdListStr(row.Packed("skill"));
    unit.career = info::Career(row);
    unit.image = row.Text("image");
    unit.normal_sound = row.Whole("normal_sound");
    unit.scale = row.Number("scale");
    // Width and height, the first two fields of "model", read without building their list.
    std::optional<double> width, height;
    std::size_t fields = 0;
    // "30#40#5" gives width 30 and height 40; the third field is only counted. With a single
    // field, or one of the two not a number, the model stays unset instead of being half filled.
    td::ForEachPiece(row.Packed("model"), "#", [&](std::string_view field) {
        if (fields == 0) {
            width = td::ParseNumber(field);
        } else if (fields == 1) {
            height = td::ParseNumber(field);
        }
        ++fields;
    });
    if (fields >= 2 && width && height) {
        unit.model = ModelSize{*width, *height};
    }
    unit.view = row.Number("view");
    unit.move_rate = row.Number("move_rate");
    unit.atk_rate = row.Number("atk_rate");
    unit.block_rate = row.Number("block_rate");
    unit.resource = row.Number("resource");
    // Raw stats only where the cell is a plain number (text cells are value#growth).
    auto raw = [&](const char* column) {
        // A cell of 120 gives 120, while "120#8" leaves the raw stat unset, so users of these
        // fields have to handle the missing value.
        return row.IsText(column) ? std::nullopt : row.Number(column);
    };
    unit.hp = raw("hp");
    unit.attack = raw("attack");
    unit.def = raw("def");
    unit.move_speed = raw("move_speed");
    unit.attack_speed = raw("attack_speed");
    unit.crit_rate = raw("crit_rate");
    unit.dodge_rate = raw("dodge_rate");
    return true;
}

// Returns the record by value, or nothing for an unknown id. The caller's copy stays valid when
// Init later clears the tables.
template <typename Record>
std::optional<Record> Copy(const std::map<int, Record>& table, int id) {
    auto it = table.find(id);
    return it == table.end() ? std::nullopt : std::optional<Record>(it->second);
}

}  // namespace

ActorInfoManager::ActorInfoManager() {
    Init();
}

// All five maps are emptied before any row is read, so a repeated call leaves no rows behind that
// the tables no longer hold.
void ActorInfoManager::Init() {
    m_heroInfos.clear();
    m_monsterInfos.clear();
    m_soldierInfos.clear();
    m_campInfos.clear();
    m_towerInfos.clear();

    info::ForEachRow("Config/hero.csv", [&](const info::Row& row, int id) {
        HeroInfo hero;
        if (!FillUnit(row, id, hero)) {
            return;
        }
        // The last id is the normal attack; the others are the preview skills.
        if (!hero.skill.empty()) {
            // Skills 11, 12 and 13 become basic_skill 11 and 12 and skill 13. The front has to be
            // copied before it is erased, and the list must not be empty, since end() - 1 would
            // then be invalid. A single id leaves basic_skill empty.
            hero.basic_skill.assign(hero.skill.begin(), hero.skill.end() - 1);
            hero.skill.erase(hero.skill.begin(), hero.skill.end() - 1);
        }
        hero.quality = row.Whole("quality");
        hero.star_cost = td::ParseStarCostStr(row.Packed("star_cost"));
        hero.unlock = td::ParseItemList(row.Packed("unlock"));
        hero.head = row.Text("head");
        hero.rate = row.Whole("rate");
        hero.arena_resource = row.Number("arena_resource");
        hero.call_range = row.Number("call_range");
        // The end hint makes the insert cheap when ids come in rising order; any other order still
        // works, and the last row of a repeated id wins.
        m_heroInfos.insert_or_assign(m_heroInfos.end(), id, std::move(hero));
    });
    info::ForEachRow("Config/monster.csv", [&](const info::Row& row, int id) {
        MonsterInfo monster;
        if (!FillUnit(row, id, monster)) {
            return;
        }
        monster.desc = row.Translated("desc");
        // An empty cell counts as monster type 0.
        monster.monster_type = static_cast<td::MonsterType>(row.Whole("monster_type").value_or(0));
        monster.show = row.Whole("show");
        m_monsterInfos.insert_or_assign(m_monsterInfos.end(), id, std::move(monster));
    });
    info::ForEachRow("Config/role_detail.csv", [&](const info::Row& row, int id) {
        SoldierInfo soldier;
        if (!FillUnit(row, id, soldier)) {
            return;
        }
        soldier.desc = row.Translated("desc");
        soldier.ro_desc = row.Translated("ro_desc");
        soldier.profile = row.Translated("profile");
        soldier.cost = row.Number("cost");
        soldier.head = row.Text("head");
        soldier.rate = row.Whole("rate");
        soldier.arena_resource = row.Number("arena_resource");
        soldier.arena_num = row.Number("arena_num");
        soldier.res_carry = row.Number("res_carry");
        soldier.call_range = row.Number("call_range");
        m_soldierInfos.insert_or_assign(m_soldierInfos.end(), id, std::move(soldier));
    });
    info::ForEachRow("Config/camp.csv", [&](const info::Row& row, int id) {
        // As with units, a row whose properties cannot be built is dropped before a record is
        // made.
        std::optional<PropertyTable> property = info::MakeProperties(row);
        if (!property) {
            return;
        }
        CampInfo camp;
        camp.id = id;
        camp.name = row.Translated("name");
        camp.desc = row.Translated("desc");
        camp.career = info::Career(row);
        camp.property = std::move(*property);
        camp.level1_role = row.Whole("level1_role");
        camp.level2_role = row.Whole("level2_role");
        camp.level3_branch1 = row.Whole("level3_branch1");
        camp.level3_branch2 = row.Whole("level3_branch2");
        camp.level4_final1 = row.Whole("level4_final1");
        camp.level4_final2 = row.Whole("level4_final2");
        camp.level1_role_cd = row.Number("level1_role_cd");
        camp.level2_role_cd = row.Number("level2_role_cd");
        camp.level3_branch1_cd = row.Number("level3_branch1_cd");
        camp.level3_branch2_cd = row.Number("level3_branch2_cd");
        camp.level4_final1_cd = row.Number("level4_final1_cd");
        camp.level4_final2_cd = row.Number("level4_final2_cd");
        for (std::size_t i = 0; i < camp.image.size(); ++i) {
            // The array counts from 0 and the columns from 1, so image[0] comes from "image1".
            camp.image[i] = row.Text("image" + std::to_string(i + 1));
        }
        camp.buildCost = row.Number("buildCost");
        camp.buildTime = row.Number("buildTime");
        camp.levelup1 = row.Number("levelup1");
        camp.levelup2 = row.Number("levelup2");
        camp.levelup3 = row.Number("levelup3");
        for (int level = 1; level <= 4; ++level) {
            // The refund is stored under its level, 1 to 4; a level without a number is not
            // written.
            if (std::optional<double> refund =
                    row.Number("recyclingClass" + std::to_string(level))) {
                camp.recyclingClass[level] = *refund;
            }
        }
        m_campInfos.insert_or_assign(m_campInfos.end(), id, std::move(camp));
    });
    info::ForEachRow("Config/tower.csv", [&](const info::Row& row, int id) {
        std::optional<PropertyTable> property = info::MakeProperties(row);
        if (!property) {
            return;
        }
        TowerInfo tower;
        tower.id = id;
        tower.image = row.Text("image");
        tower.skill = td::ParseIdListStr(row.Packed("skill"));
        tower.property = std::move(*property);
        // Camps and towers have no text check like the one in FillUnit; the cells go straight
        // through Number.
        tower.attack_speed = row.Number("attack_speed");
        tower.def = row.Number("def");
        tower.resource = row.Number("resource");
        m_towerInfos.insert_or_assign(m_towerInfos.end(), id, std::move(tower));
    });
}

std::optional<HeroInfo> ActorInfoManager::GetHeroInfo(int id) const {
    return Copy(m_heroInfos, id);
}

// Copies the whole table on each call, so a caller with several lookups should keep the result or
// ask for single ids. The monster and soldier versions do the same.
std::map<int, HeroInfo> ActorInfoManager::GetHeroInfos() const {
    return m_heroInfos;
}

std::optional<MonsterInfo> ActorInfoManager::GetMonsterInfo(int id) const {
    return Copy(m_monsterInfos, id);
}

std::map<int, MonsterInfo> ActorInfoManager::GetMonsterInfos() const {
    return m_monsterInfos;
}

std::optional<SoldierInfo> ActorInfoManager::GetSoldierInfo(int id) const {
    return Copy(m_soldierInfos, id);
}

std::map<int, SoldierInfo> ActorInfoManager::GetSoldierInfos() const {
    return m_soldierInfos;
}

std::optional<CampInfo> ActorInfoManager::GetCampInfo(int id) const {
    return Copy(m_campInfos, id);
}

std::optional<TowerInfo> ActorInfoManager::GetTowerInfo(int id) const {
    return Copy(m_towerInfos, id);
}

// A role is unlocked when the player's soldier data has an entry for it, whatever its level or
// star.
bool ActorInfoManager::IsRoleUnlock(int roleId) const {
    const PlayerModel* player = GetPlayerModel();
    return player && player->GetSoldierData().count(roleId) > 0;
}

// A camp has no state of its own: it follows its level 1 role. An unknown camp or an empty
// level1_role cell counts as locked.
bool ActorInfoManager::IsCampUnlock(int campId) const {
    auto camp = m_campInfos.find(campId);
    return camp != m_campInfos.end() && camp->second.level1_role &&
           IsRoleUnlock(*camp->second.level1_role);
}

// Tells whether the condition for a locked role is met: the required soldier is owned at the
// required level, and every listed item is held in the required number. It does not test whether
// the role is already owned.
bool ActorInfoManager::IsRoleCanUnlock(int roleId) const {
    const PlayerModel* player = GetPlayerModel();
    const SoldierStrongInfo* growth =
        StrongInfoManager::GetInstance()->GetSoldierStrongInfo(roleId);
    // A role without a condition is never asked about (only locked roles are); say no.
    if (!player || !growth || !growth->unlock || !growth->unlock->soldierId) {
        return false;
    }
    const td::RoleUnlock& unlock = *growth->unlock;
    auto soldier = player->GetSoldierData().find(*unlock.soldierId);
    // Ownership is tested first, because the iterator must not be read at the end. A missing level
    // counts as 0, so owning the soldier is then enough.
    if (soldier == player->GetSoldierData().end() ||
        soldier->second.level < unlock.level.value_or(0)) {
        return false;
    }
    for (const td::ItemEntry& item : unlock.item) {
        // Each entry is compared on its own with the full stock, so two entries for one item are
        // not added up.
        if (player->GetItemNum(item.itemId.value_or(0)) < item.num.value_or(0)) {
            return false;
        }
    }
    return true;
}

// Returns whether the role can gain a star, with the reason if not. The order of the checks
// decides the reason: a player short of both material and level gets MATERIAL_NOT_ENOUGH. A
// missing player or an unowned role gives false together with SUCCESS, so callers must test the
// bool and not the code alone.
std::pair<bool, td::ErrorCode> ActorInfoManager::IsRoleCanEvo(int roleId) const {
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        return {false, td::ErrorCode::SUCCESS};
    }
    auto owned = player->GetSoldierData().find(roleId);
    if (owned == player->GetSoldierData().end()) {
        return {false, td::ErrorCode::SUCCESS};
    }
    const SoldierData& soldier = owned->second;
    const SoldierStrongInfo* growth =
        StrongInfoManager::GetInstance()->GetSoldierStrongInfo(roleId);
    // The list counts from 0, so a soldier with 2 stars pays star_cost[1]. A star outside the
    // list, or a role without growth data, skips the cost check and goes on to the two checks
    // below.
    if (growth && soldier.star >= 1 &&
        static_cast<std::size_t>(soldier.star) <= growth->star_cost.size()) {
        for (const td::ItemEntry& item : growth->star_cost[soldier.star - 1]) {
            if (!item.num) {
                return {false, td::ErrorCode::STAR_MAX};  // "0": the last star
            }
            int itemId = item.itemId.value_or(0);
            // Gold is kept apart from the items in the player model, so it needs its own getter.
            int held = itemId == td::ItemID_Gold ? player->GetGold() : player->GetItemNum(itemId);
            if (held < *item.num) {
                return {false, td::ErrorCode::MATERIAL_NOT_ENOUGH};
            }
        }
    }
    // The quality is the upper limit of the star; without a quality the limit is 0, which refuses
    // any soldier that has a star.
    if (soldier.star >= soldier.quality.value_or(0)) {
        return {false, td::ErrorCode::STAR_MAX};
    }
    // Each star asks for ten levels: with 3 stars, level 29 is refused and level 30 passes.
    if (soldier.level < soldier.star * 10) {
        return {false, td::ErrorCode::LEVEL_LOW};
    }
    return {true, td::ErrorCode::SUCCESS};
}

// Walks the soldier table and not the player's data, so an owned id without a table row is left
// out. The ids come in rising order, and without a player the list is empty.
std::vector<int> ActorInfoManager::GetUnlockedRoleIds() const {
    std::vector<int> ids;
    for (const auto& [id, soldier] : m_soldierInfos) {
        if (IsRoleUnlock(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Builds the list anew on each call, so it costs a pass over the whole table.
int ActorInfoManager::GetUnlockedRoleCnt() const {
    return static_cast<int>(GetUnlockedRoleIds().size());
}

// Holds locked and unlocked roles alike, in rising order of id.
std::vector<int> ActorInfoManager::GetAllRoleIds() const {
    std::vector<int> ids;
    for (const auto& [id, soldier] : m_soldierInfos) {
        ids.push_back(id);
    }
    return ids;
}

int ActorInfoManager::GetAllRoleCnt() const {
    return static_cast<int>(m_soldierInfos.size());
}
