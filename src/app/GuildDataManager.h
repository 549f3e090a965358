// The player's guild as the server describes it: the guild record with its six buildings, the
// member list and the player's own member record, the guild screen's red points, the guilds
// applied to and the current guild war. Every change is announced with a custom event.
#pragma once

#include "app/GameControl.h"
#include "app/data/GuildPVPData.h"
#include "app/net/RequestID.h"
#include "engine/base/Value.h"

#include "pb/GuildProto.pb.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}

/// One guild building.
struct GuildBuildData {
    int id = 0;
    int level = 0;
    int num = 0;
};

/// The guild record as the server sent it, with the six buildings added at storing.
struct GuildData {
    korvat::GuildProto proto;
    std::vector<GuildBuildData> builds;
};

class GuildDataManager : public GameControlSingleton<GuildDataManager, td::GameControlType::Login> {
public:
    static constexpr int kBuildingCount = 6;

    // Guild and members
    const GuildData* GetGuildData() const { return m_guild ? &*m_guild : nullptr; }
    int GetGuildLevel() const;
    const korvat::GuildMemberProto* GetSelfData() const { return m_self ? &*m_self : nullptr; }
    const std::vector<korvat::GuildMemberProto>& GetGuildMemberList() const { return m_members; }
    void SetGuildMemberList(std::vector<korvat::GuildMemberProto> list) {
        m_members = std::move(list);
    }
    const korvat::GuildMemberProto* GetMemberData(const std::string& uid) const;
    void RemoveMember(const std::string& uid);
    std::vector<korvat::GuildMemberProto> GetPendingMembers() const;
    /// A rejected applicant leaves the list; an accepted one becomes Member.
    void RemovePendingMember(const std::string& uid, bool isReject);
    /// Stores a guild (nothing: clears guild, members and own record).
    void UpdateData(const korvat::GuildProto* guild,
                    const std::vector<korvat::GuildMemberProto>& members);
    /// Stores the record with its six buildings and makes a new guild-war record.
    void SetGuildData(const korvat::GuildProto& guild);
    /// Makes a member the own record and reads its formation into the war record.
    void SetSelfData(const korvat::GuildMemberProto& member);

    // Applications and red points
    const std::vector<std::int64_t>& GetAppliedGuilds() const { return m_appliedGuilds; }
    void SetAppliedGuilds(std::int64_t guildId) { m_appliedGuilds.push_back(guildId); }
    /// The new-member list, as uids (the guild reply and AddRPMember both fill it so).
    const std::vector<std::string>& GetRPMembers() const { return m_rpMembers; }
    void AddRPMember(const std::string& uid) { m_rpMembers.push_back(uid); }
    void RemoveRPMember(const std::string& uid);
    const std::map<int, bool>& GetRPBuildings() const { return m_rpBuildings; }
    void SetBuildingRP(int buildingId, bool shown) { m_rpBuildings[buildingId] = shown; }

    // Buildings (a guild must be stored)
    const GuildBuildData* GetBuildData(int id) const;
    int GetBuildingLevel(int id) const;
    void SetBuildLevel(int id, int level);
    void SetBuildingNum(int id, int num);
    void UpdateBuilding(int id, int num, int level);
    /// The building's num becomes num and the own member's entry of it drops by one.
    void DonateBuild(int buildingId, int num);

    // Contribution
    double CalContribution(int itemId, int count) const;
    void UpdateContribution(int delta);
    /// Books a learned guild skill: its next-level cost off the contribution, level + 1.
    void LearnSkill(int guildSkillId);

    // Requests
    void SendGetGuildRequest(bool isInit) const;
    /// Sends guild_type (preferred) or notice.
    void SendModifyGuildRequest(std::optional<int> guildType,
                                std::optional<std::string> notice) const;
    /// Any guild request: the message and a copy of its fields as the request record.
    void SendRequest(std::shared_ptr<const google::protobuf::Message> fields,
                     td::RequestID requestId) const;
    void GetPVPDetailReq() const;

    // Reply handlers (registered at creation)
    void SendGetGuildCallback(const google::protobuf::Message& reply, bool isInit);
    void CreateGuildCallback(const google::protobuf::Message& reply);
    void ModifyGuildCallback(const google::protobuf::Message& reply, const engine::Value& sent);
    void ModifyPositionCallback(const google::protobuf::Message& reply, const engine::Value& sent);
    void SetGuildPVPData(const google::protobuf::Message& reply);
    void GetPVPDetailCallback(const google::protobuf::Message& reply);

    // Guild war
    GuildPVPData* GetGuildPVPData() { return m_pvp ? &*m_pvp : nullptr; }
    /// (started, seconds to the 20:00 start) by the server time in local time.
    std::pair<bool, int> IsGuildPVPStart() const;

    void ClearValue() override;

private:
    friend class GameControlSingleton<GuildDataManager, td::GameControlType::Login>;
    GuildDataManager();

    korvat::GuildMemberProto* findMember(const std::string& uid);
    GuildBuildData* findBuild(int id);

    std::optional<GuildData> m_guild;
    std::vector<korvat::GuildMemberProto> m_members;
    std::optional<korvat::GuildMemberProto> m_self;
    std::vector<std::string> m_rpMembers;  ///< uids of new members, shown with a red point
    std::vector<std::int64_t> m_appliedGuilds;
    std::map<int, bool> m_rpBuildings;
    std::optional<GuildPVPData> m_pvp;
};
