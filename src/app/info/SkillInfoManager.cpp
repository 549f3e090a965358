/*
 * Loads skill tables into maps and builds skill records by laying overrides on copies of the base
 * rows. Init, run by the constructor, fills the maps, and the lookups then read them unchanged.
 * MakeSkillData and GetFinalSkillInfo take a copy through GetInfo and pass it to ApplyAt, which
 * finds the group filed for a star or level and replaces the named fields, so the shared rows stay
 * as loaded. The list methods walk the player's library or the hero-skill map and filter by kind
 * through TypeOf and CheckSkillType.
 */
#include "app/info/SkillInfoManager.h"

#include "app/data/BoostData.h"
#include "app/data/PlayerModel.h"
#include "app/utils/NumberText.h"
#include "engine/platform/Log.h"

#include <set>

namespace {

// Files the group at position i under firstIndex + i, so that lookups can use the star or level
// itself: with firstIndex 2, three groups get the keys 2, 3 and 4. The groups are moved out of the
// caller's vector.
SkillOverrides FileOverrides(std::vector<td::SkillOverride>&& groups, int firstIndex) {
    SkillOverrides filed;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        filed[firstIndex + static_cast<int>(i)] = std::move(groups[i]);
    }
    return filed;
}

// Replaces the fields that the override keys name by their values.
void ApplyOverrides(const td::SkillOverride& overrides, SkillInfo& skill) {
    for (const auto& [key, value] : overrides) {
        // Each key replaces a whole field, so a list such as buff_id is swapped and not extended.
        // Key 2 with the text "8" makes cd 8, whatever the base row held.
        switch (key) {
            case 1:
                skill.damage_ratio = td::ParseNumber(value);
                break;
            case 2:
                skill.cd = td::ParseNumber(value);
                break;
            case 3:
                skill.get_buff_id = td::ParseIdListStr(value);
                break;
            case 4:
                skill.buff_id = td::ParseBuffGroupStr(value);
                break;
            case 5:
                skill.basic_damage = td::ParseNumber(value);
                break;
            case 6:
                skill.custom_data = value;
                break;
            default:
                break;  // other keys are not overrides
        }
    }
}

// An index without a group has nothing to apply (the tables give one per reachable level).
void ApplyAt(const SkillOverrides& filed, int index, SkillInfo& skill) {
    auto it = filed.find(index);
    if (it != filed.end()) {
        ApplyOverrides(it->second, skill);
    }
}

}  // namespace

SkillInfoManager::SkillInfoManager() {
    Init();
}

void SkillInfoManager::Init() {
    // Clearing first lets Init run again without keeping rows that have left the tables. It also
    // ends the life of the records that the pointer lookups have handed out.
    m_infos.clear();
    m_soldierSkillInfos.clear();
    m_heroSkillInfos.clear();
    m_itemSkillInfos.clear();
    info::ForEachRow("Config/skill.csv", [&](const info::Row& row, int id) {
        SkillInfo skill;
        skill.id = id;
        skill.name = row.Translated("name");
        skill.desc = row.Translated("desc");
        skill.type = static_cast<td::SkillType>(row.Whole("type").value_or(0));
        skill.cd = row.Number("cd");
        skill.damage_ratio = row.Number("damage_ratio");
        skill.basic_damage = row.Number("basic_damage");
        skill.atk_distance = row.Number("atk_distance");
        skill.range_long = row.Number("range_long");
        skill.range_high = row.Number("range_high");
        skill.atk_effect = row.Whole("atk_effect");
        skill.track_effect = row.Whole("track_effect");
        skill.hurt_effect = row.Whole("hurt_effect");
        skill.skill_name = row.Text("skill_name");
        skill.word = row.Text("word");
        skill.icon = row.Text("icon");
        skill.sounds = td::ParseIdListStr(row.Packed("sounds"));
        skill.get_buff_id = td::ParseIdListStr(row.Packed("get_buff_id"));
        skill.buff_id = td::ParseBuffGroupStr(row.Packed("buff_id"));
        skill.custom_data = row.Text("custom_data");
        // The hint makes appending cheap while ids ascend; rows in another order still land
        // correctly, and a repeated id replaces the earlier row.
        m_infos.insert_or_assign(m_infos.end(), id, std::move(skill));
    });
    info::ForEachRow("Config/skill_soldier.csv", [&](const info::Row& row, int id) {
        SoldierSkillInfo skill;
        skill.id = id;
        skill.property = FileOverrides(td::ParseSkillLevelPropertyStr(row.Packed("property")), 1);
        skill.variable = td::ParseSkillVariableStr(row.Packed("variable"));
        m_soldierSkillInfos.insert_or_assign(m_soldierSkillInfos.end(), id, std::move(skill));
    });
    info::ForEachRow("Config/skill_hero.csv", [&](const info::Row& row, int id) {
        HeroSkillInfo skill;
        skill.id = id;
        skill.quality = row.Whole("quality");
        skill.type = row.Whole("type");
        skill.itemId = row.Whole("itemId");
        // One book and its count per star rise.
        for (const std::vector<td::ItemEntry>& group :
             td::ParseStarCostStr(row.Packed("star_cost"))) {
            // An empty group still gets an entry, so that star_cost[s - 1] stays the step from
            // star s to s + 1. Dropping it would shift the later steps down by one star.
            skill.star_cost.push_back(group.empty() ? td::ItemEntry{} : group.front());
        }
        // The first hero group belongs to star 2.
        skill.property = FileOverrides(td::ParseSkillLevelPropertyStr(row.Packed("property")), 2);
        skill.variable = td::ParseSkillVariableStr(row.Packed("variable"));
        if (skill.itemId) {
            // This must come before skill is moved into the map below. If two skills name the same
            // book, the later row wins.
            m_itemSkillInfos[*skill.itemId] = ItemSkillInfo{id, skill.type};
        }
        m_heroSkillInfos.insert_or_assign(m_heroSkillInfos.end(), id, std::move(skill));
    });
}

