// The player model's conversation with the game server: the join-game request, the thirteen
// loads of a login, and the handlers of their replies and of the server's pushed updates.
#include "app/ActivityDataManager.h"
#include "app/GuildDataManager.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/data/ArmyFromServer.h"
#include "app/data/ClientLinks.h"
#include "app/data/ProgressRecords.h"
#include "app/info/AchievementInfo.h"
#include "app/info/ActivityInfoManager.h"
#include "app/info/InfoLinks.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/TaskInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/KeptResults.h"
#include "app/net/NetLinks.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/PlatformUtils.h"
#include "engine/platform/Log.h"

#include "pb/AchievementProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/MailProto.pb.h"
#include "pb/TaskProto.pb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <utility>

namespace {

// Sends a request without a data record. A handler that reads its record, such as
// AddFriendCallback, needs its request sent with a full MsgRecord instead.
void send(td::RequestID id, std::shared_ptr<const google::protobuf::Message> body = nullptr) {
    TDHttpRequest::getInstance()->Send(MsgRecord{id, std::move(body), {}});
}

/// Registers a handler that reads its reply as the generated class `Reply`.
template <typename Reply>
void listen(TDHttpRequest& layer, UserDataManager* model, td::RequestID id,
            void (UserDataManager::*handler)(const Reply&)) {
    // The callback holds the bare model pointer, so the model has to outlive the layer's
    // callbacks. The dynamic_cast guards against an id whose configured message class differs from
    // the handler's: such a reply is logged and dropped.
    layer.registerCallback(
        id, [model, handler, id](const google::protobuf::Message& msg, const engine::Value&) {
            if (const auto* reply = dynamic_cast<const Reply*>(&msg)) {
                (model->*handler)(*reply);
            } else {
                engine::log::warn("reply {} is not a {}", td::toInt(id),
                                  Reply::descriptor()->name());
            }
        });
}

/// Registers a handler that also receives the record sent with the request.
template <typename Reply>
void listenWithData(TDHttpRequest& layer, UserDataManager* model, td::RequestID id,
                    void (UserDataManager::*handler)(const Reply&, const engine::Value&)) {
    // The second argument is the record that went out in the request's MsgRecord. It carries what
    // the reply does not repeat, such as which friend was asked.
    layer.registerCallback(
        id, [model, handler, id](const google::protobuf::Message& msg, const engine::Value& data) {
            if (const auto* reply = dynamic_cast<const Reply*>(&msg)) {
                (model->*handler)(*reply, data);
            } else {
                engine::log::warn("reply {} is not a {}", td::toInt(id),
                                  Reply::descriptor()->name());
            }
        });
}

// Empty parts are dropped, so "a,,b," gives "a" and "b", and an empty text gives an empty list.
// Spaces are not trimmed.
std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Accepts a text only if all of it is one int: "12" gives 12, while "12x", " 12", "+12", an empty
// text and a number too large for int give nullopt.
std::optional<int> readInt(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character without an error, so for "12x" only the end
    // check reveals the rest.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void UserDataManager::AddListeners() {
    // Wrapped as a standing setup, the overload below gets its layer as an argument, so the same
    // listeners can be put on whichever layer the setup is run for.
    TDHttpRequest::AddStandingSetup([this](TDHttpRequest& layer) { AddListeners(layer); });
}

void UserDataManager::AddListeners(TDHttpRequest& layer) {
    // A function rather than a fixed id, because JoinGameResponse may replace the session id later
    // and requests must then carry the new one.
    layer.SetSessionSource([this] { return GetSessionId(); });
    listen(layer, this, td::RequestID::JoinGame, &UserDataManager::JoinGameResponse);
    listen(layer, this, td::RequestID::UpdateUser_req, &UserDataManager::UpdateUserDetailCallback);
    listen(layer, this, td::RequestID::GetPack, &UserDataManager::GetPackCallback);
    listen(layer, this, td::RequestID::UpdateItems, &UserDataManager::ItemCallback);
    listen(layer, this, td::RequestID::GetWeapons_req, &UserDataManager::GetWeaponCallback);
    listen(layer, this, td::RequestID::GetGems, &UserDataManager::GetGemCallback);
    listen(layer, this, td::RequestID::GetSkillLib, &UserDataManager::GetSkillsCallback);
    listen(layer, this, td::RequestID::GetHeros_req, &UserDataManager::GetHerosCallback);
    listen(layer, this, td::RequestID::GetSoldiers, &UserDataManager::GetSoldiersCallback);
    listen(layer, this, td::RequestID::TaskRequest, &UserDataManager::TaskResponseCallback);
    listen(layer, this, td::RequestID::Achieventment, &UserDataManager::AchieveResponseCallback);
    listen(layer, this, td::RequestID::GetFriends_req, &UserDataManager::FriendResponseCallback);
    listen(layer, this, td::RequestID::RecommendFriends, &UserDataManager::RecommendFriendCallback);
    listen(layer, this, td::RequestID::ServerInfo, &UserDataManager::FinishAchieveResponse);
    listen(layer, this, td::RequestID::GetCards, &UserDataManager::GetCards);
    listen(layer, this, td::RequestID::GetMails_req, &UserDataManager::GetMailsRequestCallback);
    // Registered with data because a StateResponse tells only success or failure; the friend's id
    // comes from the record.
    listenWithData(layer, this, td::RequestID::AddFriend_req, &UserDataManager::AddFriendCallback);
    listen(layer, this, td::RequestID::GetPVPData_req, &UserDataManager::GetPVPDataCallback);
    listenWithData(layer, this, td::RequestID::NewSignIn, &UserDataManager::NewSignInResponse);
    listenWithData(layer, this, td::RequestID::GetUserLog, &UserDataManager::GetUserLogResponse);
}

// ---- requests -------------------------------------------------------------------------------

void UserDataManager::SendJoinGameRequest() {
    auto request = std::make_shared<korvat::JoinGameRequest>();
    // On a platform login this can still be the ORI_SESSION placeholder; the reply then brings the
    // real session. A missing platform is sent as an empty text.
    request->set_session_id(GetSessionId());
    request->set_account_id(m_uuid);
    request->set_platform(pu().GetPlatform().value_or(""));
    send(td::RequestID::JoinGame, request);
}

// Makes thirteen load calls, or fourteen with the guild. No call waits for an earlier reply; each
// reply is taken by its own listener.
void UserDataManager::SendInitialLoads(bool withGuild) {
    SendPackRequest();
    SendGetSkillsRequest();
    SendGetWeaponRequest();
    SendGetGemRequest();
    SendSoldierRequest();
    SendGetHeroRequest();
    SendFriendRequest(td::FriendType::Mine);
    SendTaskRequest(td::TaskType::All);
    SendAchieveRequest();
    SendPokedexRequest();
    SendGetPVPDataRequest();
    if (withGuild) {
        GuildDataManager::GetInstance()->SendGetGuildRequest(true);
    }
    SendGetActivityListRequest();
    MissionInfoManager::GetInstance()->SendGetCityRequest();
}

void UserDataManager::SendPackRequest() {
    send(td::RequestID::GetPack);
}
void UserDataManager::SendGetSkillsRequest() {
    send(td::RequestID::GetSkillLib);
}
void UserDataManager::SendGetWeaponRequest() {
    send(td::RequestID::GetWeapons_req);
}
void UserDataManager::SendGetGemRequest() {
    send(td::RequestID::GetGems);
}
void UserDataManager::SendSoldierRequest() {
    send(td::RequestID::GetSoldiers);
}
void UserDataManager::SendGetHeroRequest() {
    send(td::RequestID::GetHeros_req);
}
void UserDataManager::SendFriendRequest(td::FriendType fType) {
    // Any type other than Mine asks for recommendations. The Apply and Applyed lists have no
    // request of their own here, since the reply for Mine fills them too.
    send(fType == td::FriendType::Mine ? td::RequestID::GetFriends_req
                                       : td::RequestID::RecommendFriends);
}
void UserDataManager::SendTaskRequest(td::TaskType taskType) {
    auto request = std::make_shared<korvat::TaskRequest>();
    request->set_type(td::toInt(taskType));
    send(td::RequestID::TaskRequest, request);
}
void UserDataManager::SendAchieveRequest() {
    send(td::RequestID::Achieventment);
}
void UserDataManager::SendPokedexRequest() {
    send(td::RequestID::GetCards);
}
void UserDataManager::SendGetPVPDataRequest() {
    send(td::RequestID::GetPVPData_req);
}
void UserDataManager::SendGetMailsRequest() {
    send(td::RequestID::GetMails_req);
}
void UserDataManager::SendGetActivityListRequest() {
    ActivityDataManager::GetInstance()->GetActivityListRequest();
}

// Someone who is already a friend, or has already been asked, is answered locally with a notice
// and no request is sent.
void UserDataManager::SendAddFriendReq(const std::string& id) {
    if (m_friends[td::toInt(td::FriendType::Mine)].count(id)) {
        AlertInfo("a00181");
        return;
    }
    if (m_friends[td::toInt(td::FriendType::Applyed)].count(id)) {
        AlertInfo("a00364");
        return;
    }
    auto request = std::make_shared<korvat::AddFriendRequest>();
    request->set_fid(id);
    request->set_type(0);
    // Goes along for AddFriendCallback, which reads "fid" from it to find the person in the local
    // lists.
    engine::Value record = engine::Value::table();
    record.set("fid", id);
    record.set("type", 0);
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::AddFriend_req, std::move(request), std::move(record)});
}

