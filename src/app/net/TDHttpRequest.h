// The client's one road to its servers: batched game messages (a 1/30 s tick packs every queued
// message into one POST), single game messages posted at once, and form-encoded servlet posts to
// the login server with JSON replies. It also owns the waiting dialog, the resend offer after a
// failed batch, the lost-session state and the server's error channel (ServerInfo).
#pragma once

#include "app/net/RequestID.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"
#include "engine/net/HttpClient.h"

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WaitingDlg;

/// What a feature hands to Send or SendPrivate.
struct MsgRecord {
    td::RequestID msgType{};
    /// The request message, of the type the message table names for msgType; nullptr sends the
    /// request without body.
    std::shared_ptr<const google::protobuf::Message> sendData;
    /// Handed back to the first callback of the reply's id; nil: none.
    engine::Value cbData;
    /// Called once the batch that carries the message is answered with a readable reply; never
    /// when the session is lost, the batch is given up or the session is forgotten first.
    std::function<void()> onAnswered = {};
};

/// The form fields of a servlet post, sent in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

class TDHttpRequest {
public:
    /// Called with the decoded reply and the callback data (nil for all but the first callback).
    using Callback =
        std::function<void(const google::protobuf::Message& msg, const engine::Value& cbData)>;
    /// Called with the decoded JSON object, or nothing when the body is no JSON object.
    using NoProtoCallback = std::function<void(const std::optional<nlohmann::json>& reply)>;
    /// Names one registration of a callback.
    using CallbackHandle = std::uint64_t;

    /// How posts travel. The session id and the password go only over HTTPS, except to a
    /// loopback address (the local server); plain HTTP elsewhere is refused unless
    /// allowPlainHttp, a developer switch, is set.
    struct Transport {
        std::string loginServerUrl{td::SERVER_URL};  ///< ends in "/"; servlets go here
        /// Scheme of the URLs SetServer makes; empty: the login server's scheme.
        std::string gameServerScheme;
        bool allowPlainHttp = false;
        double timeoutSeconds = 100.0;  ///< of every post; tests shorten it
        /// A longer reply is a failed post (no game reply comes near it).
        std::uint64_t maxReplyBytes = engine::HttpRequest::kDefaultMaxReplyBytes;
    };

    /// The layer, made on the first call (with the descriptor files registered first), which
    /// starts the 1/30 s send tick; the tick is never cancelled.
    static TDHttpRequest* getInstance();
    /// Drops the layer so the next getInstance() makes a fresh one. For tests, after
    /// Director::reset().
    static void resetInstance();
    /// What a manager that lives as long as the process sets up on the layer (its reply
    /// handlers, the session source): run on the layer now (made if needed) and again on every
    /// layer made later, so a replaced layer never leaves a manager without its replies. It runs
    /// once on each layer: also when the layer is made by this call.
    static void AddStandingSetup(std::function<void(TDHttpRequest&)> setup);

    ~TDHttpRequest();
    TDHttpRequest(const TDHttpRequest&) = delete;
    TDHttpRequest& operator=(const TDHttpRequest&) = delete;

    /// Registers the compiled descriptor files "pb/*.pb", each once per process; a file that
    /// could not be read is tried again by a later call. Messages are then made and read by
    /// full name.
    static void RegisterAllProtobuf();
    /// A new empty message of a full name ("korvat.ErrorProto"), or nullptr when no
    /// registered file defines it. Messages that the game's generated classes know are made
    /// as those classes, so features can read them as such.
    static std::unique_ptr<google::protobuf::Message> NewMessage(std::string_view fullName);

    /// Queues the message for the next batch, keeps its cbData for its id and arms the
    /// waiting dialog unless bNoWaiting. Does nothing while the session is lost.
    void Send(MsgRecord message, bool bNoWaiting = false);
    /// Posts one message at once in its own POST: no queue, no waiting dialog, no resend
    /// offer, its cbData is not kept. Does nothing while the session is lost.
    void SendPrivate(const MsgRecord& message);
    /// The same, telling `done` whether the post was answered with a readable reply (false also
    /// when nothing could be posted), so a sender can keep what it must not lose.
    void SendPrivate(const MsgRecord& message, std::function<void(bool delivered)> done);
    /// Posts a form to the login server + subAddr (no body without fields) and arms the waiting
    /// dialog; the reply goes to this request's own callback. Does nothing while the session
    /// is lost.
    void SendNoProto(const std::string& subAddr, const std::optional<FormFields>& sendData,
                     NoProtoCallback cb);
    /// How a servlet post ended: a reply handed to the callback, a refused state shown as an
    /// error message, or no reply (a failed or cancelled transport, or nothing could be sent).
    enum class ServletEnd { Answered, Refused, Failed };
    /// The same, also telling `ended` how the post ended, after the callback; every post ends
    /// once, so a sender can leave its busy state whatever happened.
    void SendNoProto(const std::string& subAddr, const std::optional<FormFields>& sendData,
                     NoProtoCallback cb, std::function<void(ServletEnd)> ended);

