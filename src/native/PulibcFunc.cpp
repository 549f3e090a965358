/*
 * Packs tiles into integer keys and back and turns the offset between two points into a sign code,
 * with no state kept between calls.
 */
#include "native/PulibcFunc.h"

#include <cmath>

namespace native {

namespace {

constexpr int kOffset = 16384;
constexpr int kSpan = 32768;

int sign(float v) {
    return v > 0.f ? 1 : (v < 0.f ? -1 : 0);
}

}  // namespace

PulibcFunc* PulibcFunc::GetInstance() {
    static PulibcFunc instance;
    return &instance;
}

int PulibcFunc::GetIntForPoint(const engine::Vec2& tile) const {
    // Floor before the cast puts -0.5 in tile -1, not 0.
    const int x = int(std::floor(tile.x)) + kOffset, y = int(std::floor(tile.y)) + kOffset;
    return x * kSpan + y;
}

engine::Vec2 PulibcFunc::GetPointForInt(int key) const {
    return {float(key / kSpan - kOffset), float(key % kSpan - kOffset)};
}

int PulibcFunc::GetDirection(const engine::Vec2& from, const engine::Vec2& to) const {
    return (sign(to.x - from.x) + 1) * 3 + (sign(to.y - from.y) + 1);
}

}  // namespace native
