/*
 * Holds the player's guild, its members, building levels and guild battle data, filled from server
 * replies. Requests go out through the HTTP layer with a small record of what was sent; the reply
 * handlers get that record back and use it to patch the local copies, since some replies carry
 * only success or failure. A full guild reply passes through UpdateData, which replaces guild,
 * members, own entry and battle data in a fixed order. Handlers that accept a reply then dispatch
 * an event so that screens read the new state. The own entry is a copy separate from the member
 * list, so a change to one does not reach the other.
 */
#include "app/GuildDataManager.h"

#include "app/data/AccountModel.h"
#include "app/data/ClientLinks.h"
#include "app/info/GuildInfoManager.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/constants/EventNames.h"
#include "engine/platform/WallClock.h"

#include "pb/GuildBattleProto.pb.h"

#include <algorithm>
#include <set>

namespace {

// Without an account model the uid is empty, so callers need no null check of their own.
std::string selfUid() {
    AccountModel* model = GetAccountModel();
    return model != nullptr ? model->GetUId() : std::string{};
}

bool isSuccess(const google::protobuf::Message& reply) { return td::IsReplySuccess(reply); }

}  // namespace

// The setup lambda and the callbacks in it capture this, so the manager has to outlive every HTTP
// layer they are registered on. The second callback argument is the record given to Send with the
// request: a bool for GetGuild, a table for the two modify requests.
GuildDataManager::GuildDataManager() {
    ClearValue();
    TDHttpRequest::AddStandingSetup([this](TDHttpRequest& layer) {
        TDHttpRequest* http = &layer;
        using Msg = google::protobuf::Message;
        http->registerCallback(td::RequestID::GetGuild,
                               [this](const Msg& msg, const engine::Value& cb) {
                                   SendGetGuildCallback(msg, cb.asBool());
                               });
        http->registerCallback(
            td::RequestID::CreateGuild,
            [this](const Msg& msg, const engine::Value&) { CreateGuildCallback(msg); });
        http->registerCallback(
            td::RequestID::ModifyGuild,
            [this](const Msg& msg, const engine::Value& cb) { ModifyGuildCallback(msg, cb); });
        http->registerCallback(
            td::RequestID::ModifyMemberPosition,
            [this](const Msg& msg, const engine::Value& cb) { ModifyPositionCallback(msg, cb); });
        http->registerCallback(td::RequestID::GetGuildPVPInfo,
                               [this](const Msg& msg, const engine::Value&) { SetGuildPVPData(msg); });
        http->registerCallback(
            td::RequestID::GetGuildPVPDetail,
            [this](const Msg& msg, const engine::Value&) { GetPVPDetailCallback(msg); });
    });
}

void GuildDataManager::ClearValue() {
    m_guild.reset();
    m_members.clear();
    m_self.reset();
    m_rpMembers.clear();
    m_appliedGuilds.clear();
    m_rpBuildings.clear();
    // Building ids are 1-based and each starts as true, so a reset leaves the flag set for all of
    // them.
    for (int id = 1; id <= kBuildingCount; ++id) {
        m_rpBuildings[id] = true;
    }
    m_pvp.reset();
}

// The guild's level is the level of building 1, which SetGuildData fills from the guild's own
// level field. It therefore follows SetBuildLevel(1, ...) even though the stored proto keeps the
// old value.
int GuildDataManager::GetGuildLevel() const {
    const GuildBuildData* guild = GetBuildData(1);
    return guild != nullptr ? guild->level : 0;
}

// The pointer goes into the vector, so it is valid only until m_members is replaced or an entry is
// erased.
korvat::GuildMemberProto* GuildDataManager::findMember(const std::string& uid) {
    auto it = std::find_if(m_members.begin(), m_members.end(),
                           [&](const korvat::GuildMemberProto& m) { return m.uid() == uid; });
    return it == m_members.end() ? nullptr : &*it;
}

