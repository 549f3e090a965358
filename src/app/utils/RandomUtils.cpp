/*
 * Sends each draw to the installed source if there is one, otherwise to the shared engine
 * generator.
 */
#include "app/utils/RandomUtils.h"

#include "engine/platform/Random.h"

namespace td {

namespace {

// Returns a reference to the pointer, so SetRandomSource can assign through it.
RandomSource*& installedSource() {
    static RandomSource* source = nullptr;
    return source;
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
    engine::Random::shared().setSeed(seed);
}

int RandomInt(int lo, int hi) {
    if (RandomSource* source = installedSource()) {
        return source->Next(lo, hi);
    }
    return engine::Random::shared().nextInt(lo, hi);
}

void SetRandomSource(RandomSource* source) {
    installedSource() = source;
}

}  // namespace td
