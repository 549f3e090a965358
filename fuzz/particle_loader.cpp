// Fuzzes the particle description loader and, for what loads, a few steps of the simulation.
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleEmitter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto description = engine::ParticleDescription::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!description) {
        return 0;
    }
    engine::ParticleEmitter emitter(*description);
    for (float dt : {0.016f, 0.5f, 3.f, 0.016f}) {
        emitter.update(dt, {1.f, 2.f});
    }
    if (emitter.particles().size() > static_cast<std::size_t>(description->maxParticles)) {
        __builtin_trap();  // the count must never exceed the maximum
    }
    return 0;
}