const korvat::GuildMemberProto* GuildDataManager::GetMemberData(const std::string& uid) const {
    // The cast only reuses the search: findMember changes nothing, and the result is const again
    // for the caller.
    return const_cast<GuildDataManager*>(this)->findMember(uid);
}

void GuildDataManager::RemoveMember(const std::string& uid) {
    std::erase_if(m_members, [&](const korvat::GuildMemberProto& m) { return m.uid() == uid; });
}

std::vector<korvat::GuildMemberProto> GuildDataManager::GetPendingMembers() const {
    std::vector<korvat::GuildMemberProto> pending;
    for (const korvat::GuildMemberProto& member : m_members) {
        if (member.type() == static_cast<int>(td::GuildPos::Pending)) {
            pending.push_back(member);
        }
    }
    return pending;
}

// Pending applicants live in the same list as full members and differ only by type. A rejection
// therefore erases the entry, while an acceptance only changes its type; an unknown uid changes
// nothing in either case.
void GuildDataManager::RemovePendingMember(const std::string& uid, bool isReject) {
    if (isReject) {
        RemoveMember(uid);
    } else if (korvat::GuildMemberProto* member = findMember(uid)) {
        member->set_type(static_cast<int>(td::GuildPos::Member));
    }
}

// A null guild means the player has none: guild, members and own entry are cleared, while the
// battle data and the applied guilds stay as they are.
void GuildDataManager::UpdateData(const korvat::GuildProto* guild,
                                  const std::vector<korvat::GuildMemberProto>& members) {
    if (guild == nullptr) {
        m_guild.reset();
        m_members.clear();
        m_self.reset();
        return;
    }
    // This has to come before SetSelfData: it builds a new battle data object, and the own troop
    // data must go into the new one rather than the one being dropped.
    SetGuildData(*guild);
    m_members = members;
    std::string uid = selfUid();
    for (const korvat::GuildMemberProto& member : m_members) {
        if (member.uid() == uid) {
            SetSelfData(member);
            break;
        }
    }
    // With a guild in place, the list of guilds applied to no longer matters.
    m_appliedGuilds.clear();
}

void GuildDataManager::SetGuildData(const korvat::GuildProto& guild) {
    GuildData data;
    data.proto = guild;
    // Each entry is building id, level and number, so the proto's separate field pairs can be
    // looked up by id. Later building updates change these entries and not the proto.
    data.builds = {{1, guild.level(), guild.num()},
                   {2, guild.weapon_level(), guild.weapon_num()},
                   {3, guild.armor_level(), guild.armor_num()},
                   {4, guild.skill_level(), guild.skill_num()},
                   {5, guild.hero_level(), guild.hero_num()},
                   {6, guild.science_level(), guild.science_num()}};
    m_guild = std::move(data);
    // The battle data is built anew for each guild reply, so whatever earlier battle replies had
    // filled in is gone until they are requested again.
    m_pvp.emplace(guild.id(), selfUid());
}

// Stores a copy, so later changes to the member list have to be repeated on m_self where both
// matter, as ModifyPositionCallback does.
void GuildDataManager::SetSelfData(const korvat::GuildMemberProto& member) {
    m_self = member;
    if (m_pvp) {
        m_pvp->UpdateTroopData(member);
    }
}

void GuildDataManager::RemoveRPMember(const std::string& uid) {
    std::erase(m_rpMembers, uid);
}

// Null both when there is no guild and when the id is unknown; the setters then do nothing and the
// level getters return 0.
GuildBuildData* GuildDataManager::findBuild(int id) {
    if (!m_guild) {
        return nullptr;
    }
    for (GuildBuildData& build : m_guild->builds) {
        if (build.id == id) {
            return &build;
        }
    }
    return nullptr;
}

const GuildBuildData* GuildDataManager::GetBuildData(int id) const {
    return const_cast<GuildDataManager*>(this)->findBuild(id);
}

