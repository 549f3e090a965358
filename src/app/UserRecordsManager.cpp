/*
 * Serves account data to other code mostly by forwarding to the UserDataManager singleton, so the
 * account record, log, sign-in counts and cities live there and changes made here are changes to
 * that model. What it holds itself is the rank data, the side-mode state and a trial record built
 * on first use. Claiming a task award runs as a round trip: the request carries the task id along,
 * and the reply handler applies the reward locally, then asks for the task list again. OnJoinGame
 * has to run once the user model holds the new account record, because it copies from it.
 */
#include "app/UserRecordsManager.h"

#include "app/ActivityDataManager.h"
#include "app/GuildDataManager.h"
#include "app/UserDataManager.h"
#include "app/data/ClientLinks.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/platform/Log.h"

#include "pb/ErrorProto.pb.h"
#include "pb/TaskProto.pb.h"
#include "pb/UserProto.pb.h"

#include <memory>

namespace {

UserDataManager* user() {
    return UserDataManager::GetInstance();
}

// Looks a VIP field up by its protobuf name and accepts it only if it is a single int32. Protobuf
// reflection aborts the program when GetInt32 or SetInt32 meets a field of another type or a
// repeated one, so both accessors below go through this filter and treat null as "no such field".
const google::protobuf::FieldDescriptor* vipField(std::string_view field) {
    const google::protobuf::FieldDescriptor* descriptor =
        korvat::VipProto::descriptor()->FindFieldByName(std::string(field));
    return descriptor != nullptr &&
                   descriptor->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32 &&
                   !descriptor->is_repeated()
               ? descriptor
               : nullptr;
}

}  // namespace

// The setup captures this and registers the award handler on the layer it is given, so this
// manager must outlive every layer that holds the handler.
UserRecordsManager::UserRecordsManager() {
    SetAccountModel(this);
    TDHttpRequest::AddStandingSetup([this](TDHttpRequest& layer) {
        layer.registerCallback(
            td::RequestID::GetTaskAward_req,
            [this](const google::protobuf::Message& msg, const engine::Value& sent) {
                TaskRewardCallback(msg, sent);
            });
    });
}

void UserRecordsManager::SendTaskRewardRequest(int taskId) const {
    auto request = std::make_shared<korvat::GetTaskAwardRequest>();
    request->set_tid(taskId);
    // Travels beside the request and comes back to TaskRewardCallback as cbData, which is where
    // the handler learns the task id. The key must stay "tid" in both places.
    engine::Value sent = engine::Value::table();
    sent.set("tid", taskId);
    TDHttpRequest::getInstance()->Send({td::RequestID::GetTaskAward_req, request, sent});
}

void UserRecordsManager::TaskRewardCallback(const google::protobuf::Message& reply,
                                            const engine::Value& cbData) {
    const auto* state = dynamic_cast<const korvat::StateResponse*>(&reply);
    // A reply of another type, a failure state or a missing table leaves everything as it was: no
    // reward, no popup, no reload.
    if (state == nullptr || state->state() != static_cast<int>(td::ResponseState::Success) ||
        !cbData.isTable()) {
        return;
    }
    int taskId = static_cast<int>(cbData.get("tid").asInt());
    // GetTaskData returns the live table by reference, so the award is applied to the model's own
    // tasks. The result carries the stamina, which is credited separately below.
    progress::TaskReward reward = progress::ReceiveTaskReward(user()->GetTaskData(), taskId);
    if (reward.stamina != 0) {
        user()->PublicGain(td::WealthType::STAMINA, reward.stamina);
    }
    std::optional<TaskInfo> info = TaskInfoManager::GetInstance()->GetTaskInfo(taskId);
    int type = info ? info->type.value_or(0) : 0;
    const std::string line = fmt::format("TaskRewardCallback tid:{},type:{}", taskId, type);
    if (ClientLinks::Get().alertDebug) {
        ClientLinks::Get().alertDebug(line);  // the developer message, which logs it too
    } else {
        engine::log::info("{}", line);
    }
    if (info && ClientLinks::Get().showItemPopup) {
        ClientLinks::Get().showItemPopup(info->awardTab);
    }
    user()->SendTaskRequest(static_cast<td::TaskType>(type));
    td::dispatchEvent(td::TASK_REWARD);
}

