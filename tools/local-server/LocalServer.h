// The local game server: the login servlets and the game path "/korvat/" of the game's protocol
// on 127.0.0.1, for tests and for playing without a remote server. Game messages are answered by
// a table from message id to handler, so new roads only add rows. A fault switch (options,
// setFault or the loopback control endpoint "/control") makes it misbehave for tests.
#pragma once

#include "app/net/RequestID.h"
#include "app/utils/constants/ServerEnums.h"

#include "ActivityRoads.h"
#include "HeroRoads.h"
#include "PlayerRoads.h"
#include "PlayerStore.h"
#include "ShopRoads.h"
#include "SoldierRoads.h"
#include "WeaponRoads.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib
struct MessageBlock;

namespace localserver {

enum class FaultKind {
    None,
    Delay,        ///< every affected post is answered `value` seconds late
    HttpStatus,   ///< answered with HTTP status `value` (500 when 0) and no body
    Malformed,    ///< a game reply whose block runs past the end
    LostSession,  ///< a game reply holding only the lost-session notice (error 10000)
    ErrorCode,    ///< a game reply led by a ServerInfo block with error `value`
};

struct Fault {
    FaultKind kind = FaultKind::None;
    double value = 0;
    int count = -1;  ///< posts it affects before it ends; -1: all

    /// "delay:1.5", "http:500:1", "malformed", "lost", "error:10011:2", "none"; nothing when
    /// the text is none of these.
    static std::optional<Fault> Parse(std::string_view text);
};

/// A schedule of faults along a road: every `every`-th game post takes the next of `kinds` in
/// turn (from the first, round again after the last), each for that one post.
struct FaultSchedule {
    int every = 0;  ///< 0: no schedule
    std::vector<Fault> kinds;

    /// "http:500,malformed,lost@7" (kinds as Fault::Parse reads them, without counts, joined by
    /// commas, then "@" and the period); nothing when the text is not of that form.
    static std::optional<FaultSchedule> Parse(std::string_view text);
};

/// A fault the schedule gave: the game post's number (from 1), the fault and the ids of the
/// messages the post carried.
struct FaultTaken {
    std::size_t post = 0;
    Fault fault;
    std::vector<int> messages;
};

/// What a client may send: the whole body on every path, the body of a servlet's form (the
/// HTTP library's own limit for form-encoded bodies, whatever type a post claims), and the
/// account's name (the game's login box takes 18 characters) and password.
inline constexpr std::size_t kMaxRequestBytes = 1 << 20;
inline constexpr std::size_t kMaxFormBytes = 8192;
inline constexpr std::size_t kMaxNameChars = 18;
inline constexpr std::size_t kMaxPasswordBytes = 64;
/// The header the game's request layer sends with every post. A web page open in a browser on
/// this machine can post forms here but cannot add it without the server's consent, so the
/// account servlets and "/control" take only posts that carry it and no Origin.
inline constexpr const char* kClientHeader = "X-Korvat-Client";

/// Who sent a game message.
struct GameRequest {
    std::optional<long long> accountId;  ///< nothing before login (ORI_SESSION) or when unknown
    std::string session;
};

/// The blocks of one game reply, in order.
struct GameReply {
    std::vector<std::pair<std::uint16_t, std::string>> blocks;
    void add(td::RequestID id, const google::protobuf::Message& message);
};

class LocalServer {
public:
    struct Options {
        std::string dataDir;                         ///< the folder of players.sqlite
        int port = 0;                                ///< 0: a free port
        std::optional<std::string> starterPassword;  ///< nothing: a random one on first start
        Fault fault;
        /// The hot update's folder, served by GET under "dlr/"; empty: none.
        std::string updateDir;
    };

