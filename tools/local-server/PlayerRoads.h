// The local server's player roads: joining the game and the thirteen loads of a login, answered
// from a per-account state kept in the server's SQLite file (a starter player on first join),
// and the replies it pushes unasked (wallet and item changes) inside the next reply.
#pragma once

#include "app/net/RequestID.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace google::protobuf {
class Message;
}

namespace localserver {

class LocalServer;

class PlayerRoads {
public:
    explicit PlayerRoads(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
    ~PlayerRoads();
    PlayerRoads(const PlayerRoads&) = delete;
    PlayerRoads& operator=(const PlayerRoads&) = delete;

    /// Adds the join road, the loads and the wallet request to the server's message table.
    void install(LocalServer& server);

    /// The next `count` replies to load `id` fail (state Fail where the reply has a state,
    /// otherwise the reply is left out).
    void failLoad(td::RequestID id, int count = 1);
    /// A reply of `id` to go with the next game reply of any player.
    void queuePush(td::RequestID id, const google::protobuf::Message& message);

    /// Stores the newcomer's state for an account just registered (it replaces nothing stored).
    void storeNewcomer(long long account);
    /// The stored reply of `id` for the account, the starter's when none is stored yet.
    std::string loadReply(long long account, td::RequestID id);
    /// The stored replies of `id` of every account that has one, by account.
    std::vector<std::pair<long long, std::string>> loadAll(td::RequestID id);
    /// Replaces it: what the account's next login loads. False with a log line on failure.
    bool storeReply(long long account, td::RequestID id, const google::protobuf::Message& reply);
    /// Every account that has a stored state, in id order.
    std::vector<long long> accounts();
    /// What a load of `id` (or the join, for the account record) answers, made from the stored
    /// body (the arena's load adds the rivals of the moment); before the server starts.
    using LoadFilter = std::function<std::string(long long account, std::string stored)>;
    void setLoadFilter(td::RequestID id, LoadFilter filter) { m_filters[id] = std::move(filter); }
    /// The filter of `id` now (empty when none), for one set on top of it.
    LoadFilter loadFilter(td::RequestID id) const {
        const auto found = m_filters.find(id);
        return found == m_filters.end() ? LoadFilter{} : found->second;
    }
    /// Told of every change of the stored reply of `id`: the body before and the new body (the
    /// activity roads log the diamonds bought and spent from the account record); before the
    /// server starts.
    using StoreWatcher =
        std::function<void(long long account, const std::string& before, const std::string& after)>;
    void setStoreWatcher(td::RequestID id, StoreWatcher watcher) {
        m_watchers[id] = std::move(watcher);
    }

private:
    bool openStore();
    void storeStarter(long long account);
    void storeState(long long account,
                    const std::vector<std::pair<td::RequestID, std::string>>& replies);
    bool takeFailure(td::RequestID id);

    std::string m_dataDir;
    std::vector<int> m_newcomerHeroSkills;  ///< read at install
    sqlite3* m_db = nullptr;
    std::mutex m_mutex;  // the switches and the pushes; handlers run under the server's lock
    std::map<td::RequestID, int> m_failures;
    std::map<td::RequestID, LoadFilter> m_filters;
    std::map<td::RequestID, StoreWatcher> m_watchers;
    std::vector<std::pair<std::uint16_t, std::string>> m_pushes;
};

}  // namespace localserver
