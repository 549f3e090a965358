#include "app/data/GuildPVPData.h"
#include "app/data/FormationString.h"

#include "app/data/ArmyFromServer.h"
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
    m_data.set("hero_item", troopList(FormationString::Read(member.hero_item())));
    m_data.set("soldier_item", troopList(FormationString::Read(member.soldier_item())));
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
    m_enemyData = MakeEnemyPVPData(*opponent);
}
