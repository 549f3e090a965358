/*
 * Registers callbacks on the request layer and keeps each id with its handle, because
 * unregistering by id alone would remove other owners' callbacks too.
 */
#include "app/net/ReplyHandlers.h"

void ReplyHandlers::Add(td::RequestID id, TDHttpRequest::Callback callback) {
    m_handles.emplace_back(id,
                           TDHttpRequest::getInstance()->registerCallback(id, std::move(callback)));
}

void ReplyHandlers::RemoveAll() {
    // Returning here also avoids getInstance, which would create the request layer just to remove
    // nothing.
    if (m_handles.empty()) {
        return;
    }
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    for (const auto& [id, handle] : m_handles) {
        layer->unregisterCallback(id, handle);
    }
    m_handles.clear();
}
