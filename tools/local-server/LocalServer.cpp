/*
 * Runs an HTTP server on a background thread: form posts go to small servlets that answer JSON,
 * and framed binary posts to the game path go to handlers looked up by message id. The constructor
 * registers the routes and handlers, start() opens the store before it binds a port, and stop()
 * ends the thread. Servlets and game handlers run with m_mutex held, so accounts, notices and
 * fault switches change for one post at a time. Servlet, game and update requests first pass
 * through the fault switch, which can delay or replace their answer. Notices wait in a queue until
 * a heartbeat collects them.
 */
#include "LocalServer.h"

#include "app/net/MessageFraming.h"
#include "app/net/ProtobufMsgConfig.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/net/ByteBuffer.h"
#include "engine/net/UrlEncode.h"
#include "engine/platform/Log.h"

#include "AchievementRoads.h"
#include "BattleRoads.h"
#include "CampaignRoads.h"
#include "FriendRoads.h"
#include "BaseRoads.h"
#include "ItemRoads.h"
#include "MailRoads.h"
#include "ModeRoads.h"
#include "ProfileRoads.h"
#include "RankRoads.h"
#include "TaskRoads.h"
#include "UpdateRoads.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ToolProto.pb.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace localserver {

namespace {

constexpr int kLostSession = 10000;
constexpr const char* kJson = "application/json";
constexpr const char* kBinary = "application/octet-stream";

// Two overloads, because the "state" field of a servlet's JSON carries either a response state or
// an error code.
int state(td::ResponseState s) {
    return td::toInt(s);
}
int state(td::ErrorCode code) {
    return td::toInt(code);
}

bool isLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address == "::ffff:127.0.0.1";
}

/// A post of the game's own client: it names itself and, not being a web page, sends no Origin
/// (this server serves no pages, so every Origin is foreign).
bool fromOwnClient(const httplib::Request& req) {
    return !req.get_header_value(kClientHeader).empty() && !req.has_header("Origin");
}

void refuseForeign(httplib::Response& res) {
    res.status = 403;
    res.set_content(std::string("refused: only the game's client may post here (header ") +
                        kClientHeader + ", no Origin)\n",
                    "text/plain");
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (top bits 10). For example,
// "é" is the bytes C3 A9: C3 counts, A9 & C0 is 80 and does not, so the length is 1.
std::size_t utf8Length(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

nlohmann::json refusal(int code, const std::string& why) {
    return nlohmann::json{{"state", code}, {"error", why}};
}

// Builds a complete reply body holding one ServerInfo block with the lost-session error. It serves
// both the LostSession fault and a real post whose session has no account, so the client sees the
// same bytes in both cases.
std::string lostSessionReply() {
    korvat::ErrorProto notice;
    notice.set_error_id(kLostSession);
    GameReply reply;
    reply.add(td::RequestID::ServerInfo, notice);
    engine::ByteBuffer out;
    MessageBlock::Write(out, reply.blocks[0].first, reply.blocks[0].second);
    return out.bytes();
}

}  // namespace

// Splits at '&' before decoding, so an encoded '&' or '=' inside a value survives. "a=1&b" gives a
// → "1" and b → "". Empty pairs, as in "a=1&&b=2", are skipped, and a repeated name keeps its last
// value.
std::map<std::string, std::string> parseForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        const std::size_t eq = pair.find('=');
        if (!pair.empty()) {
            fields[engine::formDecode(pair.substr(0, eq))] =
                eq == std::string_view::npos ? "" : engine::formDecode(pair.substr(eq + 1));
        }
        // Steps past the '&' too. The last pair has none, so the step is capped at the size:
        // removing more than the view holds is undefined.
        body.remove_prefix(std::min(end + 1, body.size()));
    }
    return fields;
}