int GuildDataManager::GetBuildingLevel(int id) const {
    const GuildBuildData* build = GetBuildData(id);
    return build != nullptr ? build->level : 0;
}

void GuildDataManager::SetBuildLevel(int id, int level) {
    if (GuildBuildData* build = findBuild(id)) {
        build->level = level;
    }
}

void GuildDataManager::SetBuildingNum(int id, int num) {
    if (GuildBuildData* build = findBuild(id)) {
        build->num = num;
    }
}

void GuildDataManager::UpdateBuilding(int id, int num, int level) {
    SetBuildingNum(id, num);
    SetBuildLevel(id, level);
}

// The number passed in is the building's new total and not an amount to add. The own entry's
// counter at index buildingId then drops by one, if that index exists.
void GuildDataManager::DonateBuild(int buildingId, int num) {
    SetBuildingNum(buildingId, num);
    if (m_self && buildingId >= 0 && buildingId < m_self->num_size()) {
        m_self->set_num(buildingId, m_self->num(buildingId) - 1);
    }
}

// The result stays fractional; rounding is left to the caller.
double GuildDataManager::CalContribution(int itemId, int count) const {
    return GuildInfoManager::GetInstance()->GetExchangeRate(itemId) * count;
}

// Works on the own entry only, so the player's row in the member list keeps its old contribution
// until the next guild reply. A negative delta spends, as LearnSkill does.
void GuildDataManager::UpdateContribution(int delta) {
    if (!m_self) {
        return;
    }
    m_self->set_contribute(m_self->contribute() + delta);
    td::dispatchEvent(td::CONTRIBUTION_CHANGED);
}

void GuildDataManager::LearnSkill(int guildSkillId) {
    AccountModel* model = GetAccountModel();
    const GuildSkillInfo* info = GuildInfoManager::GetInstance()->GetSkillInfo(guildSkillId);
    if (model == nullptr || info == nullptr || !info->need) {
        return;
    }
    // Entry level + 1 (1-based) of the cost list raises the current level by one.
    std::size_t index = static_cast<std::size_t>(model->GetGuildSkillLevel(guildSkillId));
    // The level serves as a 0-based index: with costs 10, 20, 40 and current level 2, the cost is
    // 40. Past the end of the list, or at an empty entry, the cost is 0 and the skill update still
    // runs. The level has to be read before UpdateGuildSkill below.
    int cost = index < info->need->size() ? info->need->at(index).value_or(0) : 0;
    UpdateContribution(-cost);
    model->UpdateGuildSkill(guildSkillId);
}

void GuildDataManager::SendGetGuildRequest(bool isInit) const {
    // The flag comes back as the callback's record and decides which event the reply raises.
    TDHttpRequest::getInstance()->Send({td::RequestID::GetGuild, nullptr, engine::Value(isInit)});
}

// Sends one change per request: if both arguments are set, the guild type wins and the notice is
// not sent; with neither, nothing is sent. The record's "type" tells ModifyGuildCallback which
// value to store.
void GuildDataManager::SendModifyGuildRequest(std::optional<int> guildType,
                                              std::optional<std::string> notice) const {
    auto request = std::make_shared<korvat::ModifyGuildRequest>();
    engine::Value record = engine::Value::table();
    if (guildType) {
        request->set_guild_type(*guildType);
        record.set("type", "type");
        record.set("data", *guildType);
    } else if (notice) {
        request->set_notice(*notice);
        record.set("type", "notice");
        record.set("data", *notice);
    } else {
        return;
    }
    TDHttpRequest::getInstance()->Send({td::RequestID::ModifyGuild, request, record});
}