void UserRecordsManager::ClearValue() {
    m_ranks.Clear();
    m_sideModes = {};
    m_trial.reset();
}

void UserRecordsManager::OnJoinGame() {
    korvat::UserDetail detail = user()->GetUserDetailRecord();
    m_sideModes.SetPlunder(detail.plunder_item(), detail.plunder_time());
    // Drops counts taken from an earlier record, so the next GetTrialData reads the VIP values of
    // this login.
    m_trial.reset();
}

// The three counts are read once, on the first call after a reset. A later SetVipValue on a
// practice field does not rebuild the object. The returned reference ends with the next ClearValue
// or OnJoinGame.
TrialData& UserRecordsManager::GetTrialData() {
    if (!m_trial) {
        m_trial.emplace(GetVipValue("practice_num1"), GetVipValue("practice_num2"),
                        GetVipValue("practice_num3"));
    }
    return *m_trial;
}

// Every value is text, and each key is present even without a server or guild: the server entries
// are then empty and the guild entries keep the defaults set here.
std::map<std::string, std::string> UserRecordsManager::GetSubmitUserData() const {
    UserDataManager* model = user();
    korvat::UserDetail detail = model->GetUserDetailRecord();
    const std::optional<korvat::ServerData>& server = model->GetServerData();
    std::map<std::string, std::string> summary{
        {"ingot", std::to_string(detail.diamond())},
        {"roleCTime", std::to_string(detail.c_time())},
        {"playerId", model->GetUId()},
        {"playerLevel", std::to_string(detail.camp())},
        {"playerName", model->GetNickname().first},
        {"experience", std::to_string(detail.campexp())},
        {"coin", std::to_string(detail.gold())},
        {"serverName", server ? server->name() : ""},
        {"serverId", server ? std::to_string(server->id()) : ""},
        {"vipLevel", std::to_string(model->GetVipLevel())},
        {"power", std::to_string(model->GetTotalPower())},
        {"roleSex", "2"},
        {"professionid", "0"},
        {"profession", "无"},
        {"friendlist", "无"},
        {"partyid", "0"},
        {"factionName", "无"},
        {"partyroleid", "0"},
        {"partyrolename", "无"},
    };
    const GuildDataManager* guild = GuildDataManager::GetInstance();
    if (const GuildData* data = guild->GetGuildData()) {
        summary["partyid"] = std::to_string(data->proto.id());
        summary["factionName"] = data->proto.guild_name();
        // Being in a guild does not guarantee a member entry, so the role id keeps its default "0"
        // when the lookup by the full stored uid finds nothing.
        if (const korvat::GuildMemberProto* member = guild->GetMemberData(model->GetUId())) {
            summary["partyroleid"] = std::to_string(member->type());
        }
    }
    return summary;
}

std::int64_t UserRecordsManager::GetServerTime() const {
    return user()->GetServerTime();
}

std::string UserRecordsManager::GetUId() const {
    return user()->GetUId();
}

std::string UserRecordsManager::GetServerId() const {
    const std::optional<korvat::ServerData>& server = user()->GetServerData();
    return server ? std::to_string(server->id()) : std::string{};
}

std::string UserRecordsManager::GetNickname() const {
    return user()->GetNickname().first;
}

int UserRecordsManager::GetReputation() const {
    return user()->GetReputation();
}

int UserRecordsManager::GetBaseCampLevel() const {
    return user()->GetBaseCampLevel();
}

