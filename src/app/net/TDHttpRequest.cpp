/*
 * Queues protocol messages and posts them in batches to the game server, with single posts and
 * form posts going beside the queue. Send stores an entry, the tick packs the unsent entries under
 * one batch number, and the completion removes that batch or offers it again. Reply blocks are
 * decoded by the message table and handed to the callbacks registered for their id. Requests go
 * out through post, which checks the transport and ties each completion to a liveness flag. A lost
 * session empties the queue and blocks sending until its notice is answered.
 */
#include "app/net/TDHttpRequest.h"

#include "app/AppConfig.h"
#include "app/GameControl.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/WaitingDlg.h"
#include "app/net/MessageFraming.h"
#include "app/net/NetLinks.h"
#include "app/net/NetManager.h"
#include "app/net/ProtobufMsgConfig.h"
#include "app/net/ServletReply.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/net/ByteBuffer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncode.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <arpa/inet.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <netinet/in.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>

namespace {

using google::protobuf::Message;

// Messages queued between two ticks share one post.
constexpr float kSendInterval = 1.f / 30.f;
// Splits the error ids of a ServerInfo block: 10000 itself ends the session, 10001 is shown as an
// error, and 12 is taken as the id of a completed achievement.
constexpr int kLostSessionCode = 10000;

// Returns the pointer by reference, so that getInstance and resetInstance can write it.
TDHttpRequest*& instanceSlot() {
    static TDHttpRequest* instance = nullptr;
    return instance;
}

// The list lives outside the layer, so a layer made after resetInstance gets the same setups
// again.
std::vector<std::function<void(TDHttpRequest&)>>& standingSetups() {
    static std::vector<std::function<void(TDHttpRequest&)>> setups;
    return setups;
}

// Holds the types read from the descriptor files. It is never emptied, because the dynamic
// prototypes cached below refer to its descriptors.
google::protobuf::DescriptorPool& descriptorPool() {
    static google::protobuf::DescriptorPool pool;
    return pool;
}

engine::Scheduler& scheduler() {
    return *engine::Director::getInstance()->getScheduler();
}

void alertDebug(const std::string& text) {
    engine::log::warn("net: {}", text);
    if (NetLinks::Get().alertDebug) {
        NetLinks::Get().alertDebug(text);
    }
}

void alertErrorMsg(int code) {
    engine::log::info("net: error {} from the server", code);
    if (NetLinks::Get().alertErrorMsg) {
        NetLinks::Get().alertErrorMsg(code);
    }
}

// Without a linked text lookup the code itself is shown.
std::string getBy(const std::string& code) {
    return NetLinks::Get().getBy ? NetLinks::Get().getBy(code) : code;
}

/// The button of the resend offer.
constexpr const char* kResendText = "net001";

// The lost-session notice: one text and one button. It sits above the scenes, so a scene
// change (a loading scene giving way to its battle) cannot take it away unanswered.
void showNoticeBox(const std::string& content, std::function<void(MessageBoxDlg&)> onPress) {
    MessageBoxData data;
    data.content = getBy(content);
    data.buttons.push_back({getBy("a00009"), std::move(onPress)});
    data.aboveScenes = true;
    MessageBoxDlg::create(std::move(data))->Show();
}

// "scheme://host[:port]/..." -> host, without brackets around an IPv6 address.
std::string_view urlHost(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return {};
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    // The path is cut off first, so an @ or a colon inside it is not taken for part of the host.
    // From "user@host:8080/x" this leaves "user@host:8080", and the next steps reduce it to
    // "host".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    rest = rest.substr(rest.find('@') == std::string_view::npos ? 0 : rest.find('@') + 1);
    // Brackets are handled before the port is cut, since an IPv6 address has colons of its own:
    // "[::1]:80" gives "::1".
    if (!rest.empty() && rest.front() == '[') {
        return rest.substr(1, rest.find(']') - 1);
    }
    return rest.substr(0, rest.find(':'));
}

// Only address literals of the loopback net count, so a name such as "127.0.0.1.example.com"
// does not.
bool isLoopbackHost(std::string_view host) {
    // inet_pton needs a terminated string, which a view does not promise.
    const std::string text(host);
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        // The address comes in network order; after ntohl the first octet is on top, so 0x7F000001
        // shifted by 24 leaves 127. The whole 127 net counts, not one address.
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    return text == "localhost" ||
           (inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6));
}

