// One request at a time for a growth dialog, and the growth dialogs' reading of its reply. The
// guard registers the dialog's reply handlers while the dialog is on the screen and takes only
// those away when it leaves. Send refuses while a request of the dialog is out; the request is
// over when a reply of its id comes, or when none has come within the time the request layer
// waits for a post plus a margin. Only a reply whose state is Success is taken: a reply without
// a state or with another state, and a request that brought no reply, are refusals, on which
// nothing changes but the dialog's refusal handler runs.
#pragma once

#include "app/net/ReplyHandlers.h"
#include "app/net/TDHttpRequest.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class RequestGuard {
public:
    using OnSuccess =
        std::function<void(const google::protobuf::Message& reply, const engine::Value& cbData)>;
    using OnRefused = std::function<void()>;

    /// Seconds after the request layer's post time-out that a request counts as unanswered.
    static constexpr double kReplyMargin = 5;

    RequestGuard();
    ~RequestGuard();
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

    /// The dialog's handlers for replies of `id` (from onEnter). Every reply of the id ends the
    /// request that is out, whoever sent it.
    void Listen(td::RequestID id, OnSuccess onSuccess, OnRefused onRefused = {});
    /// Removes the handlers of Listen (from onExit); a request out then ends unanswered.
    void StopListening();

    /// Sends the request unless one is out; true when it went.
    bool Send(td::RequestID id, std::shared_ptr<const google::protobuf::Message> body,
              engine::Value cbData = {}, bool bNoWaiting = false);
    /// A request of the dialog is out.
    bool IsBusy() const { return m_state->busy.has_value(); }

private:
    struct State {
        std::optional<td::RequestID> busy;  ///< the id of the request that is out
        std::uint64_t serial = 0;           ///< counts requests, so an old time-out does nothing
        std::map<td::RequestID, OnRefused> refusals;
    };

    ReplyHandlers m_handlers;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    engine::TimerHandle m_timeout{};
};