std::optional<SkillInfo> SkillInfoManager::GetInfo(int id) const {
    auto it = m_infos.find(id);
    return it == m_infos.end() ? std::nullopt : std::optional<SkillInfo>(it->second);
}

const SoldierSkillInfo* SkillInfoManager::GetSoldierSkillInfo(int id) const {
    auto it = m_soldierSkillInfos.find(id);
    return it == m_soldierSkillInfos.end() ? nullptr : &it->second;
}

const HeroSkillInfo* SkillInfoManager::GetHeroSkillInfo(int id) const {
    auto it = m_heroSkillInfos.find(id);
    return it == m_heroSkillInfos.end() ? nullptr : &it->second;
}

const ItemSkillInfo* SkillInfoManager::GetItemSkillInfo(int itemId) const {
    auto it = m_itemSkillInfos.find(itemId);
    return it == m_itemSkillInfos.end() ? nullptr : &it->second;
}

std::optional<SkillData> SkillInfoManager::MakeSkillData(const korvat::SkillProto& skillProto,
                                                         bool bNotSelf,
                                                         const BoostData* boostData) const {
    const HeroSkillInfo* heroSkill = GetHeroSkillInfo(skillProto.skill_id());
    std::optional<SkillInfo> skill = GetInfo(skillProto.skill_id());
    if (!heroSkill || !skill) {
        engine::log::warn("技能id不存在:{}", skillProto.skill_id());
        return std::nullopt;
    }
    SkillData data;
    data.id = skillProto.id();
    data.skill_id = skillProto.skill_id();
    data.star = skillProto.star();
    data.quality = heroSkill->quality;
    data.state = 1;
    int quality = heroSkill->quality.value_or(0);
    const std::vector<td::ItemEntry>& cost = heroSkill->star_cost;
    // Below the top star, star s looks at cost[s - 1]. With quality 4 and star 2 that is the
    // second step, from star 2 to 3. Star 0 fits neither branch while quality is above 0, so state
    // stays 1 and no book is named.
    if (data.star != 0 && data.star < quality) {
        // A negative star becomes a huge number in the cast and fails this test, as does a star
        // past the end of the costs.
        if (static_cast<std::size_t>(data.star) <= cost.size()) {
            const td::ItemEntry& step = cost[data.star - 1];
            data.itemNeed = step.itemId;
            data.curNeed = 0;
            if (!bNotSelf) {
                for (const td::ItemEntry& put : td::ParseItemList(skillProto.items(), ",")) {
                    // Both values must be set before the comparison, or an entry without an id
                    // would equal a step without one.
                    if (put.itemId && put.num && put.itemId == data.itemNeed) {
                        data.curNeed = *put.num;  // the last such pair counts
                    }
                }
            }
            // curNeed was set to 0 above, so it holds a value here. If the step asks for 5 books,
            // a count of 5 is enough for state 2.
            if (step.num && *data.curNeed >= *step.num) {
                data.state = 2;
            }
        }
    } else if (data.star >= quality) {
        // At the top star the last step shows as complete. A skill of quality 1 has no step at
        // all (its cost group "quality - 1" would be group 0): itemNeed and curNeed stay unset.
        data.star = quality;
        if (quality >= 2 && static_cast<std::size_t>(quality - 1) <= cost.size()) {
            const td::ItemEntry& last = cost[quality - 2];
            data.itemNeed = last.itemId;
            data.curNeed = last.num;
        }
    }
    // The star was capped above, so star 6 of a quality 4 skill takes the overrides of star 4.
    // Star 1 is the base row.
    if (data.star > 1) {
        ApplyAt(heroSkill->property, data.star, *skill);
    }
    // The boost is a percentage off cd, so 20 with a boost of 15 gives 20 * 85 / 100 = 17. It has
    // to follow the overrides, because key 2 replaces cd and would wipe out the reduction.
    if (boostData && skill->cd) {
        double boost = boostData->GetValue(td::BoostType::Skill, data.skill_id);
        skill->cd = *skill->cd * (100 - boost) / 100;
    }
    data.skillInfo = std::move(*skill);
    return data;
}