// Gives 0 when the message has no error_id field of type int32.
int errorIdOf(const Message& msg) {
    const auto* field = msg.GetDescriptor()->FindFieldByName("error_id");
    if (field == nullptr || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) {
        return 0;
    }
    return msg.GetReflection()->GetInt32(msg, field);
}

}  // namespace

// ---- instance ---------------------------------------------------------------------------------

TDHttpRequest* TDHttpRequest::getInstance() {
    TDHttpRequest*& instance = instanceSlot();
    if (instance == nullptr) {
        // The descriptors come before the setups, so a setup can already create messages by name.
        RegisterAllProtobuf();
        // The slot is filled before the setups run; a setup that calls getInstance gets this layer
        // and does not start a second one.
        instance = new TDHttpRequest();
        // A setup may make a manager that adds a setup of its own; that one runs by itself.
        const std::size_t count = standingSetups().size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied out of the list, because a setup that adds another one can make the vector
            // move its elements while this one runs.
            auto setup = standingSetups()[i];
            setup(*instance);
        }
    }
    return instance;
}

void TDHttpRequest::AddStandingSetup(std::function<void(TDHttpRequest&)> setup) {
    // Stored before the check below, so that the loop in getInstance finds it when the layer is
    // made here.
    standingSetups().push_back(setup);
    if (instanceSlot() == nullptr) {
        getInstance();  // making the layer runs every setup, this one with them
        return;
    }
    setup(*instanceSlot());
}

// The standing setups stay, and the next getInstance builds a new layer with them. Callbacks
// registered directly on the old layer are gone.
void TDHttpRequest::resetInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

TDHttpRequest::TDHttpRequest() : m_delay(td::SHOW_WAITING_DIG_DELAY) {
    // The login server of the settings (the built-in address unless whoever started the game
    // chose another).
    m_transport.loginServerUrl = config::GetSettings().loginServerUrl;
    // Game messages go to the login server too until SetServer names another one.
    m_serverUrl = m_transport.loginServerUrl;
    m_payUrl = m_transport.loginServerUrl;
    m_sendTick = scheduler().schedule([this](float) { _Send(); }, kSendInterval);
    // Completions arrive from the client's poll, once per frame, paused or not.
    m_pollService = engine::Director::getInstance()->addFrameService(
        [] { engine::HttpClient::getInstance()->poll(); });
    // The link asks for the current layer instead of capturing this one, so it still works after
    // the layer has been replaced.
    GameControl::GetLinks().resetServer = [] {
        TDHttpRequest* layer = TDHttpRequest::getInstance();
        layer->ForgetSession();
        layer->ResetServer();
    };
}

// Lowering the flag keeps completions still held by the HTTP client from calling into the deleted
// layer. The send tick and the waiting timer capture this as well and must be unscheduled here.
TDHttpRequest::~TDHttpRequest() {
    *m_alive = false;
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->unschedule(m_sendTick);
    director->getScheduler()->unschedule(m_scheculeHander);
    director->removeFrameService(m_pollService);
}

// ---- messages by name -------------------------------------------------------------------------

