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
    if (!handler) {
        setListener(kind, nullptr);
        return;
    }
    setListener(kind, [handler = std::move(handler)](const engine::AnimationEvent& event) {
        handler(SpineEvent{event.kind, event.animation, {event.name}, event.loop});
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
