/*
 * Keeps shared animations by name; removing one only drops the cache's reference.
 */
#include "engine/render/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

void AnimationCache::addAnimation(std::shared_ptr<Animation> animation, const std::string& name) {
    // A name already present is replaced, while holders of the earlier animation keep it.
    m_animations[name] = std::move(animation);
}

std::shared_ptr<Animation> AnimationCache::getAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    // Uses find() because operator[] would add a null entry.
    return it == m_animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    m_animations.erase(name);
}

}  // namespace engine