void TDHttpRequest::RegisterAllProtobuf() {
    // A file that could not be read is tried again by the next layer made: read before the
    // resource folders were set up, it would otherwise stay missing for the process's life.
    static std::set<std::string, std::less<>> registered;
    google::protobuf::DescriptorPool& pool = descriptorPool();
    for (std::string_view file : ProtobufMsgConfig::GetDescriptorFiles()) {
        if (registered.count(file) != 0) {
            continue;
        }
        const auto data = engine::FileUtils::getInstance().getDataFromFile(std::string(file));
        google::protobuf::FileDescriptorSet set;
        if (!data || !set.ParseFromArray(data->data(), static_cast<int>(data->size()))) {
            engine::log::error("net: descriptor file \"{}\" is missing or unreadable", file);
            continue;
        }
        registered.emplace(file);
        // Every set carries its imports, so a shared import comes more than once.
        for (const auto& proto : set.file()) {
            // BuildFile needs the imports of a file in the pool already, so a set has to list them
            // before the file that uses them. Files an earlier set brought are skipped.
            if (pool.FindFileByName(proto.name()) == nullptr && pool.BuildFile(proto) == nullptr) {
                engine::log::error("net: \"{}\" in \"{}\" does not build", proto.name(), file);
            }
        }
    }
}

namespace {

// The prototype of a full name, or nullptr. Looked up once per name: a reply may hold hundreds of
// blocks.
const Message* prototypeOf(std::string_view fullName) {
    static std::unordered_map<std::string, const Message*> cache;
    static google::protobuf::DynamicMessageFactory dynamicFactory(&descriptorPool());
    const std::string name(fullName);
    if (auto found = cache.find(name); found != cache.end()) {
        return found->second;
    }
    const Message* prototype = nullptr;
    // The name must be in the pool of the descriptor files even when a generated class exists. The
    // generated prototype is then preferred, so a handler can cast the reply to its compiled
    // class; other types are built dynamically.
    if (const auto* type = descriptorPool().FindMessageTypeByName(name)) {
        const auto* generated =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
        prototype =
            generated != nullptr
                ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(generated)
                : dynamicFactory.GetPrototype(type);
    }
    // A failed lookup is not remembered, so the name can still be found once its descriptor file
    // has been registered.
    if (prototype != nullptr) {
        cache.emplace(name, prototype);
    }
    return prototype;
}

}  // namespace

// The caller owns the new message; the prototype stays with its factory. An unknown name gives
// nullptr.
std::unique_ptr<Message> TDHttpRequest::NewMessage(std::string_view fullName) {
    const Message* prototype = prototypeOf(fullName);
    return prototype != nullptr ? std::unique_ptr<Message>(prototype->New()) : nullptr;
}

// ---- framing ----------------------------------------------------------------------------------

std::optional<std::string> TDHttpRequest::PackMessages(const std::vector<const MsgRecord*>& records,
                                                       std::string_view sessionId) {
    // The package is the head with the session id, followed by one block per record in the given
    // order.
    engine::ByteBuffer buffer;
    RequestPackage::WriteHead(buffer, sessionId);
    std::string body;
    for (const MsgRecord* record : records) {
        const auto id = td::toInt(record->msgType);
        const ProtobufMsgNames* names = ProtobufMsgConfig::Get(record->msgType);
        // One string serves all records. Without clearing it, a message without body would go out
        // with the body of the one before.
        body.clear();
        if (record->sendData == nullptr) {
            // no body
        } else if (names == nullptr || names->request.empty()) {
            // Here and on a type mismatch the block is still written, only empty, so the server
            // sees the message id.
            engine::log::warn("net: message {} has no request message; sent without body", id);
        } else if (record->sendData->GetDescriptor()->full_name() != names->request) {
            engine::log::error("net: message {} carries a {}, not a {}; sent without body", id,
                               record->sendData->GetDescriptor()->full_name(), names->request);
        } else {
            record->sendData->SerializeToString(&body);
        }
        // One message that is too large fails the whole package; _Send then finds out which one it
        // was.
        if (!MessageBlock::Write(buffer, id, body)) {
            engine::log::error("net: message {} is {} bytes, more than a block holds; not sent", id,
                               body.size());
            return std::nullopt;
        }
    }
    return buffer.bytes();
}

