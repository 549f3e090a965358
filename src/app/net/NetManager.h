// The heartbeat: from the first time the main menu has finished entering until logout or a lost
// session, a heartbeat goes to the game server every HEARTBEAT_INTERVAL seconds. Its reply lists
// notices; each is raised as HEART_BEAT when the running scene takes notices of its type, and
// kept in a store per type otherwise, until the main menu is entered again.
#pragma once

#include "app/GameControl.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/core/Node.h"

#include <map>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

class NetManager : public GameControlSingleton<NetManager, td::GameControlType::ExitGame> {
public:
    /// A notice kept for later: the newest num, and the items of every notice of its type in
    /// order of arrival.
    struct StoredNotice {
        std::string num;
        std::vector<std::string> items;
    };

    /// Registers the heartbeat reply with the request layer. The game's one instance comes
    /// from GetInstance(); tests may make their own.
    NetManager();
    ~NetManager() override;

    /// Stopped: sends one heartbeat now and starts the timer, its replies heard on the request
    /// layer now in use. Running: forwards the store.
    void startHeartBeat();
    /// Cancels the timer; the store stays.
    void stopHeartBeat();
    void sendHeartBeat();
    bool IsHeartBeatRunning() const { return m_scheduleHandle.valid(); }

    /// Logout: stops the heartbeat and empties the store, so one account's notices never reach
    /// the next account.
    void OnLogout();

    /// The reset at application exit: drops the store and every callback of SendHeartBeat.
    void ClearValue() override;

    /// Raises the notice when the running scene takes its type, else stores it.
    void dispatchMsg(int type, const std::string& num, const std::vector<std::string>& items);
    /// Empties the store and dispatches every stored notice again.
    void redispatchAllMsg();
    const std::map<int, StoredNotice>& GetStore() const { return m_data; }

private:
    /// The heartbeat reply's callback on the request layer now in use (again, once only).
    void ListenForReplies();
    void heartbeatCallback(const google::protobuf::Message& msg);
    bool _canDispatch(int type) const;

    engine::TimerHandle m_scheduleHandle;
    std::map<int, StoredNotice> m_data;
    TDHttpRequest::CallbackHandle m_callback = 0;
};

/// The game's heartbeat manager.
NetManager* g_NetManager();