void UserDataManager::SendGetUserLogRequest(int id, int type, int64_t from, int64_t to,
                                            std::function<void()> cb) {
    auto request = std::make_shared<korvat::GetUserLogRequest>();
    request->set_item_id(id);
    request->set_type(type);
    request->set_s_time(from);
    request->set_e_time(to);
    // Repeats the query, because GetUserLogResponse takes the item and the time window from this
    // record and only the amount from the reply.
    engine::Value record = engine::Value::table();
    record.set("item_id", id);
    record.set("type", type);
    record.set("s_time", from);
    record.set("e_time", to);
    m_userLogCallback = std::move(cb);  // one log request is outstanding at a time
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::GetUserLog, std::move(request), std::move(record)});
}

void UserDataManager::SendUpdateUserRequest() {
    send(td::RequestID::UpdateUser_req);
}

// ---- join -----------------------------------------------------------------------------------

void UserDataManager::JoinGameResponse(const korvat::JoinGameResponse& msg) {
    // systime doubles as the failure flag. On failure nothing in the model has been touched yet,
    // and listeners get the event with 0 instead of the 1 sent at the end.
    if (msg.systime() == td::toInt(td::ResponseState::Fail)) {
        td::dispatchEvent(td::LOGIN_DATA_INITED, engine::Value(0));
        return;
    }
    pu().MobClickFunc(2, {{"account", m_uuid}});
    // The session is taken over only while the placeholder is in use; a real session id already
    // held is kept.
    if (msg.has_sessionid() && GetSessionId() == td::ORI_SESSION) {
        m_sessionId = msg.sessionid();  // a platform login gets its session here
    }
    // The whole record is copied first; the steps below correct this copy and derive the other
    // members from it.
    m_userDetail = msg.userdetail();
    m_userData.name = m_userDetail.nickname();
    m_userData.uid = m_uuid;
    // A missing level becomes 1, a level of 0 is raised to 1, and one above td::MaxLevel is cut to
    // it, so later readers can rely on that range.
    auto clampLevel = [](bool present, int level) {
        return present ? std::clamp(level, 1, td::MaxLevel) : 1;
    };
    m_userDetail.set_arena_level(
        clampLevel(m_userDetail.has_arena_level(), m_userDetail.arena_level()));
    m_userDetail.set_mission_level(
        clampLevel(m_userDetail.has_mission_level(), m_userDetail.mission_level()));
    InitGuildSkills(m_userDetail.guildskillproto());
    UserRecordsManager::GetInstance()->OnJoinGame();
    // The guild skills were handed to InitGuildSkills above, so the copy inside the user record is
    // dropped and cannot go stale beside them.
    m_userDetail.clear_guildskillproto();

    // Rebuilt from scratch, since a player can join more than once in a run. A friend_name of
    // "7,9" gives two assist friends, both with the same gift value and the flag false.
    m_assistFriends.clear();
    m_assistData.clear();
    for (const std::string& id : splitComma(m_userDetail.friend_name())) {
        m_assistFriends.insert(id);
        m_assistData[id] = AssistData{m_userDetail.gift(), false};
    }
    m_moneyTypes.clear();
    for (const std::string& part : splitComma(m_userDetail.money_type())) {
        // Parts that are not whole numbers are skipped: "1,x,3" gives 1 and 3.
        if (auto id = readInt(part)) {
            m_moneyTypes.push_back(*id);
        }
    }
    if (m_userDetail.vipproto().diamond() >= kNoAdCharge) {
        SwitchAdvertsOff();
    }
    // Has to fill the lists before the achievement load is answered, because
    // AchieveResponseCallback only moves entries that already exist.
    m_achievements = progress::InitAchieveData();
    m_livenessAward = progress::ParseLivenessAward(m_userDetail.liveness_award());
    // systime is in milliseconds. 12345 sets the seconds clock to 12 and the millisecond clock to
    // 12345.
    setServerTime(static_cast<int64_t>(std::floor(static_cast<double>(msg.systime()) / 1000)));
    setServerTimeMil(static_cast<double>(msg.systime()));
    InitCityData(m_userDetail.reward_time(), m_userDetail.reward());
    // Results an earlier session could not post go first, so the loads that follow in the
    // same batch already hold them.
    kept_results::PostAgain(m_uuid);
    // Sent after the model is filled, so listeners can read the user data, assist friends and
    // server time at once.
    td::dispatchEvent(td::LOGIN_DATA_INITED, engine::Value(1));
    const double serverSeconds = static_cast<double>(msg.systime()) / 1000;
    // Compares creation time and server time in seconds. With c_time 1000, a systime of 1003500 is
    // 3.5 seconds off and counts as new, while 1005000 is exactly 5 and does not. A c_time of 0 is
    // treated as not given.
    if (m_userDetail.c_time() != 0 &&
        std::abs(static_cast<double>(m_userDetail.c_time()) - serverSeconds) < 5) {
        pu().SubmitData(1);  // a new role
    }
    StartStaminaTimer();
}

