/*
 * Sends heartbeats on a scheduler timer and sorts the notices in their replies. A reply enters
 * through heartbeatCallback, which passes each notice to dispatchMsg; there the running scene's
 * type decides between raising an event and adding to m_data. A second startHeartBeat while the
 * timer runs sends the stored notices through dispatchMsg again. The timer handle doubles as the
 * running flag, and m_callback tells which registration belongs to this object.
 */
#include "app/net/NetManager.h"

#include "app/net/NetLinks.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"

#include "pb/ToolProto.pb.h"

#include <algorithm>
#include <initializer_list>

namespace {

using td::HBType;

// Compares plain numbers, so a type from the server that HBType does not know simply matches
// nothing.
bool typeIn(int type, std::initializer_list<HBType> types) {
    return std::any_of(types.begin(), types.end(),
                       [type](HBType t) { return td::toInt(t) == type; });
}

}  // namespace

NetManager* g_NetManager() {
    return NetManager::GetInstance();
}

NetManager::NetManager() {
    ListenForReplies();
    GameControl::GetLinks().stopHeartBeat = [this] { OnLogout(); };
}

void NetManager::ListenForReplies() {
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    if (m_callback != 0) {
        layer->unregisterCallback(td::RequestID::SendHeartBeat, m_callback);
    }
    m_callback = layer->registerCallback(
        td::RequestID::SendHeartBeat, [this](const google::protobuf::Message& msg,
                                             const engine::Value&) { heartbeatCallback(msg); });
}

// The timer, the reply callback and the link all hold this, so each is removed before the object
// goes.
NetManager::~NetManager() {
    stopHeartBeat();
    TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::SendHeartBeat, m_callback);
    GameControl::GetLinks().stopHeartBeat = {};
}

void NetManager::startHeartBeat() {
    if (IsHeartBeatRunning()) {
        redispatchAllMsg();
        return;
    }
    engine::log::info("heartbeat: started");
    // The request layer may have been made anew since the last start (a new game in the same
    // process), or the reply callback dropped by the reset at exit.
    ListenForReplies();
    sendHeartBeat();
    m_scheduleHandle = engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { sendHeartBeat(); }, td::HEARTBEAT_INTERVAL);
}

void NetManager::stopHeartBeat() {
    if (!IsHeartBeatRunning()) {
        return;
    }
    engine::log::info("heartbeat: stopped");
    engine::Director::getInstance()->getScheduler()->unschedule(m_scheduleHandle);
    // IsHeartBeatRunning reads this handle; left as it was, the next start could take the
    // heartbeat for running and send nothing.
    m_scheduleHandle = {};
}

void NetManager::sendHeartBeat() {
    TDHttpRequest::getInstance()->SendPrivate({td::RequestID::SendHeartBeat, nullptr, {}});
}

void NetManager::OnLogout() {
    stopHeartBeat();
    m_data.clear();
}

void NetManager::ClearValue() {
    m_data.clear();
    TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::SendHeartBeat);
    // With the handle at 0 the next ListenForReplies registers without first unregistering a
    // callback that is already gone.
    m_callback = 0;
}

void NetManager::heartbeatCallback(const google::protobuf::Message& msg) {
    const auto* reply = dynamic_cast<const korvat::ToolProtoResponse*>(&msg);
    if (reply == nullptr) {
        return;
    }
    for (const korvat::ToolProto& notice : reply->toolproto()) {
        dispatchMsg(notice.type(), notice.num(),
                    std::vector<std::string>(notice.items().begin(), notice.items().end()));
    }
}

bool NetManager::_canDispatch(int type) const {
    const auto sceneType =
        NetLinks::Get().getRunningSceneType ? NetLinks::Get().getRunningSceneType() : std::nullopt;
    // Without a known scene the notice is stored, not lost.
    if (!sceneType) {
        return false;
    }
    // In the Guild scene a Chat notice is raised at once, while a GuildBossHp notice waits in the
    // store.
    switch (*sceneType) {
        case td::SceneType::Main:
            return true;
        case td::SceneType::Guild:
            return typeIn(type, {HBType::Kick, HBType::Promote, HBType::Reject, HBType::Recruit,
                                 HBType::Apply, HBType::Quit, HBType::BUpgrade, HBType::Chat});
        case td::SceneType::GuildPVP:
            return typeIn(type, {HBType::GuildPVPOver, HBType::GuildPVPUp});
        case td::SceneType::Battle:
            return typeIn(type, {HBType::GuildBossHp});
        default:
            return false;
    }
}

void NetManager::dispatchMsg(int type, const std::string& num,
                             const std::vector<std::string>& items) {
    if (_canDispatch(type)) {
        engine::Value payload = engine::Value::table();
        payload.set("type", type);
        payload.set("num", num);
        engine::Value list = engine::Value::table();
        for (const std::string& item : items) {
            list.push(item);
        }
        payload.set("items", std::move(list));
        td::dispatchEvent(td::HEART_BEAT, payload);
        return;
    }
    // The first notice of a type creates its entry. Num "2" with item a, then num "5" with item b,
    // leaves num "5" with items a and b.
    StoredNotice& stored = m_data[type];
    stored.num = num;
    stored.items.insert(stored.items.end(), items.begin(), items.end());
}

void NetManager::redispatchAllMsg() {
    std::map<int, StoredNotice> store;
    // The store is emptied before the loop because dispatchMsg puts a notice back into m_data when
    // the scene still refuses it; looping over m_data itself would change the map under the
    // iteration.
    store.swap(m_data);
    for (const auto& [type, notice] : store) {
        dispatchMsg(type, notice.num, notice.items);
    }
}
