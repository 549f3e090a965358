// A server request whose reply an effect attribute waits for. The wait ends at the first reply
// of the request's id, or when the connection is lost (nothing will answer then); either way
// its reply callback goes. The reply is handled even when the waiting attribute has gone with
// its effect meanwhile (a tapped prop vanishes before the server answers).
#pragma once

#include "app/net/TDHttpRequest.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <optional>

namespace effectattr {

class PendingRequest : public std::enable_shared_from_this<PendingRequest> {
public:
    using OnReply = std::function<void(const google::protobuf::Message& reply)>;

    /// Registers for the replies of the message's id, sends it, and watches the connection.
    /// `onReply` handles the reply; `onEnd` runs once when the wait ends, reply or not. Null
    /// (and nothing sent) while the connection is lost.
    static std::shared_ptr<PendingRequest> Send(MsgRecord message, bool noWaiting,
                                                OnReply onReply, std::function<void()> onEnd);
    ~PendingRequest();
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    bool IsWaiting() const { return m_waiting; }

private:
    PendingRequest(td::RequestID id, OnReply onReply, std::function<void()> onEnd)
        : m_id(id), m_onReply(std::move(onReply)), m_onEnd(std::move(onEnd)) {}
    void Finish(const google::protobuf::Message* reply);

    td::RequestID m_id;
    OnReply m_onReply;
    std::function<void()> m_onEnd;
    TDHttpRequest::CallbackHandle m_callback = 0;
    engine::TimerHandle m_watch;
    bool m_waiting = true;
};

}  // namespace effectattr
