/*
 * Forwards preloading and creation of particle effects to the engine with the file name unchanged,
 * through one shared instance made on first use; it keeps no data itself.
 */
#include "native/ParticleManager.h"

#include "engine/particle/ParticleCache.h"

namespace native {

ParticleManager* ParticleManager::GetInstance() {
    static ParticleManager instance;
    return &instance;
}

bool ParticleManager::AddPlistData(const std::string& file) {
    return engine::ParticleCache::getInstance().preload(file);
}

engine::Ptr<engine::ParticleSystem> ParticleManager::CreateParticle(const std::string& file) {
    return engine::ParticleSystem::create(file);
}

}  // namespace native
