/*
 * Levels are compared as an upper bound, so 0, 1 and 2 each reset the director's flag and both
 * engine caches, while 3 passes through without effect.
 */
#include "native/ZGameControl.h"

#include "engine/core/Director.h"
#include "engine/particle/ParticleCache.h"
#include "engine/skeleton/SkeletonCache.h"

namespace native {

namespace {
constexpr int kSceneSwitchLevel = 2;
}

void ZGameControl::ClearValueForType(int level) {
    if (level <= kSceneSwitchLevel) {  // a scene switch closes every pausing dialog
        engine::Director::getInstance()->setOwnPause(false);
        engine::SkeletonCache::getInstance().clear();
        engine::ParticleCache::getInstance().clear();
    }
}

}  // namespace native
