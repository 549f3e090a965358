/*
 * Makes skeleton nodes from cached data and passes their animation events on to several handlers.
 * Each event kind gets a single engine listener, set when its first handler arrives. The listener
 * looks the handlers up when an event comes, calling the registered one first and then the added
 * ones in order, so handlers can change without the listener being set again.
 */
#include "native/SkeletonUnit.h"

#include "engine/skeleton/SkeletonCache.h"

namespace native {

engine::Ptr<SkeletonUnit> SkeletonUnit::create(const std::string& file) {
    engine::SkeletonCache::Entry entry = engine::SkeletonCache::getInstance().load(file);
    if (!entry.data) {
        return nullptr;
    }
    return engine::make<SkeletonUnit>(entry.data, entry.texture);
}

void SkeletonUnit::registerSpineEventHandler(Handler handler, engine::AnimationEventKind kind) {
    // An empty handler clears the slot; the added handlers of the kind still run.
    m_handlers[static_cast<std::size_t>(kind)] = std::move(handler);
    installDispatcher(kind);
}

void SkeletonUnit::addSpineEventHandler(Handler handler, engine::AnimationEventKind kind) {
    if (handler) {
        m_addedHandlers[static_cast<std::size_t>(kind)].push_back(std::move(handler));
        installDispatcher(kind);
    }
}

void SkeletonUnit::installDispatcher(engine::AnimationEventKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (m_dispatching[index]) {
        return;
    }
    m_dispatching[index] = true;
    setListener(kind, [this, index](const engine::AnimationEvent& event) {
        const SpineEvent spine{event.kind, event.animation, {event.name}, event.loop};
        // Copies: a handler may replace the registered one or add others while it runs; those
        // added now hear from the next event on.
        if (Handler registered = m_handlers[index]) {
            registered(spine);
        }
        // The count is taken before the loop, and access by index stays valid when a handler's
        // push_back reallocates the vector.
        const std::size_t count = m_addedHandlers[index].size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler added = m_addedHandlers[index][i];
            added(spine);
        }
    });
}

engine::Size SkeletonUnit::GetContentSize() const {
    if (m_logicalSize) {
        return *m_logicalSize;
    }
    return getDrawingExtent().size;
}

SkeletonManager* SkeletonManager::GetInstance() {
    static SkeletonManager instance;
    return &instance;
}

bool SkeletonManager::PreloadData(const std::string& file) {
    return engine::SkeletonCache::getInstance().preload(file);
}

}  // namespace native