void UserDataManager::OnPackLoadFailed(int state) {
    // Without this load the login never counts its six events: say so and offer to ask again
    // (the request layer's resend offer, in its words) rather than leave the player before a
    // login screen that never opens.
    engine::log::warn("item load failed with state {}", state);
    MessageBoxData box;
    box.content = g_LM().getBy("a00316");
    // Repeats just the item request, not the whole login; if it fails again, GetPackCallback leads
    // back here.
    box.buttons.push_back({g_LM().getBy("net001"), [this](MessageBoxDlg&) { SendPackRequest(); }});
    box.aboveScenes = true;
    MessageBoxDlg::create(std::move(box))->Show();
}

// ---- reply handlers -------------------------------------------------------------------------

void UserDataManager::UpdateUserDetailCallback(const korvat::UpgradeResponse& msg) {
    // Fields absent from the reply keep their old value, so a partial update is fine. The spending
    // has to be worked out before the new balance is stored: going from 500 to 420 logs 80, while
    // a rise logs nothing.
    if (msg.has_diamond()) {
        if (msg.diamond() < m_userDetail.diamond()) {
            // Spent now: it counts in the spending windows that hold now.
            UpdateUserLog(m_userDetail.diamond() - msg.diamond(), td::ItemID_Diamond);
        }
        m_userDetail.set_diamond(msg.diamond());
    }
    if (msg.has_gold()) {
        m_userDetail.set_gold(msg.gold());
    }
    if (msg.has_liveness()) {
        m_userDetail.set_liveness(msg.liveness());
    }
    // Kept before the overwrite, since the rank comparison below needs both values. Without a
    // reputation in the reply the two are equal and no new rank is announced.
    const int oldReputation = m_userDetail.reputation();
    if (msg.has_reputation()) {
        m_userDetail.set_reputation(msg.reputation());
    }
    const WardenInfoManager* ranks = WardenInfoManager::GetInstance();
    const HonorInfo* oldRank = ranks->GetHonorInfoByRepu(oldReputation);
    const HonorInfo* newRank = ranks->GetHonorInfoByRepu(m_userDetail.reputation());
    // Any change of rank counts, a drop as well as a rise, and so does a first rank where there
    // was none before.
    if (newRank && (!oldRank || oldRank->id != newRank->id)) {
        // The popup is an optional link; when it is not set, only the event goes out.
        if (ClientLinks::Get().showHonorPopup) {
            ClientLinks::Get().showHonorPopup(newRank->id);
        }
        td::dispatchEvent(td::UPDATE_PROFIT);
    }
    td::dispatchEvent(td::USERWEALTH_CHANGED);
}

