#include "app/data/GuildPVPData.h"

#include "app/config/pvp_config.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/constants/ServerEnums.h"

#include "pb/ArenaProto.pb.h"
#include "pb/GuildBattleProto.pb.h"
#include "pb/GuildProto.pb.h"

namespace {

// A formation as the record's list of {id, x, y}.
engine::Value troopList(const std::vector<FormationItem>& units) {
    engine::Value list = engine::Value::table();
    for (const FormationItem& unit : units) {
        engine::Value entry = engine::Value::table();
        entry.set("id", unit.id);
        entry.set("x", unit.x);
        entry.set("y", unit.y);
        list.push(std::move(entry));
    }
    return list;
}

HeroData heroOf(const korvat::HeroProto& proto) {
    HeroData data;
    data.id = proto.id();
    data.hid = proto.hid();
    data.level = proto.has_level() ? proto.level() : 1;
    data.exp = proto.exp();
    data.star = proto.has_star() ? proto.star() : 1;
    data.attackSite = proto.attacksite();
    data.defSite = proto.defsite();
    for (int i = 0; i < proto.activeskill_size() && i < 2; ++i) {
        data.activeSkill[static_cast<std::size_t>(i)] = proto.activeskill(i);
    }
    for (int i = 0; i < proto.passiveskill_size() && i < 3; ++i) {
        data.passiveSkill[static_cast<std::size_t>(i)] = proto.passiveskill(i);
    }
    data.gems = {proto.gemstone1(), proto.gemstone2(), proto.gemstone3(), proto.gemstone4()};
    return data;
}

}  // namespace

GuildPVPData::GuildPVPData(std::int64_t guildId, std::string selfId)
    : m_data(engine::Value::table()) {
    m_data.set("guildId", guildId);
    m_data.set("selfId", std::move(selfId));
    m_data.set("battleState", static_cast<int>(td::GuildPVPState::NotOver));
    m_data.set("enemyGuild", engine::Value::table());
    m_data.set("battlePos", engine::Value::table());
    m_data.set("isIn", false);
    m_data.set("totalRes", 0);
    m_data.set("totalEnemyRes", 0);
    m_data.set("members", engine::Value::table());
    m_data.set("hero_item", engine::Value::table());
    m_data.set("soldier_item", engine::Value::table());
}

void GuildPVPData::takeGuild(const korvat::GuildWarProto& guild, int& ownWins, int& enemyWins) {
    if (guild.guild_id() != m_data.get("guildId").asInt()) {
        engine::Value enemy = engine::Value::table();
        enemy.set("name", guild.name());
        enemy.set("head", guild.image_id());
        m_data.set("enemyGuild", std::move(enemy));
        enemyWins = guild.win();
    } else {
        ownWins = guild.win();
    }
    m_data.set("battleId", guild.team_id());
    UpdateResData(guild);
}

void GuildPVPData::settleState(int ownWins, int enemyWins) {
    if (ownWins > enemyWins) {
        m_data.set("battleState", static_cast<int>(td::GuildPVPState::Win));
    } else if (ownWins < enemyWins) {
        m_data.set("battleState", static_cast<int>(td::GuildPVPState::Lose));
    }
}

void GuildPVPData::UpdateResData(const korvat::GuildWarProto& guild) {
    bool own = guild.guild_id() == m_data.get("guildId").asInt();
    m_data.set(own ? "totalRes" : "totalEnemyRes", guild.guild_num());
}