std::optional<std::vector<TDHttpRequest::DecodedMessage>> TDHttpRequest::UnPackage(
    std::string_view respData) {
    // Nothing means the reply cannot be read and the request counts as failed. An empty list is a
    // readable reply without usable blocks, and counts as answered.
    const ReplyPackage reply = ReplyPackage::Read(respData);
    switch (reply.error) {
        case ReplyPackageError::None:
            break;
        case ReplyPackageError::TooShort:
            engine::log::warn("net: the reply is incomplete ({} bytes)", respData.size());
            return std::nullopt;
        case ReplyPackageError::IdMissing:
            alertDebug("a reply block carries no message id");
            return std::nullopt;
        case ReplyPackageError::BodyShort:
            alertDebug("a reply block is shorter than its length says");
            return std::nullopt;
    }
    std::vector<DecodedMessage> messages;
    messages.reserve(reply.blocks.size());
    for (const MessageBlock& block : reply.blocks) {
        const auto id = static_cast<td::RequestID>(block.id);
        const ProtobufMsgNames* names = ProtobufMsgConfig::Get(id);
        if (names == nullptr || names->reply.empty()) {
            engine::log::warn("net: reply block {} has no reply message; skipped", block.id);
            // An id the table does not know costs only its own block, unlike a known block that
            // does not decode.
            continue;
        }
        std::unique_ptr<Message> msg = NewMessage(names->reply);
        if (msg == nullptr ||
            !msg->ParseFromArray(block.body.data(), static_cast<int>(block.body.size()))) {
            // A reply is answered whole or not at all: its other blocks may depend on this one.
            engine::log::warn("net: reply block {} does not decode as {}; the reply fails",
                              block.id, names->reply);
            return std::nullopt;
        }
        messages.emplace_back(id, std::move(msg));
    }
    return messages;
}

// Asked at every packing, so a resent batch carries the session id of that moment. ORI_SESSION
// stands in while there is none.
std::string TDHttpRequest::makePackageHead() const {
    std::string session = m_sessionSource ? m_sessionSource() : "";
    return session.empty() ? std::string(td::ORI_SESSION) : session;
}

// ---- sending ----------------------------------------------------------------------------------

void TDHttpRequest::Send(MsgRecord message, bool bNoWaiting) {
    // Until the lost-session notice is answered, messages are dropped without a callback.
    if (m_bLostConect) {
        return;
    }
    if (!message.cbData.isNil()) {
        // Stored before the message is moved into the queue. The data is kept per message id, so a
        // second send of the same id before the reply replaces the data of the first.
        m_vCbData[message.msgType] = message.cbData;
    }
    m_sendMsgs.push_back({std::move(message), bNoWaiting, false, 0});
    if (!bNoWaiting) {
        showWaitingDlg();
    }
}

void TDHttpRequest::_Send() {
    // The records point into m_sendMsgs, so the queue must not change until they are packed. The
    // indexes are kept to mark the same entries afterwards.
    std::vector<const MsgRecord*> records;
    std::vector<std::size_t> packed;
    for (std::size_t i = 0; i < m_sendMsgs.size(); ++i) {
        if (!m_sendMsgs[i].bSended) {
            records.push_back(&m_sendMsgs[i].msg);
            packed.push_back(i);
        }
    }
    if (records.empty()) {
        return;
    }
    const std::string head = makePackageHead();
    std::optional<std::string> body = PackMessages(records, head);
    if (!body) {
        // A message that does not fit a block leaves the queue (it could never be sent), and
        // its wait ends, as no reply will come; the others go out at the next tick.
        std::erase_if(m_sendMsgs, [&](const QueueEntry& entry) {
            // Each unsent entry is packed alone to find the one that is too large. Of three queued
            // messages with an oversized second, only the second leaves.
            return !entry.bSended && !PackMessages({&entry.msg}, head).has_value();
        });
        whenResponse();
        return;
    }
    // Batch 0 is what Send and ReSend give an entry that is not in flight. Sent entries stay in
    // the queue under their number, so a failed batch can be sent again.
    const std::uint64_t batch = ++m_nextBatch;
    // The marks must be set before post: a refused address completes inside that call, and the
    // completion looks for the entries by their batch.
    for (std::size_t i : packed) {
        m_sendMsgs[i].bSended = true;
        m_sendMsgs[i].batch = batch;
    }
    post(m_serverUrl, std::move(*body), [this, batch](const engine::HttpResponse& response) {
        OnRequestFinished(batch, response);
    });
}

