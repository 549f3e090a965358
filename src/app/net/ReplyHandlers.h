// The reply callbacks one owner (a battle scene, a result layer) registers on the request layer
// and takes away together when it leaves, leaving the callbacks of others in place.
#pragma once

#include "app/net/TDHttpRequest.h"

#include <utility>
#include <vector>

class ReplyHandlers {
public:
    void Add(td::RequestID id, TDHttpRequest::Callback callback);
    /// Unregisters every callback added here (nothing to do when none was).
    void RemoveAll();
    bool Empty() const { return m_handles.empty(); }

private:
    std::vector<std::pair<td::RequestID, TDHttpRequest::CallbackHandle>> m_handles;
};
