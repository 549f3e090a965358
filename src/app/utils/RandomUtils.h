// The game's shared random-number generator, seeded at start-up; the damage rolls draw from
// it. Tests put a scripted source in its place.
#pragma once

#include <cstdint>

namespace td {

/// Something that gives whole numbers from lo to hi, both included.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Next(int lo, int hi) = 0;
};

/// Restarts the shared generator from `seed`.
void SeedRandom(std::uint32_t seed);
/// A uniform whole number from lo to hi, both included (lo when hi < lo).
int RandomInt(int lo, int hi);
/// Draws from `source` instead of the shared generator (not owned); nullptr goes back.
void SetRandomSource(RandomSource* source);

}  // namespace td
