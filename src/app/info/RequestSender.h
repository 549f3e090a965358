// What the info managers need of the request layer: sending one game message. The request
// layer implements it and installs itself with SetRequestSender; tests install a fake.
#pragma once

#include "app/net/RequestID.h"
#include "engine/base/Value.h"

class RequestSender {
public:
    virtual ~RequestSender() = default;
    /// Queues the message `msgType` made from the fields of `sendData`; `showWaiting` arms the
    /// waiting dialog.
    virtual void Send(td::RequestID msgType, const engine::Value& sendData, bool showWaiting) = 0;
    /// The same for a battle result, which must not be lost: the request layer keeps it with
    /// the player's account until its post is answered and posts it again after the next login
    /// otherwise. Without that (a fake), a plain Send.
    virtual void SendKept(td::RequestID msgType, const engine::Value& sendData) {
        Send(msgType, sendData, true);
    }
};

/// The request layer in force; nothing until one is installed.
RequestSender* GetRequestSender();
/// Installs the request layer (nullptr removes it).
void SetRequestSender(RequestSender* sender);
