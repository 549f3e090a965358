// The damage rolls' view of the game's shared random generator (engine::Random::shared(),
// seeded at start-up). Tests put a scripted source in its place.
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
/// A uniform whole number from lo to hi, both included.
int RandomInt(int lo, int hi);
/// Draws from `source` instead of the shared generator (not owned); nullptr goes back.
void SetRandomSource(RandomSource* source);

}  // namespace td