    using GameHandler =
        std::function<void(const GameRequest&, const MessageBlock& block, GameReply& reply)>;

    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Opens the store and binds 127.0.0.1 (the port alone: a second server on a busy port
    /// fails); then serves on a thread of its own. False with a log line when the store or the
    /// port cannot be had.
    bool start();
    void stop();
    int port() const { return m_port; }
    std::string url() const;  ///< "http://127.0.0.1:<port>/", the login server's base URL

    /// The starter account's password when this start created it.
    const std::optional<std::string>& createdStarterPassword() const { return m_createdPassword; }

    void setFault(Fault fault);
    /// Sets the schedule (an empty one ends it); a fault of the switch goes first while it lasts.
    void setFaultSchedule(FaultSchedule schedule);
    /// The faults the schedule has given so far, in order.
    std::vector<FaultTaken> faultsTaken();
    /// A row of the message table: `handler` answers message `id`. Without `needsSession`
    /// the message is also answered before login.
    void addGameHandler(td::RequestID id, GameHandler handler, bool needsSession = true);
    /// The handler message `id` has now (empty when none), for a road that takes over some of
    /// its requests and hands the others on.
    GameHandler gameHandler(td::RequestID id);
    /// A login servlet at `path`, answered with JSON from the form fields; before start().
    /// With `ownClientOnly`, posts without the client header or with an Origin are refused.
    using Servlet = std::function<nlohmann::json(const std::map<std::string, std::string>&)>;
    void addServlet(const std::string& path, Servlet servlet, bool ownClientOnly = false);
    /// A notice for the next heartbeat of any player.
    void queueNotice(td::HBType type, std::string num, std::vector<std::string> items);
    /// A notice for the next heartbeat of one account; only from a game handler, which runs
    /// under the server's lock.
    void queueNoticeFor(long long account, td::HBType type, std::string num,
                        std::vector<std::string> items);

    /// Sets a won city's occupation in every account that holds it; a counter-attack or a
    /// city taken back is told to each such account at its next heartbeat.
    void occupyCity(int missionId, td::OccupState state);

    /// The player roads' switches (failing loads, pushed replies).
    PlayerRoads& playerRoads() { return m_playerRoads; }

    /// Posts that reached the game path.
    std::size_t gamePostCount() const { return m_gamePosts; }
    /// The game messages received so far, per message id (a post answered by a fault too).
    std::map<int, std::size_t> messagesReceived();
    /// The game messages no handler answers (each got an empty reply of its kind), per id.
    std::map<int, std::size_t> messagesUnanswered();
    /// Runs `look` on the stored accounts under the server's lock, so no post changes them
    /// meanwhile.
    void inspect(const std::function<void(PlayerStore& accounts, PlayerRoads& players)>& look);

private:
    struct HandlerEntry {
        GameHandler handler;
        bool needsSession = true;
    };

    void addServlets();
    void addGamePath();
    void addControl();
    void addUpdateFolder();
    /// Applies a Delay or HttpStatus fault; true when the post is answered by it. A game post
    /// names the messages it carries.
    bool applyTransportFault(httplib::Response& res, const std::vector<int>* gameMessages,
                             Fault& taken);
    Fault takeFault(const std::vector<int>* gameMessages);
    void handleGame(const httplib::Request& req, httplib::Response& res);

    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::optional<std::string> m_createdPassword;

    std::mutex m_mutex;  // the store, the fault, the handler table and the notices
    PlayerStore m_store;
    Fault m_fault;
    FaultSchedule m_schedule;
    std::size_t m_scheduledPosts = 0;
    std::size_t m_nextScheduled = 0;
    std::vector<FaultTaken> m_faultsTaken;
    std::map<int, std::size_t> m_received;
    std::map<int, std::size_t> m_unanswered;
    std::map<std::uint16_t, HandlerEntry> m_handlers;
    struct Notice {
        int type = 0;
        std::string num;
        std::vector<std::string> items;
        std::optional<long long> account;  ///< nothing: the next heartbeat of any player
    };
    std::vector<Notice> m_notices;
    std::atomic<std::size_t> m_gamePosts{0};
    PlayerRoads m_playerRoads{m_options.dataDir};
    ShopRoads m_shopRoads;
    HeroRoads m_heroRoads;
    SoldierRoads m_soldierRoads;
    WeaponRoads m_weaponRoads;
    ActivityRoads m_activityRoads;

    std::mutex m_stopMutex;
    std::condition_variable m_stopCv;
    bool m_stopping = false;
};

/// Form fields of a url-encoded body ("a=1&b=x%20y").
std::map<std::string, std::string> parseForm(std::string_view body);

}  // namespace localserver
