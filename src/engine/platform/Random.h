// A seedable random source (mt19937). The same seed gives the same sequence on every platform:
// the mapping to ranges is our own, not the standard library's distributions.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : m_engine(seed) {}

    void setSeed(uint32_t seed) { m_engine.seed(seed); }
    /// Uniform integer in [lo, hi] (both included); lo > hi swaps them.
    int nextInt(int lo, int hi);
    /// Uniform float in [0, 1).
    float nextFloat();
    /// Uniform double in [0, 1).
    double nextDouble();
    /// Uniform float in [lo, hi).
    float nextFloat(float lo, float hi) { return lo + (hi - lo) * nextFloat(); }
    uint32_t nextU32() { return static_cast<uint32_t>(m_engine()); }

    /// The process-wide source (the game seeds it from the clock at start-up).
    static Random& shared();

private:
    std::mt19937 m_engine;
};

}  // namespace engine