void GuildDataManager::SendRequest(std::shared_ptr<const google::protobuf::Message> fields,
                                   td::RequestID requestId) const {
    engine::Value record = engine::Value::table();
    if (fields) {
        // A copy of the sent fields as the request record (the handlers read them back).
        const google::protobuf::Descriptor* descriptor = fields->GetDescriptor();
        const google::protobuf::Reflection* reflection = fields->GetReflection();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* field = descriptor->field(i);
            // HasField is also false for a proto field without explicit presence that holds its
            // default, so a zero or empty value of that kind is missing from the record.
            if (field->is_repeated() || !reflection->HasField(*fields, field)) {
                continue;
            }
            using CT = google::protobuf::FieldDescriptor::CppType;
            // Only 32-bit and 64-bit signed integers and strings are copied; fields of other types
            // are still sent but do not appear in the record. Keys are the proto field names, and
            // ModifyPositionCallback depends on "uid" and "type" among them.
            switch (field->cpp_type()) {
                case CT::CPPTYPE_INT32:
                    record.set(field->name(), reflection->GetInt32(*fields, field));
                    break;
                case CT::CPPTYPE_INT64:
                    record.set(field->name(), reflection->GetInt64(*fields, field));
                    break;
                case CT::CPPTYPE_STRING:
                    record.set(field->name(), reflection->GetString(*fields, field));
                    break;
                default:
                    break;
            }
        }
    }
    TDHttpRequest::getInstance()->Send({requestId, std::move(fields), record});
}

void GuildDataManager::GetPVPDetailReq() const {
    auto request = std::make_shared<korvat::GetGuildPVPDetailRequest>();
    // The team id is set only once the battle data holds a numeric battleId; otherwise the request
    // goes out without it.
    if (m_pvp && m_pvp->GetValue("battleId").isNumber()) {
        request->set_team_id(m_pvp->GetValue("battleId").asInt());
    }
    TDHttpRequest::getInstance()->Send({td::RequestID::GetGuildPVPDetail, request, {}});
}

void GuildDataManager::SendGetGuildCallback(const google::protobuf::Message& reply, bool isInit) {
    const auto* guild = dynamic_cast<const korvat::GetGuildResponse*>(&reply);
    if (guild == nullptr) {
        return;
    }
    std::vector<korvat::GuildMemberProto> members(guild->guildmemberproto().begin(),
                                                  guild->guildmemberproto().end());
    // Finds the newcomers by comparing with the list held so far, so it must run before UpdateData
    // replaces that list. Holding a and b and receiving a, b and c gives just c. A first load or a
    // reply that is not longer leaves the earlier newcomers in place.
    if (!m_members.empty() && members.size() > m_members.size()) {
        std::set<std::string> held;
        for (const korvat::GuildMemberProto& member : m_members) {
            held.insert(member.uid());
        }
        m_rpMembers.clear();
        for (const korvat::GuildMemberProto& member : members) {
            if (!held.contains(member.uid())) {
                m_rpMembers.push_back(member.uid());
            }
        }
    }
    // An empty member list is read as having no guild, whatever the guild part of the reply says.
    if (!members.empty()) {
        UpdateData(&guild->guildproto(), members);
    } else {
        UpdateData(nullptr, {});
    }
    td::dispatchEvent(isInit ? td::GUILD_LISTS_REFRESH : td::GUILD_UPDATE);
}

void GuildDataManager::CreateGuildCallback(const google::protobuf::Message& reply) {
    const auto* guild = dynamic_cast<const korvat::GetGuildResponse*>(&reply);
    // Here an empty member list leaves the present state alone, unlike in SendGetGuildCallback,
    // where it clears the guild.
    if (guild == nullptr || guild->guildmemberproto_size() == 0) {
        return;
    }
    UpdateData(&guild->guildproto(),
               {guild->guildmemberproto().begin(), guild->guildmemberproto().end()});
    td::dispatchEvent(td::GUILD_UPDATE);
}

