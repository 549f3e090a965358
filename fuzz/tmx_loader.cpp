// Fuzzes the TMX map loader, then looks up every cell's tileset and tile rectangle. The input is
// the map, optionally followed by a NUL byte and the text served for any tileset file it names.
#include "engine/tilemap/TMXMapInfo.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\0');
    std::string_view tileset =
        cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    auto map = engine::TMXMapInfo::parse(
        input.substr(0, cut), "Map/fuzz.tmx",
        [&](const std::string&) -> std::optional<std::string> {
            if (cut == std::string_view::npos) {
                return std::nullopt;
            }
            return std::string(tileset);
        });
    if (!map) {
        return 0;
    }
    for (const engine::TMXLayerInfo& layer : map->layers) {
        for (uint32_t gid : layer.gids) {
            if (const engine::TMXTileset* ts = map->tilesetForGid(gid)) {
                (void)ts->tileRect(gid);
                (void)map->tileProperties(gid);
            }
        }
    }
    return 0;
}