void UserDataManager::GetPackCallback(const korvat::GetPackResponse& msg) {
    // A failed load returns before the clear below, so the items held so far survive.
    if (msg.state() != td::toInt(td::ResponseState::Success)) {
        OnPackLoadFailed(msg.state());
        return;
    }
    // The backpack is rebuilt from the item table first, with amount 0 for each item, and the
    // server's amounts are laid over it. Items the player does not own thus have an entry too;
    // bHad marks the ones the server listed, whatever their amount.
    m_vItems.clear();
    for (const auto& [id, info] : ItemInfoManager::GetInstance()->GetItemAllInfos()) {
        m_vItems[id] = ItemData{id, 0, false, false, info.quality, info.bag_type};
    }
    for (const korvat::ItemProto& item : msg.itemproto()) {
        if (auto entry = m_vItems.find(item.itemid()); entry != m_vItems.end()) {
            entry->second.num = item.num();
            entry->second.bHad = true;
        } else {
            engine::log::warn("backpack: item {} is not in the item table; left out", item.itemid());
        }
    }
    td::dispatchEvent(td::ITEM_UPDATE);
}

void UserDataManager::ItemCallback(const korvat::UpdateItemsResponse& msg) {
    // Unlike the pack load, a failed update is dropped quietly, and on success the list is not
    // cleared first.
    if (msg.state() != td::toInt(td::ResponseState::Success)) {
        return;
    }
    OnItemsUpdate(msg.itemproto());
    td::dispatchEvent(td::ITEM_UPDATE);
}