void GuildPVPData::UpdateBattlePosData(const korvat::GuildBattleProto& point) {
    engine::Value& points = m_data.at("battlePos");
    if (point.uid().empty()) {
        points.set(point.index(), engine::Value());
    } else {
        engine::Value pos = engine::Value::table();
        pos.set("isSelf", point.guild_id() == m_data.get("guildId").asInt());
        pos.set("id", point.uid());
        pos.set("name", point.uname());
        pos.set("head", point.image_id());
        pos.set("power", point.max_attack());
        pos.set("win", point.win_num());
        pos.set("atkedTime", point.battle_time());
        pos.set("startTime", point.c_time());
        pos.set("attack_uid", point.attack_uid());
        points.set(point.index(), std::move(pos));
    }
    bool isIn = false;
    const std::string& self = m_data.get("selfId").asString();
    for (const auto& [index, pos] : points.entries()) {
        if (pos.get("id").asString() == self) {
            isIn = true;
        }
    }
    m_data.set("isIn", isIn);
}

void GuildPVPData::UpdateTroopData(const korvat::GuildMemberProto& member) {
    m_data.set("hero_item", troopList(ParseFormation(member.hero_item())));
    m_data.set("soldier_item", troopList(ParseFormation(member.soldier_item())));
}

void GuildPVPData::UpdateMemberData(const korvat::GuildMemberProto& member) {
    engine::Value entry = engine::Value::table();
    entry.set("uid", member.uid());
    entry.set("guild_id", member.guild_id());
    entry.set("type", member.type());
    entry.set("contribute", member.contribute());
    entry.set("isSelf", member.guild_id() == m_data.get("guildId").asInt());
    m_data.at("members").set(member.uid(), std::move(entry));
}

const engine::Value& GuildPVPData::GetMemberData(const std::string& uid) const {
    return m_data.get("members").get(uid);
}

void GuildPVPData::SetEnemyPVPData(const korvat::OtherArenaProto* opponent) {
    if (opponent == nullptr) {
        return;
    }
    EnemyPVPData enemy;
    enemy.reputation = opponent->reputation();
    std::map<int, GuildSkillLevel> guildSkills;
    for (const korvat::GuildSkillProto& skill : opponent->guildskill()) {
        guildSkills[skill.id()] = {skill.id(), skill.level()};
    }
    enemy.boostData = BoostData(guildSkills);
    for (const korvat::SkillProto& skill : opponent->skillproto()) {
        if (auto made =
                SkillInfoManager::GetInstance()->MakeSkillData(skill, true, &enemy.boostData)) {
            enemy.skills[skill.id()] = std::move(*made);
        }
    }
    const StrongInfoManager* strong = StrongInfoManager::GetInstance();
    for (const korvat::WeaponProto& proto : opponent->weapons()) {
        WeaponData weapon;
        weapon.id = proto.id();
        weapon.weaponId = proto.weaponid();
        weapon.level = proto.has_level() ? proto.level() : 1;
        weapon.exp = proto.exp();
        weapon.star = proto.has_star() ? proto.star() : 1;
        weapon.hero_id = proto.hero_id();
        if (auto made = strong->MakeWeaponData(weapon)) {
            enemy.weapons[proto.id()] = std::move(*made);
        }
    }
    for (const korvat::HeroProto& proto : opponent->heros()) {
        if (auto made = strong->MakeHeroData(heroOf(proto), enemy.boostData)) {
            enemy.heros[proto.hid()] = std::move(*made);
        }
        enemy.hero_item.push_back({proto.hid(), proto.x(), proto.y()});
    }
    for (const korvat::RoleProto& proto : opponent->arenaroleproto()) {
        SoldierData soldier;
        soldier.role_id = proto.role_id();
        soldier.level = proto.has_level() ? proto.level() : 1;
        soldier.exp = proto.exp();
        soldier.star = proto.has_star() ? proto.star() : 1;
        if (proto.has_skill_level()) {
            soldier.skill_level = proto.skill_level();
        }
        if (auto made = strong->MakeSoldierData(soldier, enemy.boostData)) {
            enemy.soldiers[proto.role_id()] = std::move(*made);
        }
    }
    std::string_view soldiers = opponent->soldier_item();
    if (soldiers.empty() && opponent->heros_size() == 0) {
        soldiers = config::pvp_config;
    }
    enemy.soldier_item = ParseFormation(soldiers);
    m_enemyData = std::move(enemy);
}