void GuildDataManager::ModifyGuildCallback(const google::protobuf::Message& reply,
                                           const engine::Value& sent) {
    // The reply is used only for its success state; the new value comes from the record, so
    // without a table there is nothing to apply.
    if (!isSuccess(reply) || !m_guild || !sent.isTable()) {
        return;
    }
    if (sent.get("type").asString() == "notice") {
        m_guild->proto.set_notice(sent.get("data").asString());
        td::dispatchEvent(td::GUILD_NOTICE_CHANGED, sent.get("data"));
    } else {
        m_guild->proto.set_audit(static_cast<int>(sent.get("data").asInt()));
        td::dispatchEvent(td::GUILD_TYPE_CHANGED, sent.get("data"));
    }
}

void GuildDataManager::ModifyPositionCallback(const google::protobuf::Message& reply,
                                              const engine::Value& sent) {
    if (isSuccess(reply) && sent.isTable()) {
        std::string uid = sent.get("uid").asString();
        int type = static_cast<int>(sent.get("type").asInt());
        // Type 0 stands for removal from the guild; any other value is the member's new position.
        if (type == 0) {
            RemoveMember(uid);
        } else if (korvat::GuildMemberProto* member = findMember(uid)) {
            member->set_type(type);
        }
        if (type == static_cast<int>(td::GuildPos::Master)) {
            // The player handed the guild over.
            int vice = static_cast<int>(td::GuildPos::ViceMaster);
            // The own position is held twice, in the member list and in m_self, and both have to
            // change together.
            if (korvat::GuildMemberProto* self = findMember(selfUid())) {
                self->set_type(vice);
            }
            if (m_self) {
                m_self->set_type(vice);
            }
        }
    } else if (ClientLinks::Get().alertDebug) {
        ClientLinks::Get().alertDebug(g_LM().getBy("a00322"));
    }
    // Raised after a failure too, so listeners cannot take it as proof that a position changed.
    td::dispatchEvent(td::GUILD_RANK_CHANGED);
}

// The first value tells whether the local hour is 19 or later, the second how many seconds of that
// hour remain. At 19:20:30 this gives 3600 - 1200 - 30 = 2370; from 20:00 until midnight it is
// true with 0, and before 19:00 false with 0. The time comes from the account model's server time,
// or is 0 without a model.
std::pair<bool, int> GuildDataManager::IsGuildPVPStart() const {
    AccountModel* model = GetAccountModel();
    std::int64_t now = model != nullptr ? model->GetServerTime() : 0;
    engine::LocalTime local = engine::WallClock::get().toLocal(now);
    if (local.hour < 19) {
        return {false, 0};
    }
    if (local.hour == 19) {
        return {true, 3600 - local.minute * 60 - local.second};
    }
    return {true, 0};
}

void GuildDataManager::SetGuildPVPData(const google::protobuf::Message& reply) {
    const auto* info = dynamic_cast<const korvat::GetGuildPVPInfoResponse*>(&reply);
    // Both are checked because the battle data can outlast the guild: UpdateData with a null guild
    // clears only the latter.
    if (info == nullptr || !m_guild || !m_pvp) {
        return;
    }
    m_pvp->UpdatePVPData(info->guild1proto());
    for (const korvat::GuildMemberProto& member : info->guildmemberproto()) {
        m_pvp->UpdateMemberData(member);
    }
    td::dispatchEvent(td::GUILD_PVP_INFO_UPDATE);
}

void GuildDataManager::GetPVPDetailCallback(const google::protobuf::Message& reply) {
    const auto* detail = dynamic_cast<const korvat::GetGuildPVPDetailResponse*>(&reply);
    // Replies that arrive before any guild has been loaded, or after ClearValue, are dropped
    // without an event.
    if (detail == nullptr || !m_pvp) {
        return;
    }
    for (const korvat::GuildWarProto& guild : detail->guildproto()) {
        m_pvp->UpdateResData(guild);
    }
    for (const korvat::GuildBattleProto& point : detail->guildbattleproto()) {
        m_pvp->UpdateBattlePosData(point);
    }
    td::dispatchEvent(td::GUILD_PVP_UPDATE);
}