void UserDataManager::GetWeaponCallback(const korvat::GetWeaponsResponse& msg) {
    // Nothing is cleared beforehand, so this handler does not remove a weapon that the reply
    // leaves out.
    for (const korvat::WeaponProto& weapon : msg.weaponproto()) {
        UpdateWeaponProto(weapon);
    }
    td::dispatchEvent(td::WEAPON_UPDATE);
}

void UserDataManager::GetGemCallback(const korvat::GetGemsResponse& msg) {
    // The reply is the full set, so clearing first makes gems that are no longer listed disappear.
    m_vGemData.clear();
    for (const korvat::GemstoneProto& gem : msg.gemstone()) {
        UpdateGemData(gem);
    }
    td::dispatchEvent(td::GEM_UPDATE);
}

void UserDataManager::GetSkillsCallback(const korvat::GetSkillLibResponse& msg) {
    // No event follows here, unlike after the other equipment loads, so an open screen does not
    // hear of new skills from this handler.
    for (const korvat::SkillProto& skill : msg.skillproto()) {
        UpdateHeroSkillData(skill);
    }
}

void UserDataManager::GetHerosCallback(const korvat::GetHerosResponse& msg) {
    for (const korvat::HeroProto& hero : msg.heroprotos()) {
        UpdateHeroData(hero);
    }
    // Goes out after the whole list is taken in, and also when the list was empty.
    td::dispatchEvent(td::HERO_DATA_INITED);
}

void UserDataManager::GetSoldiersCallback(const korvat::GetSoldiersResponse& msg) {
    for (const korvat::RoleProto& role : msg.roleprotos()) {
        UpdateSoldierData(SoldierDataFromProto(role));
    }
    td::dispatchEvent(td::SOLDIER_DATA_INITED);
}

