/*
 * Maps raw 32-bit draws to integers, floats and doubles; the number of draws each call takes
 * shapes the repeatable sequence.
 */
#include "engine/platform/Random.h"

#include <utility>

namespace engine {

int Random::nextInt(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
    if (range > 0xffffffffull) {
        return static_cast<int>(static_cast<int64_t>(lo) + nextU32());
    }
    // Rejection sampling keeps the result unbiased.
    uint32_t r32 = static_cast<uint32_t>(range);
    // Highest draw kept. For 10 values it is 4294967289, leaving 4294967290 draws, a multiple of
    // 10; the top six are drawn again.
    uint32_t limit = 0xffffffffu - (0xffffffffu % r32 + 1) % r32;
    uint32_t v;
    do {
        v = nextU32();
    } while (v > limit);
    return static_cast<int>(static_cast<int64_t>(lo) + v % r32);
}

float Random::nextFloat() {
    // 24 bits fit a float exactly, so rounding never reaches 1.
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

double Random::nextDouble() {
    uint64_t hi = nextU32() >> 5, lo = nextU32() >> 6;  // 53 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

Random& Random::shared() {
    static Random random;
    return random;
}

}  // namespace engine
