// Particle effects of the battle: preloading ".plist" descriptions during the loading screen
// and making particle nodes from them for effects.
#pragma once

#include "engine/particle/ParticleSystem.h"

#include <string>

namespace native {

class ParticleManager {
public:
    static ParticleManager* GetInstance();
    /// Loads the description `file` (path with ".plist") and its texture now. False when it
    /// cannot be loaded.
    bool AddPlistData(const std::string& file);
    /// A particle node of `file`; null when it cannot be loaded. Particles never turn with
    /// the node's rotation, so callers give the start spin they want through setStartSpin.
    engine::Ptr<engine::ParticleSystem> CreateParticle(const std::string& file);
};

}  // namespace native