void UserDataManager::TaskResponseCallback(const korvat::TaskResponse& msg) {
    // The bare index expressions only make sure a list exists for each kind, so a kind without
    // tasks reads as an empty list. Lists already filled are left as they are.
    if (msg.type() == td::toInt(td::TaskType::All)) {
        for (td::TaskType kind :
             {td::TaskType::MainLine, td::TaskType::Daily, td::TaskType::Common}) {
            m_tasks[td::toInt(kind)];
        }
    } else {
        m_tasks[msg.type()];
    }
    for (const korvat::TaskProto& entry : msg.taskproto()) {
        std::optional<TaskInfo> info = TaskInfoManager::GetInstance()->GetTaskInfo(entry.tid());
        // Tasks missing from the local task table are left out.
        if (!info) {
            continue;
        }
        // The table's type decides the list; the reply's type is only the fallback for a table
        // entry without one. This must be read before info is moved from below.
        std::vector<TaskData>& list = m_tasks[info->type.value_or(msg.type())];
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const TaskData& task) { return task.tid == entry.tid(); });
        TaskData task{entry.tid(), static_cast<td::TaskState>(entry.state()), std::move(*info),
                      entry.target()};
        // A known task is replaced in place, which keeps its position and avoids a second entry
        // with the same tid.
        if (same != list.end()) {
            *same = std::move(task);
        } else {
            list.push_back(std::move(task));
        }
    }
    td::dispatchEvent(td::TASK_UPDATE, engine::ValueTable{{"type", engine::Value(msg.type())}});
}

// Works only on entries already placed by InitAchieveData: the achievement is searched in each
// state list of its type, removed, and added to the list of the state in receive. An id found in
// no list is ignored.
void UserDataManager::AchieveResponseCallback(const korvat::AchieventmentResponse& msg) {
    for (const korvat::AchieventmentProto& entry : msg.achieventmentproto()) {
        const AchieveInfo* info = AchievementInfo::GetInstance()->GetInfo(entry.id());
        if (!info) {
            continue;
        }
        auto& lists = m_achievements[info->type.value_or(0)];
        for (auto& [state, list] : lists) {
            auto found = std::find_if(list.begin(), list.end(),
                                      [&](const AchieveData& a) { return a.id == entry.id(); });
            if (found != list.end()) {
                list.erase(found);
                lists[entry.receive()].push_back({entry.id(), entry.num(), entry.receive()});
                // Stopping here is required: the push may have added a state to the map being
                // walked, and a later list could hold the entry just moved, which would then be
                // moved again.
                break;
            }
        }
    }
}

void UserDataManager::FinishAchieveResponse(const korvat::ErrorProto& msg) {
    // Error ids below 10000 are handled as achievement ids, so 9999 is passed on and 10000 is
    // ignored.
    if (msg.error_id() < 10000) {
        FinishAchieve(msg.error_id());
    }
}

void UserDataManager::GetCards(const korvat::GetCardsResponse& msg) {
    for (int monster : msg.monsters()) {
        // Monsters are only ever added here; one listed twice simply has its flag set to 1 again.
        GetPokedex()[td::toInt(td::PokedexType::Monster)][monster] = 1;
    }
}

void UserDataManager::FriendResponseCallback(const korvat::GetFriendsResponse& msg) {
    // One reply covers these three lists, so all are emptied before refilling. The recommended
    // people come by another request and are left alone.
    for (td::FriendType kind :
         {td::FriendType::Mine, td::FriendType::Apply, td::FriendType::Applyed}) {
        m_friends[td::toInt(kind)].clear();
    }
    for (const korvat::FriendProto& entry : msg.friendproto()) {
        const int type = entry.type();
        // Entries of any other type are dropped, which keeps them out of lists this reply did not
        // clear.
        if (type == td::toInt(td::FriendType::Mine) || type == td::toInt(td::FriendType::Apply) ||
            type == td::toInt(td::FriendType::Applyed)) {
            m_friends[type][entry.fid()] = entry;
        }
    }
    td::dispatchEvent(td::FRIEND_DATA_INITED, engine::Value(td::toInt(td::FriendType::Mine)));
}

void UserDataManager::RecommendFriendCallback(const korvat::RecommendFriendsResponse& msg) {
    auto& list = m_friends[td::toInt(td::FriendType::Recommend)];
    // Each reply replaces the earlier recommendations instead of adding to them.
    list.clear();
    for (const korvat::FriendProto& entry : msg.friendproto()) {
        list[entry.fid()] = entry;
    }
    td::dispatchEvent(td::FRIEND_DATA_INITED, engine::Value(td::toInt(td::FriendType::Recommend)));
}