std::optional<SkillInfo> SkillInfoManager::GetFinalSkillInfo(int skillId, int skillLevel,
                                                             td::ActorType actorType) const {
    std::optional<SkillInfo> skill = GetInfo(skillId);
    // Level 1 is the base row, so a group filed under 1 isn't read here. An unknown skill returns
    // here too, before the copy is dereferenced.
    if (!skill || skillLevel <= 1) {
        return skill;
    }
    if (actorType == td::ActorType::Hero) {
        if (const HeroSkillInfo* hero = GetHeroSkillInfo(skillId)) {
            ApplyAt(hero->property, skillLevel, *skill);
        }
    } else if (actorType == td::ActorType::Soldier) {
        if (const SoldierSkillInfo* soldier = GetSoldierSkillInfo(skillId)) {
            ApplyAt(soldier->property, skillLevel, *skill);
        }
    }
    return skill;
}

// A type outside the four named below fits neither kind and passes only when no kind is asked for.
bool SkillInfoManager::CheckSkillType(std::optional<bool> bActive, td::SkillType type) {
    if (!bActive) {
        return true;
    }
    if (*bActive) {
        return type == td::SkillType::RandomMagic || type == td::SkillType::FixedMagic;
    }
    return type == td::SkillType::BuffPassive || type == td::SkillType::Passive;
}

std::optional<td::SkillType> SkillInfoManager::TypeOf(int skillId) const {
    auto it = m_infos.find(skillId);
    return it == m_infos.end() ? std::nullopt : std::optional<td::SkillType>(it->second.type);
}

std::vector<SkillData> SkillInfoManager::GetLearnSkills(std::optional<bool> bActive) const {
    std::vector<SkillData> skills;
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        return skills;
    }
    for (const auto& [uid, skill] : player->GetSkillLib()) {
        std::optional<td::SkillType> type = TypeOf(skill.skill_id);
        // A library skill without a base row has no type and is left out even when both kinds are
        // wanted.
        if (type && CheckSkillType(bActive, *type)) {
            skills.push_back(skill);
        }
    }
    return skills;
}

std::vector<SkillData> SkillInfoManager::GetIdleHeroSkill(std::optional<bool> bActive) const {
    std::vector<SkillData> skills;
    const PlayerModel* player = GetPlayerModel();
    if (!player) {
        return skills;
    }
    // Holds library record ids, not skill ids, so a second copy of an equipped skill still counts
    // as idle. Slots of a kind that wasn't asked for are not gathered.
    std::set<int64_t> equipped;
    for (const auto& [uid, hero] : player->GetHeroData()) {
        if (!bActive || *bActive) {
            equipped.insert(hero.activeSkill.begin(), hero.activeSkill.end());
        }
        if (!bActive || !*bActive) {
            equipped.insert(hero.passiveSkill.begin(), hero.passiveSkill.end());
        }
    }
    for (const SkillData& skill : GetLearnSkills(bActive)) {
        if (!equipped.count(skill.id)) {
            skills.push_back(skill);
        }
    }
    return skills;
}

std::vector<int> SkillInfoManager::GetNotLearnSkills(std::optional<bool> bActive) const {
    // Skill ids are compared here, as one record of a skill makes it learned. Without a player the
    // set stays empty, and each hero skill of the kind that has a base row is returned, in
    // ascending id order.
    std::set<int> learned;
    if (const PlayerModel* player = GetPlayerModel()) {
        for (const auto& [uid, skill] : player->GetSkillLib()) {
            learned.insert(skill.skill_id);
        }
    }
    std::vector<int> ids;
    for (const auto& [id, heroSkill] : m_heroSkillInfos) {
        std::optional<td::SkillType> type = TypeOf(id);
        if (type && CheckSkillType(bActive, *type) && !learned.count(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}
