// Fuzzes the TMX map loader, then looks up every cell's tileset and tile rectangle.
#include "engine/tilemap/TMXMapInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = engine::TMXMapInfo::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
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