// Gives 0 for an unknown or non-int32 name, which a caller cannot tell from a stored 0.
int UserRecordsManager::GetVipValue(std::string_view field) const {
    const google::protobuf::FieldDescriptor* descriptor = vipField(field);
    if (descriptor == nullptr) {
        return 0;
    }
    const korvat::VipProto& vip = user()->GetVIPData();
    return vip.GetReflection()->GetInt32(vip, descriptor);
}

// Writes into the user model's live VIP record, so the model's own VIP getters see the new value
// at once. A name vipField rejects is ignored silently.
void UserRecordsManager::SetVipValue(std::string_view field, int value) {
    if (const google::protobuf::FieldDescriptor* descriptor = vipField(field)) {
        korvat::VipProto& vip = user()->GetVIPData();
        vip.GetReflection()->SetInt32(&vip, descriptor, value);
    }
}

// Uses field presence rather than the value, so a stored time of 0 is still returned, while an
// unset time or any other lottery type gives nullopt.
std::optional<std::int64_t> UserRecordsManager::GetLotteryTime(td::LotteryType type) const {
    korvat::UserDetail detail = user()->GetUserDetailRecord();
    if (type == td::LotteryType::DiamondOne && detail.has_diamond_time()) {
        return detail.diamond_time();
    }
    if (type == td::LotteryType::GoldOne && detail.has_gold_time()) {
        return detail.gold_time();
    }
    return std::nullopt;
}

std::vector<int> UserRecordsManager::GetMoneyType() const {
    return user()->GetMoneyTypes();
}

// Appends without checking for the id, so buying the same charge twice lists it twice.
void UserRecordsManager::AddMoneyType(int chargeId) {
    user()->UpdateFirstCharge(chargeId);
}

// Empty until the user model has its own arena data.
std::optional<int> UserRecordsManager::GetArenaMaxRank() const {
    const auto& self = user()->GetPVPData().selfData;
    return self ? std::optional(self->max_rank) : std::nullopt;
}

bool UserRecordsManager::HasCity(int missionId) const {
    return user()->GetAllCitiesData().contains(missionId);
}

std::int64_t UserRecordsManager::GetOnlineAwardTime() {
    return user()->GetOnlineAwardTime();
}

void UserRecordsManager::PublicGain(td::WealthType type, double amount) {
    // The cast drops the fraction towards zero, so 12.9 credits 12. It also selects the
    // plain-number form of WealthAmount, so an item gain, which needs an id, cannot be made
    // through this method.
    user()->PublicGain(type, static_cast<int>(amount));
}

void UserRecordsManager::UpdateTotalCharge(double amount) {
    user()->UpdateTotalCharge(static_cast<int>(amount));
}

double UserRecordsManager::GetUserLog(int id, std::int64_t from, std::int64_t to) const {
    return user()->GetUserLog(id, from, to);
}

void UserRecordsManager::UpdateUserLog(double sum, int id) {
    // This two-argument form adds to the existing windows of the id that contain the current
    // server time. With no such window the sum is not recorded.
    user()->UpdateUserLog(static_cast<int>(sum), id);
}

int UserRecordsManager::GetSignInDay(bool bMonth) const {
    return user()->GetSignInDay(bMonth);
}

std::int64_t UserRecordsManager::GetSignInTime(bool bMonth) const {
    return user()->GetSignInTime(bMonth);
}

void UserRecordsManager::SendGetUserLogRequest(int itemId, int type,
                                               std::optional<std::int64_t> from,
                                               std::optional<std::int64_t> to) {
    // A charge or consume activity without a window asks for the log of window 0 .. 0.
    user()->SendGetUserLogRequest(itemId, type, from.value_or(0), to.value_or(0),
                                  [] { ActivityDataManager::GetInstance()->GetUserLogs(); });
}

int UserRecordsManager::GetGuildSkillLevel(int guildSkillId) const {
    return user()->GetGuildSkillLevel(guildSkillId);
}

void UserRecordsManager::UpdateGuildSkill(int guildSkillId) {
    user()->UpdateGuildSkill(guildSkillId);
}
