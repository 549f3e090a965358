#include "app/utils/RandomUtils.h"

#include <random>

namespace td {

namespace {

std::mt19937& generator() {
    static std::mt19937 engine(5489u);
    return engine;
}

RandomSource*& installedSource() {
    static RandomSource* source = nullptr;
    return source;
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

int RandomInt(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    if (RandomSource* source = installedSource()) {
        return source->Next(lo, hi);
    }
    // Our own mapping, so the same seed gives the same numbers with every standard library.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = 0;
    do {
        draw = generator()();
    } while (draw >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

void SetRandomSource(RandomSource* source) {
    installedSource() = source;
}

}  // namespace td
