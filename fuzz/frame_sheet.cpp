// Fuzzes the .plist frame-sheet reader: any bytes must parse or be refused without a crash,
// and every frame kept has a finite, non-negative rectangle.
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto sheet =
        engine::parseFrameSheet(std::string_view(reinterpret_cast<const char*>(data), size));
    if (sheet) {
        for (const auto& f : sheet->frames) {
            if (!(f.rect.size.width >= 0 && f.rect.size.height >= 0 &&
                  std::isfinite(f.rect.origin.x) && std::isfinite(f.rect.origin.y))) {
                std::abort();
            }
        }
    }
    return 0;
}