void UserDataManager::GetMailsRequestCallback(const korvat::GetMailsResponse& msg) {
    m_mails.assign(msg.mailproto().begin(), msg.mailproto().end());
    // Newest first. The stable sort keeps the server's order among equal times: 5, 9, 5 becomes 9,
    // 5, 5 with the two fives in their original order.
    std::stable_sort(m_mails.begin(), m_mails.end(),
                     [](const auto& a, const auto& b) { return a.time() > b.time(); });
    td::dispatchEvent(td::MAIL_DATA_INITED);
}

void UserDataManager::GetPVPDataCallback(const korvat::GetPVPDataResponse& msg) {
    m_PVPData.log.assign(msg.arenglogs().begin(), msg.arenglogs().end());
    // The fight log runs newest first, while the rivals below run by ascending rank, so rank 1
    // leads.
    std::stable_sort(m_PVPData.log.begin(), m_PVPData.log.end(),
                     [](const auto& a, const auto& b) { return a.time() > b.time(); });
    m_PVPData.rivals.assign(msg.otherarena().begin(), msg.otherarena().end());
    std::stable_sort(m_PVPData.rivals.begin(), m_PVPData.rivals.end(),
                     [](const auto& a, const auto& b) { return a.rank() < b.rank(); });
    // The null tells a missing own entry apart from a real one; the plain getter would give a
    // default message full of zeros. The pointer is into the reply, so it holds only as long as
    // msg does.
    SetSelfPVPData(msg.has_arenaproto() ? &msg.arenaproto() : nullptr);
    td::dispatchEvent(td::ARENA_UPDATE);
}

void UserDataManager::AddFriendCallback(const korvat::StateResponse& msg,
                                        const engine::Value& cbData) {
    if (msg.state() != td::toInt(td::ResponseState::Success)) {
        return;
    }
    AlertInfo("a00185");
    const std::string fid = cbData["fid"].asString();
    // People already asked are kept in this list; if the id is in it, the notice above is all that
    // is left to do.
    auto& asked = m_friends[td::toInt(td::FriendType::Applyed)];
    if (asked.count(fid)) {
        return;
    }
    std::optional<korvat::FriendProto> found;
    // The person is taken out of each list that holds them, so they end up only among the asked.
    // The entry is copied before the erase, which destroys the original; if several lists held
    // one, the last copy wins.
    for (td::FriendType kind : {td::FriendType::Recommend, td::FriendType::Search,
                                td::FriendType::Apply, td::FriendType::Mine}) {
        auto& list = m_friends[td::toInt(kind)];
        if (auto entry = list.find(fid); entry != list.end()) {
            found = entry->second;
            list.erase(entry);
        }
    }
    // Someone asked by id who stood in no local list has no data to show, so nothing is added for
    // them here.
    if (found) {
        asked[fid] = *found;
    }
}

void UserDataManager::NewSignInResponse(const korvat::StateResponse& msg, const engine::Value&) {
    if (msg.state() != td::toInt(td::ResponseState::Success)) {
        AlertInfo("a00323");
        return;
    }
    // The sign-in state is advanced before GetSignInDay is read below, so the reward looked up
    // belongs to the day just signed.
    UpdateSignInDay(false);
    UpdateSignInTime(false);
    // The server's wealth update carries no stamina, so a stamina day is added here, once.
    const SignInfo* day = ActivityInfoManager::GetInstance()->GetSignInfo(GetSignInDay(false));
    // A missing amount counts as 0 and fails the test, so the dereference below happens only when
    // num is set.
    if (day && day->itemId == td::ItemID_Stamina && day->num.value_or(0) > 0) {
        PublicGain(td::WealthType::STAMINA, *day->num);
    }
    td::dispatchEvent(td::NEW_SIGN_IN);
}

void UserDataManager::GetUserLogResponse(const korvat::GetUserLogResponse& msg,
                                         const engine::Value& cbData) {
    // The sign is dropped, so a reply of -300 is recorded as 300. Item and window come from the
    // record sent with the request.
    UpdateUserLog(std::abs(msg.num()), static_cast<int>(cbData["item_id"].asInt()),
                  cbData["s_time"].asInt(), cbData["e_time"].asInt());
    // The member is emptied before the call, so the callback runs once and may itself start
    // another log request without its new callback being wiped afterwards.
    if (auto cb = std::exchange(m_userLogCallback, nullptr)) {
        cb();
    }
}