    /// The same callback may be registered twice and is then called twice.
    CallbackHandle registerCallback(td::RequestID messaeType, Callback callback);
    /// Removes that registration; without a handle, every callback of the id (also those of
    /// other modules).
    void unregisterCallback(td::RequestID messaeType,
                            std::optional<CallbackHandle> callback = std::nullopt);

    /// Makes scheme://ip:port/korvat/ the target of batched and single posts.
    void SetServer(std::string_view ip, int port);
    /// Makes the login server the target again (logout).
    void ResetServer();
    /// Logout: the queued messages, the kept callback data and the waiting dialog go, and the
    /// replies of posts already sent are ignored, so nothing of the session that ended reaches
    /// the next one.
    void ForgetSession();
    const std::string& GetServerUrl() const { return m_serverUrl; }
    /// The URL's host is an address literal of the loopback net ("127.0.0.1", "::1") or
    /// "localhost": the local server.
    static bool IsLoopbackUrl(std::string_view url);
    const std::string& GetPayUrl() const { return m_payUrl; }
    /// When above 0, the delay of the next armed waiting dialog only.
    void setDelayTime(float delay);

    /// The player's session id, written at the head of every game post; unset or empty:
    /// ORI_SESSION.
    void SetSessionSource(std::function<std::string()> source) { m_sessionSource = std::move(source); }

    /// A new login server also becomes the target while no game server is chosen.
    void SetTransport(Transport transport);
    const Transport& GetTransport() const { return m_transport; }

    /// True from a lost-session notice until the player acknowledges it.
    bool IsLostConnect() const { return m_bLostConect; }
    /// Queue entries not yet answered (packed or not).
    std::size_t GetQueueSize() const { return m_sendMsgs.size(); }
    /// The waiting dialog shown now, or nullptr.
    WaitingDlg* GetWaitingDlg() const;

    /// The session-id head, then one block per record; nothing when a body does not fit a
    /// block (with a log line). Shared by the tick, single posts and the benchmark.
    static std::optional<std::string> PackMessages(const std::vector<const MsgRecord*>& records,
                                                   std::string_view sessionId);
    /// The decoded messages of a reply body, in reply order, or nothing when the framing is
    /// broken (with the developer alert) or a block does not decode as its reply message.
    /// Blocks whose id has no reply message are skipped with a log line.
    using DecodedMessage = std::pair<td::RequestID, std::unique_ptr<google::protobuf::Message>>;
    static std::optional<std::vector<DecodedMessage>> UnPackage(std::string_view respData);

private:
    struct QueueEntry {
        MsgRecord msg;
        bool bNoWait = false;
        bool bSended = false;
        std::uint64_t batch = 0;  ///< the POST that carries it, 0 while unpacked
    };
    struct Registration {
        CallbackHandle handle;
        Callback callback;
    };

    TDHttpRequest();

    void _Send();
    void post(const std::string& url, std::string body,
              std::function<void(const engine::HttpResponse&)> onComplete);
    bool IsTransportAllowed(std::string_view url) const;
    std::string makePackageHead() const;

    void OnRequestFinished(std::uint64_t batch, const engine::HttpResponse& response);
    void OnPrivateRequestFinished(const engine::HttpResponse& response,
                                  const std::function<void(bool delivered)>& done);
    void OnNoProtoRequestFinished(const NoProtoCallback& cb,
                                  const std::function<void(ServletEnd)>& ended,
                                  const engine::HttpResponse& response);
    /// Dispatches the reply's messages; false, dispatching none, when it cannot be read.
    bool OnRequestSuccess(std::string_view respData);
    void DispatchEvents(td::RequestID id, const google::protobuf::Message& msg);
    void OnRequestFailed(std::uint64_t batch);
    void ReSend(std::uint64_t batch);
    void CleanMsgData(std::uint64_t batch);
    void OnLostConnect();

    void showWaitingDlg();
    void whenResponse();
    void unScheduleShowWaitingDlg();

    std::vector<QueueEntry> m_sendMsgs;
    std::map<td::RequestID, std::vector<Registration>> m_callbacks;
    std::map<td::RequestID, engine::Value> m_vCbData;
    std::string m_serverUrl;
    std::string m_payUrl;
    float m_delay;
    engine::TimerHandle m_scheculeHander;
    engine::WeakPtr<WaitingDlg> m_waitingLayer;
    bool m_bLostConect = false;
    Transport m_transport;
    std::function<std::string()> m_sessionSource;
    engine::TimerHandle m_sendTick;
    std::uint64_t m_pollService = 0;
    std::uint64_t m_nextBatch = 0;
    /// Cleared when the layer goes, so completions of its posts that arrive later do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