// Reads kind[:value[:count]], so "delay:2.5:3" is a delay of 2.5 for three requests. Parts left
// out keep the defaults of Fault. An unknown kind, a fourth part, or a part that is present but
// empty or not wholly a number gives nullopt.
std::optional<Fault> Fault::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t colon = text.find(':');
        parts.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos) {
            break;
        }
        text.remove_prefix(colon + 1);
    }
    static const std::map<std::string_view, FaultKind> kinds = {
        {"none", FaultKind::None},        {"delay", FaultKind::Delay},
        {"http", FaultKind::HttpStatus},  {"malformed", FaultKind::Malformed},
        {"lost", FaultKind::LostSession}, {"error", FaultKind::ErrorCode},
    };
    const auto kind = kinds.find(parts[0]);
    if (kind == kinds.end() || parts.size() > 3) {
        return std::nullopt;
    }
    Fault fault;
    fault.kind = kind->second;
    if (parts.size() > 1) {
        // strtod needs a terminated string, which a view into the middle of the text is not, hence
        // the copy. The end pointer must reach the terminator, so "2x" is refused.
        const std::string value(parts[1]);
        char* end = nullptr;
        fault.value = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0') {
            return std::nullopt;
        }
    }
    if (parts.size() > 2) {
        const auto [ptr, ec] =
            std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), fault.count);
        if (ec != std::errc() || ptr != parts[2].data() + parts[2].size()) {
            return std::nullopt;
        }
    }
    return fault;
}

// Reads kind[:value],...@period. "delay:1,lost@5" makes every fifth game post faulty, first with
// the delay, then with the lost session, then the delay again. The period must be a whole number
// of at least 1, since takeFault divides by it. An empty entry, as in "lost,@5", fails in
// Fault::Parse and refuses the whole schedule.
std::optional<FaultSchedule> FaultSchedule::Parse(std::string_view text) {
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    FaultSchedule schedule;
    const std::string_view period = text.substr(at + 1);
    const auto [ptr, ec] =
        std::from_chars(period.data(), period.data() + period.size(), schedule.every);
    if (ec != std::errc() || ptr != period.data() + period.size() || schedule.every < 1) {
        return std::nullopt;
    }
    std::string_view kinds = text.substr(0, at);
    while (true) {
        const std::size_t comma = kinds.find(',');
        const std::optional<Fault> fault = Fault::Parse(kinds.substr(0, comma));
        // Each scheduled fault is for its one post: a count of its own is not taken.
        if (!fault || fault->kind == FaultKind::None || fault->count != -1) {
            return std::nullopt;
        }
        schedule.kinds.push_back(*fault);
        schedule.kinds.back().count = 1;
        if (comma == std::string_view::npos) {
            break;
        }
        kinds.remove_prefix(comma + 1);
    }
    return schedule;
}

// Serializes at once, so the caller may pass a temporary. Blocks reach the client in the order
// they are added.
void GameReply::add(td::RequestID id, const google::protobuf::Message& message) {
    blocks.emplace_back(td::toInt(id), message.SerializeAsString());
}