void TDHttpRequest::SendPrivate(const MsgRecord& message) {
    SendPrivate(message, {});
}

// Goes past the queue: no waiting dialog, no resend offer. The done callback gets false at once
// when nothing can be sent, but is not called when ForgetSession or the end of the layer drops the
// completion.
void TDHttpRequest::SendPrivate(const MsgRecord& message,
                                std::function<void(bool delivered)> done) {
    std::optional<std::string> body;
    if (!m_bLostConect) {
        body = PackMessages({&message}, makePackageHead());
    }
    if (!body) {
        if (done) {
            done(false);
        }
        return;
    }
    post(m_serverUrl, std::move(*body),
         [this, done = std::move(done)](const engine::HttpResponse& response) {
             OnPrivateRequestFinished(response, done);
         });
}

void TDHttpRequest::SendNoProto(const std::string& subAddr,
                                const std::optional<FormFields>& sendData, NoProtoCallback cb) {
    SendNoProto(subAddr, sendData, std::move(cb), {});
}

void TDHttpRequest::SendNoProto(const std::string& subAddr,
                                const std::optional<FormFields>& sendData, NoProtoCallback cb,
                                std::function<void(ServletEnd)> ended) {
    // The reply callback does not run here; only ended learns of the failure.
    if (m_bLostConect) {
        if (ended) {
            ended(ServletEnd::Failed);
        }
        return;
    }
    std::string body = sendData ? engine::formEncode(*sendData) : std::string();
    // The wait starts before the post, because a refused address completes inside post and its
    // completion has to find the wait to end it.
    showWaitingDlg();
    // The reply is paired with the callback of its own request, whatever the order of arrival.
    post(m_transport.loginServerUrl + subAddr, std::move(body),
         [this, cb = std::move(cb), ended = std::move(ended)](const engine::HttpResponse& response) {
             OnNoProtoRequestFinished(cb, ended, response);
         });
}

// The scheme plays no part here; text without "://" has no host and is not loopback.
bool TDHttpRequest::IsLoopbackUrl(std::string_view url) {
    return isLoopbackHost(urlHost(url));
}

// HTTPS may go to any host, plain HTTP only to this machine unless the settings allow more. The
// scheme is compared in lower case, and any other scheme is refused.
bool TDHttpRequest::IsTransportAllowed(std::string_view url) const {
    if (url.starts_with("https://")) {
        return true;
    }
    return url.starts_with("http://") &&
           (isLoopbackHost(urlHost(url)) || m_transport.allowPlainHttp);
}

