// The record of the current guild war: own and enemy guild, the eight battle points, resource
// totals, the war's members and the player's formation, read and written by key.
#pragma once

#include "app/data/PlayerRecords.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvat {
class OtherArenaProto;
class GuildWarProto;
class GuildBattleProto;
class GuildMemberProto;
}  // namespace korvat

class GuildPVPData {
public:
    static constexpr int kBattlePosCount = 8;

    /// Start values for the stored guild and the player.
    GuildPVPData(std::int64_t guildId, std::string selfId);

    const engine::Value& GetValue(std::string_view key) const { return m_data.get(key); }
    void UpdateValue(std::string_view key, engine::Value value) {
        m_data.set(key, std::move(value));
    }

    /// Both guilds of the war info: enemy guild, wins, battle id, resources and the result.
    template <typename Range>
    void UpdatePVPData(const Range& guilds) {
        int ownWins = 0;
        int enemyWins = 0;
        for (const auto& guild : guilds) {
            takeGuild(guild, ownWins, enemyWins);
        }
        settleState(ownWins, enemyWins);
    }
    /// One battle point: held (non-empty uid) or freed; then whether the player holds one.
    void UpdateBattlePosData(const korvat::GuildBattleProto& point);
    /// The player's formation from the member's hero_item and soldier_item texts.
    void UpdateTroopData(const korvat::GuildMemberProto& member);
    void UpdateResData(const korvat::GuildWarProto& guild);
    /// Stores a copy of a war member under its uid, with isSelf added.
    void UpdateMemberData(const korvat::GuildMemberProto& member);
    const engine::Value& GetMemberData(const std::string& uid) const;
    /// The enemy army of the fight ("enemyData"), built from the opponent's record: its guild
    /// boosts, skills, weapons, heroes and soldiers, and its formation (the default arena
    /// formation when it placed neither soldiers nor heroes).
    void SetEnemyPVPData(const korvat::OtherArenaProto* opponent);
    const std::optional<EnemyPVPData>& GetEnemyData() const { return m_enemyData; }

private:
    void takeGuild(const korvat::GuildWarProto& guild, int& ownWins, int& enemyWins);
    void settleState(int ownWins, int enemyWins);

    engine::Value m_data;
    std::optional<EnemyPVPData> m_enemyData;
};