// m_fault is read from m_options, not from the parameter that has been moved away, so m_options
// has to be declared before m_fault in the class.
LocalServer::LocalServer(Options options)
    : m_options(std::move(options)),
      m_server(std::make_unique<httplib::Server>()),
      m_fault(m_options.fault) {
    m_server->set_keep_alive_timeout(1);  // so that stop() does not wait long for idle clients
    m_server->set_payload_max_length(kMaxRequestBytes);  // larger bodies get 413 on every path
    // The library's default also sets SO_REUSEPORT, which lets a second server share the port.
    m_server->set_socket_options([](int sock) {
        // Lets a restarted server bind its port again while connections of the previous run are
        // still in TIME_WAIT.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    addServlets();
    addGamePath();
    addControl();
    if (!m_options.updateDir.empty()) {
        addUpdateFolder();
    }
    addGameHandler(td::RequestID::SendHeartBeat,
                   [this](const GameRequest& request, const MessageBlock&, GameReply& reply) {
                       // Hands over the notices for this account together with those addressed to
                       // nobody. An unaddressed notice therefore goes to whichever client's
                       // heartbeat comes first and is then gone. Other accounts' notices stay
                       // queued in their old order.
                       korvat::ToolProtoResponse notices;
                       std::vector<Notice> kept;
                       for (Notice& queued : m_notices) {
                           if (queued.account && queued.account != request.accountId) {
                               kept.push_back(std::move(queued));  // another account's
                               continue;
                           }
                           korvat::ToolProto* notice = notices.add_toolproto();
                           notice->set_type(queued.type);
                           notice->set_num(queued.num);
                           for (const std::string& item : queued.items) {
                               notice->add_items(item);
                           }
                       }
                       m_notices = std::move(kept);
                       reply.add(td::RequestID::SendHeartBeat, notices);
                   });
    // The order counts if two of these add the same message id: addGameHandler overwrites, so the
    // later one wins.
    m_playerRoads.install(*this);
    m_shopRoads.install(*this, m_playerRoads);
    InstallItemRoads(*this, m_playerRoads);
    InstallBaseRoads(*this, m_playerRoads);
    BattleRoads::install(*this, m_playerRoads);
    m_heroRoads.install(*this, m_playerRoads);
    m_soldierRoads.install(*this, m_playerRoads);
    m_weaponRoads.install(*this, m_playerRoads);
    ModeRoads::install(*this, m_playerRoads, m_heroRoads);
    InstallAchievementRoads(*this, m_playerRoads);
    CampaignRoads::install(*this, m_playerRoads);
    InstallMailRoads(*this, m_playerRoads);
    InstallTaskRoads(*this, m_playerRoads);
    InstallFriendRoads(*this, m_playerRoads);
    InstallProfileRoads(*this, m_playerRoads);
    RankRoads::install(*this, m_playerRoads);
    m_activityRoads.install(*this, m_playerRoads, m_heroRoads);
}

LocalServer::~LocalServer() {
    stop();
}

// Returns false, with the reason logged for a port problem, when the store does not open or the
// port cannot be bound. No thread exists in that case, so stop() has nothing to join. m_port is
// final before the thread starts, so the servlets can read it from there.
bool LocalServer::start() {
    if (!m_store.open(m_options.dataDir, m_options.starterPassword, m_createdPassword)) {
        return false;
    }
    // Loopback only: the server has test switches and holds passwords.
    if (m_options.port < 0 || m_options.port > 65535) {
        engine::log::error("local server: port {} is not a port (1 to 65535, 0: any free one)",
                           m_options.port);
        return false;
    }
    // Cleared first, so that a failure which sets no errno is reported as unknown instead of with
    // a stale error from an earlier call.
    errno = 0;
    if (m_options.port == 0) {
        m_port = m_server->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_server->bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        // Saved before the log calls, which may overwrite errno.
        const int error = errno;
        if (error == EADDRINUSE) {
            engine::log::error("local server: port {} on 127.0.0.1 is in use (another server?)",
                               m_options.port);
        } else {
            engine::log::error("local server: cannot listen on 127.0.0.1:{}: {}", m_options.port,
                               error != 0 ? std::strerror(error) : "unknown error");
        }
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the listening loop runs would not reach it: the loop would never end.
    for (int waited = 0; !m_server->is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Can be called again, as the destructor does after an explicit stop: once joined, the thread is
// no longer joinable and the second call skips it. Posts held in a delay fault are woken before
// the join, which would otherwise wait out their full delay.
void LocalServer::stop() {
    {
        // The flag changes under the mutex the waiting posts use. Without it, a post could test
        // the flag, miss the notification and sleep for its whole delay. The lock ends with this
        // scope because those posts need it to wake up.
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopCv.notify_all();
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string LocalServer::url() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void LocalServer::setFault(Fault fault) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
}

// Restarts the count and the rotation, so with a period of 5 the first fault falls on the fifth
// eligible post after this call. The record that faultsTaken() returns is kept.
void LocalServer::setFaultSchedule(FaultSchedule schedule) {
    std::lock_guard lock(m_mutex);
    m_schedule = std::move(schedule);
    m_scheduledPosts = 0;
    m_nextScheduled = 0;
}

std::vector<FaultTaken> LocalServer::faultsTaken() {
    std::lock_guard lock(m_mutex);
    return m_faultsTaken;
}

std::map<int, std::size_t> LocalServer::messagesReceived() {
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::map<int, std::size_t> LocalServer::messagesUnanswered() {
    std::lock_guard lock(m_mutex);
    return m_unanswered;
}

// Runs look with m_mutex held, so it sees no half-handled post. Game and servlet posts wait until
// it returns, and references to the two arguments should not be used after that.
void LocalServer::inspect(
    const std::function<void(PlayerStore& accounts, PlayerRoads& players)>& look) {
    std::lock_guard lock(m_mutex);
    look(m_store, m_playerRoads);
}

// Replaces a handler already stored for the id. With needsSession set, handleGame answers a post
// without a known account itself and the handler is not called.
void LocalServer::addGameHandler(td::RequestID id, GameHandler handler, bool needsSession) {
    std::lock_guard lock(m_mutex);
    m_handlers[td::toInt(id)] = {std::move(handler), needsSession};
}

// Returns a copy, or an empty handler when none is registered, so test it before calling. The
// needsSession setting does not come with it: a caller that runs the handler directly must see to
// the session itself.
LocalServer::GameHandler LocalServer::gameHandler(td::RequestID id) {
    std::lock_guard lock(m_mutex);
    auto found = m_handlers.find(td::toInt(id));
    return found == m_handlers.end() ? GameHandler{} : found->second.handler;
}

// Takes m_mutex itself, so it is for callers outside the handlers. Code that already holds the
// lock uses queueNoticeFor. With no account set, the first heartbeat from anyone collects the
// notice.
void LocalServer::queueNotice(td::HBType type, std::string num, std::vector<std::string> items) {
    std::lock_guard lock(m_mutex);
    m_notices.push_back({td::toInt(type), std::move(num), std::move(items), std::nullopt});
}

// Takes no lock: the caller must already hold m_mutex, as handlers and occupyCity do.
void LocalServer::queueNoticeFor(long long account, td::HBType type, std::string num,
                                 std::vector<std::string> items) {
    m_notices.push_back({td::toInt(type), std::move(num), std::move(items), account});
}

// Picks the fault for one request; gameMessages is null for servlets and update files. The
// standing fault goes first, and outside game posts it applies only if it is a delay or an HTTP
// status. The schedule is for game posts alone. Returns a fault of kind None when nothing is due.
Fault LocalServer::takeFault(const std::vector<int>* gameMessages) {
    std::lock_guard lock(m_mutex);
    const bool transport =
        m_fault.kind == FaultKind::Delay || m_fault.kind == FaultKind::HttpStatus;
    if (m_fault.kind != FaultKind::None && m_fault.count != 0 && (gameMessages || transport)) {
        // Copied before the count drops, because the last use resets m_fault. A count of 3 serves
        // three requests, while a negative count is never lowered and lasts until setFault
        // replaces it.
        Fault taken = m_fault;
        if (m_fault.count > 0 && --m_fault.count == 0) {
            m_fault = {};
        }
        return taken;
    }
    // The increment comes last in the condition on purpose: posts taken by the standing fault, or
    // made while no schedule is set, do not advance the period. With a period of 5, posts 5, 10
    // and 15 of those counted are hit.
    if (!gameMessages || m_schedule.every <= 0 || m_schedule.kinds.empty() ||
        ++m_scheduledPosts % static_cast<std::size_t>(m_schedule.every) != 0) {
        return {};
    }
    // Kinds rotate by the running index: with two kinds the picks are 0, 1, 0, 1. The reference
    // points into m_schedule, but the return copies the fault while the lock is still held.
    const Fault& taken = m_schedule.kinds[m_nextScheduled++ % m_schedule.kinds.size()];
    m_faultsTaken.push_back({m_gamePosts, taken, *gameMessages});
    return taken;
}

// Returns true when the answer is already complete and the caller must stop. A delay waits here
// and returns false, so the request then goes on as usual. The remaining kinds come back in taken
// for handleGame to act on; servlets and update files ignore them.
bool LocalServer::applyTransportFault(httplib::Response& res,
                                      const std::vector<int>* gameMessages, Fault& taken) {
    taken = takeFault(gameMessages);
    if (taken.kind == FaultKind::Delay) {
        // Waits on the stop mutex, not m_mutex, so other posts are handled during the delay, and
        // stop() can cut it short.
        std::unique_lock lock(m_stopMutex);
        m_stopCv.wait_for(lock, std::chrono::duration<double>(taken.value),
                          [this] { return m_stopping; });
    } else if (taken.kind == FaultKind::HttpStatus) {
        // "http:503" answers 503; a value of zero or less falls back to 500.
        res.status = taken.value > 0 ? static_cast<int>(taken.value) : 500;
        return true;
    }
    return false;
}

// ---- login servlets ---------------------------------------------------------------------------

void LocalServer::addServlet(const std::string& path, Servlet servlet, bool ownClientOnly) {
    m_server->Post("/" + path, [this, servlet, ownClientOnly](const httplib::Request& req,
                                                              httplib::Response& res) {
        if (ownClientOnly && !fromOwnClient(req)) {
            refuseForeign(res);
            return;
        }
        if (req.body.size() > kMaxFormBytes) {
            res.status = 413;
            res.set_content(fmt::format("refused: a form holds at most {} bytes\n", kMaxFormBytes),
                            "text/plain");
            return;
        }
        Fault fault;
        if (applyTransportFault(res, nullptr, fault)) {
            return;
        }
        nlohmann::json reply;
        {
            // Locked only after any delay is over, so a delayed login does not hold up the other
            // posts.
            std::lock_guard lock(m_mutex);
            reply = servlet(parseForm(req.body));
        }
        res.set_content(reply.dump(), kJson);
    });
}

void LocalServer::addServlets() {
    auto add = [this](const std::string& path, Servlet servlet) {
        addServlet(path, std::move(servlet));
    };
    add("version.html", [](const auto&) {
        return nlohmann::json{{"state", state(td::ResponseState::Success)},
                              {"version", td::APP_VERSION}};
    });
    // Makes both account servlets from one body: create chooses between adding an account and
    // checking a password. Failures differ as well, since an account that already exists is
    // reported as USERNAME_EXIST and a failed login as U_P_WRONG.
    auto login = [this](bool create) {
        return [this, create](const std::map<std::string, std::string>& form) {
            const auto name = form.find("username");
            const auto pwd = form.find("pwd");
            if (name == form.end() || pwd == form.end() || name->second.empty() ||
                pwd->second.empty()) {
                return nlohmann::json{{"state", state(td::ErrorCode::U_P_WRONG)}};
            }
            // The name limit counts characters, while the password limit below counts bytes, so a
            // name in a multi-byte script is not cut short.
            if (utf8Length(name->second) > kMaxNameChars) {
                return refusal(
                    state(create ? td::ErrorCode::NICKNAME_LONG : td::ErrorCode::U_P_WRONG),
                    fmt::format("user name longer than {} characters", kMaxNameChars));
            }
            if (pwd->second.size() > kMaxPasswordBytes) {
                return refusal(
                    create ? state(td::ResponseState::Fail) : state(td::ErrorCode::U_P_WRONG),
                    fmt::format("password longer than {} bytes", kMaxPasswordBytes));
            }
            const auto account = create ? m_store.addAccount(name->second, pwd->second)
                                        : m_store.checkPassword(name->second, pwd->second);
            if (!account) {
                return nlohmann::json{{"state", state(create ? td::ErrorCode::USERNAME_EXIST
                                                             : td::ErrorCode::U_P_WRONG)}};
            }
            if (create) {
                m_playerRoads.storeNewcomer(*account);  // a new account starts the tutorial
            }
            return nlohmann::json{{"state", state(td::ResponseState::Success)},
                                  {"sessionId", m_store.newSession(*account)},
                                  {"id", std::to_string(*account)}};
        };
    };
    addServlet("UserServlet", login(false), true);
    addServlet("AddUserServlet", login(true), true);
    add("GetServers", [this](const auto&) {
        // The game path is served by this same process. The content is the server's notice
        // that the activity dialog shows.
        static constexpr const char* kNotice =
            "Welcome to the local server.\n\n"
            "Every account here lives in this machine's store: sign in each day for the "
            "seven-day rewards, and claim the events' awards on the left once their "
            "conditions hold.";
        // Built anew for each request, because m_port is not known when the servlet is registered
        // in the constructor: start() sets it, and with port 0 the system chooses it.
        nlohmann::json server = {{"id", 2},
                                 {"name", "Local"},
                                 {"ip", "127.0.0.1"},
                                 {"port", m_port},
                                 {"open", 0},
                                 {"content", engine::urlEncode(kNotice)}};
        return nlohmann::json{{"state", state(td::ResponseState::Success)},
                              {"servers", nlohmann::json::array({server})},
                              {"notice", engine::urlEncode("Welcome to the local server.")}};
    });
}

// ---- the game path ----------------------------------------------------------------------------

void LocalServer::addGamePath() {
    m_server->Post("/korvat/", [this](const httplib::Request& req, httplib::Response& res) {
        handleGame(req, res);
    });
}

// The body is a session string of fixed length followed by a package of message blocks. The post
// is counted and offered to the fault switch before it is judged readable. Then each block goes to
// its handler in order, all under one lock and into one reply.
void LocalServer::handleGame(const httplib::Request& req, httplib::Response& res) {
    ++m_gamePosts;
    const std::size_t head = td::ORI_SESSION.size();
    // The length is checked before the cut, because substr throws when the start lies past the
    // end. A body that is too short is read as an empty package and refused with 400 further down.
    const bool framed = req.body.size() >= head + td::PACK_HEAD_LEN;
    const ReplyPackage request =
        ReplyPackage::Read(framed ? std::string_view(req.body).substr(head) : std::string_view());
    // Stays empty for an unreadable body, but its address is still passed on, so such a post
    // counts as a game post for the faults.
    std::vector<int> messages;
    if (framed && request.ok()) {
        std::lock_guard lock(m_mutex);
        for (const MessageBlock& block : request.blocks) {
            messages.push_back(block.id);
            ++m_received[block.id];
        }
    }
    Fault fault;
    if (applyTransportFault(res, &messages, fault)) {
        return;
    }
    if (!framed || !request.ok()) {
        res.status = 400;
        return;
    }
    if (fault.kind == FaultKind::Malformed) {
        // The length is given because the first byte is zero, where a plain C string would end.
        // The literal is split because the "c" of "cut" is a hex digit and would otherwise join
        // the escape before it.
        res.set_content(std::string("\x00\x10\x00\x02"
                                    "cut",
                                    7),
                        kBinary);
        return;
    }
    if (fault.kind == FaultKind::LostSession) {
        res.set_content(lostSessionReply(), kBinary);
        return;
    }

    GameReply reply;
    // Unlike the two faults above, this one does not end the post: the error block goes first, and
    // the handlers still run and add their answers after it.
    if (fault.kind == FaultKind::ErrorCode) {
        korvat::ErrorProto error;
        error.set_error_id(static_cast<int>(fault.value));
        reply.add(td::RequestID::ServerInfo, error);
    }
    {
        std::lock_guard lock(m_mutex);
        GameRequest from;
        from.session = req.body.substr(0, head);
        // The initial session value means the client has not logged in, so no account is looked up
        // and accountId stays unset.
        if (from.session != td::ORI_SESSION) {
            from.accountId = m_store.accountOfSession(from.session);
        }
        for (const MessageBlock& block : request.blocks) {
            const auto entry = m_handlers.find(block.id);
            if (entry == m_handlers.end()) {
                // Not taught yet: an empty reply of its kind, so the client's waiting ends.
                engine::log::info("local server: no handler for message {}", block.id);
                ++m_unanswered[block.id];
                // A block is echoed only for messages that are configured with a reply type; for
                // others the client gets nothing.
                const auto* names = ProtobufMsgConfig::Get(static_cast<td::RequestID>(block.id));
                if (names != nullptr && !names->reply.empty()) {
                    reply.blocks.emplace_back(block.id, std::string());
                }
                continue;
            }
            // The lost-session notice replaces the whole reply, and the blocks after this one are
            // not run.
            if (entry->second.needsSession && !from.accountId) {
                res.set_content(lostSessionReply(), kBinary);
                return;
            }
            entry->second.handler(from, block, reply);
        }
    }
    if (reply.blocks.empty()) {
        // Every post gets at least one block; an empty heartbeat reply is harmless.
        reply.add(td::RequestID::SendHeartBeat, korvat::ToolProtoResponse());
    }
    engine::ByteBuffer out;
    for (const auto& [id, body] : reply.blocks) {
        // One block that does not fit fails the whole post with 500, so the client never receives
        // part of a reply.
        if (!MessageBlock::Write(out, id, body)) {
            engine::log::error("local server: reply {} does not fit a block", id);
            res.status = 500;
            return;
        }
    }
    res.set_content(out.bytes(), kBinary);
}

// ---- the update folder ------------------------------------------------------------------------

void LocalServer::addUpdateFolder() {
    // The captured part is everything after /dlr/, slashes included, and goes to ReadUpdateFile as
    // it is. A missing file gives 404. The route exists only when an update folder is set.
    m_server->Get(R"(/dlr/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        Fault fault;
        if (applyTransportFault(res, nullptr, fault)) {
            return;
        }
        const std::optional<std::string> file =
            ReadUpdateFile(m_options.updateDir, req.matches[1].str());
        if (!file) {
            res.status = 404;
            return;
        }
        res.set_content(*file, kBinary);
    });
}

// ---- control ----------------------------------------------------------------------------------

void LocalServer::addControl() {
    // fault=<kind>[:value[:count]] sets the fault switch; notice=<type> with num and items
    // ("a|b") queues a heartbeat notice; occupy=<mission id>:<occupation> sets a won city's
    // occupation (0 normal, 1 counter-attacked, 2 taken back) and tells its players.
    m_server->Post("/control", [this](const httplib::Request& req, httplib::Response& res) {
        if (!isLoopback(req.remote_addr)) {
            res.status = 403;
            return;
        }
        if (!fromOwnClient(req)) {
            refuseForeign(res);
            return;
        }
        // The fields are applied in the order fault, notice, occupy, each taking effect at once.
        // With a good fault and a bad notice the answer is 400, but the fault is already set.
        // m_mutex is not held here, since the methods called take it themselves.
        const auto form = parseForm(req.body);
        if (const auto fault = form.find("fault"); fault != form.end()) {
            const auto parsed = Fault::Parse(fault->second);
            if (!parsed) {
                res.status = 400;
                return;
            }
            setFault(*parsed);
        }
        if (const auto notice = form.find("notice"); notice != form.end()) {
            int type = 0;
            const std::string& text = notice->second;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), type);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                res.status = 400;
                return;
            }
            std::vector<std::string> items;
            // An empty list means no items: without this test the split would produce one empty
            // item. "a|b" gives two items, and "a|" gives "a" and an empty one.
            if (const auto list = form.find("items"); list != form.end() && !list->second.empty()) {
                std::string_view rest = list->second;
                while (true) {
                    const std::size_t bar = rest.find('|');
                    items.emplace_back(rest.substr(0, bar));
                    if (bar == std::string_view::npos) {
                        break;
                    }
                    rest.remove_prefix(bar + 1);
                }
            }
            const auto num = form.find("num");
            queueNotice(static_cast<td::HBType>(type), num == form.end() ? "" : num->second,
                        std::move(items));
        }
        if (const auto occupy = form.find("occupy"); occupy != form.end()) {
            // Exactly two whole numbers are needed, as in "12:1" for mission 12 and state 1. The
            // field count is tested before indexing, and the range before the cast, so that only a
            // listed occupation reaches occupyCity.
            const std::vector<std::optional<double>> fields =
                td::ParseNumberFields(occupy->second, ":");
            const std::optional<int> mission =
                fields.size() == 2 ? td::WholeNumber(fields[0]) : std::nullopt;
            const std::optional<int> state =
                fields.size() == 2 ? td::WholeNumber(fields[1]) : std::nullopt;
            if (!mission || !state || *state < td::toInt(td::OccupState::Normal) ||
                *state > td::toInt(td::OccupState::Occupieded)) {
                res.status = 400;
                return;
            }
            occupyCity(*mission, static_cast<td::OccupState>(*state));
        }
        res.set_content("ok", "text/plain");
    });
}

// Changes the city and queues the notices under one lock, so no heartbeat falls between the two.
// Each account that setOccupation returns gets the mission id with its next heartbeat; a return to
// Normal is stored without a notice.
void LocalServer::occupyCity(int missionId, td::OccupState state) {
    std::lock_guard lock(m_mutex);
    for (long long account : CampaignRoads::setOccupation(m_playerRoads, missionId, state)) {
        if (state != td::OccupState::Normal) {
            queueNoticeFor(account,
                           state == td::OccupState::Occupieding ? td::HBType::Occupying
                                                                : td::HBType::Occupyed,
                           "", {std::to_string(missionId)});
        }
    }
}

}  // namespace localserver