void TDHttpRequest::post(const std::string& url, std::string body,
                         std::function<void(const engine::HttpResponse&)> onComplete) {
    // Holds the flag that is current when the post is made. ForgetSession swaps in a new one,
    // which silences older posts and leaves later ones working.
    std::weak_ptr<bool> alive = m_alive;
    auto guarded = [alive, onComplete = std::move(onComplete)](const engine::HttpResponse& r) {
        if (!alive.expired() && *alive.lock()) {
            onComplete(r);
        }
    };
    if (!IsTransportAllowed(url)) {
        // Every post carries the session id or may carry the password.
        engine::log::error("net: refused to post over plain HTTP to a non-loopback host");
        // The refusal takes the same path as a network failure, so callers end their wait and
        // report it as usual. It runs before post returns.
        engine::HttpResponse refused;
        refused.error = engine::HttpError::Other;
        refused.message = "plain HTTP to a non-loopback host is refused";
        guarded(refused);
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = url;
    request.body = std::move(body);
    request.headers.push_back("X-Korvat-Client: game");  // tells the game from a web page's form
    request.timeoutSeconds = m_transport.timeoutSeconds;
    request.maxReplyBytes = m_transport.maxReplyBytes;
    request.onComplete = std::move(guarded);
    engine::HttpClient::getInstance()->send(std::move(request));
}

// ---- completions ------------------------------------------------------------------------------

void TDHttpRequest::OnRequestFinished(std::uint64_t batch, const engine::HttpResponse& response) {
    // A cancelled request or a lost session brings no resend offer.
    if (m_bLostConect || response.error == engine::HttpError::Cancelled) {
        return;
    }
    if (response.error != engine::HttpError::None || response.status != 200) {
        // A reply with any status but 200 is a failure like a broken connection: the batch is
        // offered again.
        std::string ids;
        for (const QueueEntry& entry : m_sendMsgs) {
            if (entry.batch == batch) {
                ids += fmt::format(" {}", td::toInt(entry.msg.msgType));
            }
        }
        engine::log::warn("net: batch failed (error {}, status {}, {}); messages:{}",
                          static_cast<int>(response.error), response.status, response.message, ids);
        alertDebug("the request failed");
        // The waiting dialog goes before the resend box comes up.
        whenResponse();
        OnRequestFailed(batch);
        return;
    }
    // The wait ends before the callbacks run. A callback that sends a new message starts a wait of
    // its own, which a later call here would end.
    whenResponse();
    if (!OnRequestSuccess(response.body)) {
        // A reply that cannot be read answers nothing: the batch is offered again.
        engine::log::warn("net: batch answered with a reply that cannot be read ({} bytes)",
                          response.body.size());
        // Resending is possible because an unreadable reply has reached no callback: UnPackage
        // decodes every block before the first is dispatched.
        OnRequestFailed(batch);
        return;
    }
    // A lost-session notice in the reply has emptied the queue: then nothing was answered.
    std::vector<std::function<void()>> answered;
    // The calls are copied out first, since CleanMsgData destroys the entries. They run last, when
    // the queue is no longer being walked, so each may send again.
    for (const QueueEntry& entry : m_sendMsgs) {
        if (entry.batch == batch && entry.msg.onAnswered) {
            answered.push_back(entry.msg.onAnswered);
        }
    }
    CleanMsgData(batch);
    for (const auto& call : answered) {
        call();
    }
}

// Failures are not shown to the player; only done hears of them. Delivered means status 200 with a
// readable reply, even if that reply reports a lost session.
void TDHttpRequest::OnPrivateRequestFinished(const engine::HttpResponse& response,
                                             const std::function<void(bool delivered)>& done) {
    bool delivered = false;
    if (!m_bLostConect) {
        if (response.error == engine::HttpError::None && response.status == 200) {
            delivered = OnRequestSuccess(response.body);
        } else if (response.status != 0) {
            engine::log::info("net: single post answered with status {}", response.status);
        }
    }
    if (done) {
        done(delivered);
    }
}

void TDHttpRequest::OnNoProtoRequestFinished(const NoProtoCallback& cb,
                                             const std::function<void(ServletEnd)>& ended,
                                             const engine::HttpResponse& response) {
    auto report = [&ended](ServletEnd end) {
        if (ended) {
            ended(end);
        }
    };
    if (response.error == engine::HttpError::Cancelled) {
        report(ServletEnd::Failed);
        return;
    }
    ServletEnd end = ServletEnd::Failed;
    if (response.error != engine::HttpError::None || response.status != 200) {
        alertDebug(
            fmt::format("the servlet request failed (error code {})",
                        response.status != 0 ? response.status : static_cast<int>(response.error)));
    } else {
        ServletReply reply = ServletReply::Read(response.body);
        if (reply.kind == ServletReply::Kind::Refused) {
            alertErrorMsg(reply.state);
            end = ServletEnd::Refused;
        } else {
            // A body that is no JSON object also counts as answered, and the callback then gets an
            // empty optional.
            if (cb) {
                cb(reply.json);
            }
            end = ServletEnd::Answered;
        }
    }
    whenResponse();
    // Reported last, when the wait has already ended.
    report(end);
}

// False means only that the reply could not be read. A lost session returns true and leaves the
// remaining blocks undelivered.
bool TDHttpRequest::OnRequestSuccess(std::string_view respData) {
    auto messages = UnPackage(respData);
    if (!messages) {
        return false;
    }
    for (auto& [id, msg] : *messages) {
        if (id == td::RequestID::ServerInfo) {
            const int errorId = errorIdOf(*msg);
            if (errorId == kLostSessionCode) {
                OnLostConnect();
                return true;
            }
            if (errorId > kLostSessionCode) {
                alertErrorMsg(errorId);
                // An error block stops here, while a block with a lower id goes on to the
                // callbacks registered for ServerInfo.
                continue;
            }
            engine::log::info("net: achievement {} completed", errorId);
            if (NetLinks::Get().addAchievementText) {
                NetLinks::Get().addAchievementText(errorId);
            }
        }
        DispatchEvents(id, *msg);
    }
    return true;
}

void TDHttpRequest::DispatchEvents(td::RequestID id, const Message& msg) {
    auto found = m_callbacks.find(id);
    if (found == m_callbacks.end() || found->second.empty()) {
        return;  // the stored callback data waits for a later reply
    }
    // A callback may register or unregister callbacks while it runs.
    const std::vector<Registration> callbacks = found->second;
    for (const Registration& registration : callbacks) {
        engine::Value cbData;
        // The first callback takes the stored data and later ones get an empty value. It is erased
        // before the call, so data stored by a callback that sends the same id again is kept.
        if (auto data = m_vCbData.find(id); data != m_vCbData.end()) {
            cbData = std::move(data->second);
            m_vCbData.erase(data);
        }
        registration.callback(msg, cbData);
    }
}

// The batch stays in the queue marked as sent, so the tick leaves it alone until a button decides.
void TDHttpRequest::OnRequestFailed(std::uint64_t batch) {
    MessageBoxData data;
    data.content = getBy("a00316");
    data.aboveScenes = true;  // the offer outlives a scene change until it is answered
    data.buttons.push_back({getBy(kResendText), [this, batch](MessageBoxDlg&) { ReSend(batch); }});
    const auto& getWayOut = NetLinks::Get().getWayOut;
    if (std::optional<NetLinks::WayOut> wayOut = getWayOut ? getWayOut() : std::nullopt) {
        // Taking the way out gives the batch up.
        data.buttons.push_back({getBy(wayOut->textCode),
                                [this, batch, take = std::move(wayOut->take)](MessageBoxDlg&) {
                                    // The batch is removed first, so it is already gone when the
                                    // way out acts.
                                    CleanMsgData(batch);
                                    if (take) {
                                        take();
                                    }
                                }});
    }
    MessageBoxDlg::create(std::move(data))->Show();
}

// Only clears the marks. The next tick packs these entries together with newer ones under a new
// batch number; if the batch has left the queue meanwhile, nothing happens.
void TDHttpRequest::ReSend(std::uint64_t batch) {
    for (QueueEntry& entry : m_sendMsgs) {
        if (entry.batch == batch) {
            entry.bSended = false;
            entry.batch = 0;
            if (!entry.bNoWait) {
                showWaitingDlg();
            }
        }
    }
}

void TDHttpRequest::CleanMsgData(std::uint64_t batch) {
    std::erase_if(m_sendMsgs, [batch](const QueueEntry& entry) { return entry.batch == batch; });
}

void TDHttpRequest::OnLostConnect() {
    // No heartbeat should go out for a session the server has ended.
    g_NetManager()->stopHeartBeat();
    m_bLostConect = true;
    // What was queued belongs to the lost session; none of it may go out with it.
    m_sendMsgs.clear();
    showNoticeBox("a00277", [this](MessageBoxDlg&) {
        // The flag falls only after the logout, so a message sent during it is still dropped.
        GameControl::Logout();
        m_bLostConect = false;
    });
}

// ---- callbacks and servers --------------------------------------------------------------------

TDHttpRequest::CallbackHandle TDHttpRequest::registerCallback(td::RequestID messaeType,
                                                              Callback callback) {
    // Handles are counted across all ids, so the same function registered twice can be removed
    // separately.
    const CallbackHandle handle = ++m_nextCallback;
    m_callbacks[messaeType].push_back({handle, std::move(callback)});
    return handle;
}

void TDHttpRequest::unregisterCallback(td::RequestID messaeType,
                                       std::optional<CallbackHandle> callback) {
    auto found = m_callbacks.find(messaeType);
    if (found == m_callbacks.end()) {
        return;
    }
    // Without a handle every callback of the id goes, whoever registered it. An unknown handle
    // changes nothing.
    if (!callback) {
        m_callbacks.erase(found);
        return;
    }
    auto& list = found->second;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Registration& r) { return r.handle == *callback; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void TDHttpRequest::SetServer(std::string_view ip, int port) {
    std::string_view scheme = m_transport.gameServerScheme;
    // Without a scheme of its own the game server takes the login server's, the part before "://".
    if (scheme.empty()) {
        scheme = std::string_view(m_transport.loginServerUrl);
        scheme = scheme.substr(0, scheme.find("://"));
    }
    m_serverUrl = fmt::format("{}://{}:{}/korvat/", scheme, ip, port);
}

// Queued messages that are not yet posted go to the login server from now on.
void TDHttpRequest::ResetServer() {
    m_serverUrl = m_transport.loginServerUrl;
}

void TDHttpRequest::ForgetSession() {
    *m_alive = false;  // completions of the posts made so far find it and do nothing
    // New posts need a raised flag of their own; reusing the old one would silence them too.
    m_alive = std::make_shared<bool>(true);
    m_sendMsgs.clear();
    m_vCbData.clear();
    // The dropped completions can no longer end the wait, so it ends here.
    whenResponse();
}

void TDHttpRequest::SetTransport(Transport transport) {
    // Compared before m_transport is replaced. A server chosen by SetServer is kept; only an
    // address that was still the login server's follows the change.
    if (m_serverUrl == m_transport.loginServerUrl) {
        m_serverUrl = transport.loginServerUrl;
    }
    m_payUrl = transport.loginServerUrl;
    m_transport = std::move(transport);
}

// Applies to the next wait only, as showWaitingDlg restores the default. Zero and negative values
// are ignored.
void TDHttpRequest::setDelayTime(float delay) {
    if (delay > 0) {
        m_delay = delay;
    }
}

// ---- waiting dialog ---------------------------------------------------------------------------

WaitingDlg* TDHttpRequest::GetWaitingDlg() const {
    // The pointer is not owned, and is null while no dialog is up.
    return m_waitingLayer.lock().get();
}

void TDHttpRequest::showWaitingDlg() {
    // Ends an earlier wait first, so there is at most one timer and one dialog, and the delay
    // counts from the latest request.
    whenResponse();
    m_scheculeHander = scheduler().scheduleOnce(
        [this] {
            // The timer has fired, so its handle must not be unscheduled later.
            m_scheculeHander = {};
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (m_waitingLayer.expired() && scene != nullptr) {
                auto dialog = WaitingDlg::create();
                scene->addChild(dialog);
                // Only a weak pointer is kept: the dialog belongs to its scene, and when it goes
                // with the scene the next wait can make a new one.
                m_waitingLayer = dialog;
            }
        },
        m_delay);
    m_delay = td::SHOW_WAITING_DIG_DELAY;
}

void TDHttpRequest::unScheduleShowWaitingDlg() {
    scheduler().unschedule(m_scheculeHander);
    m_scheculeHander = {};
}

void TDHttpRequest::whenResponse() {
    unScheduleShowWaitingDlg();
    if (!m_waitingLayer.expired()) {
        // Forgotten before the event, so a listener that calls back into the layer finds no
        // dialog. The layer does not remove it itself but announces the end of the wait.
        m_waitingLayer.reset();
        td::dispatchEvent(td::STOP_WAITING);
    }
}
