/*
 * Turns rows of text and path definitions into a game map; a text that fails to parse gives a null
 * map, which callers have to check for.
 */
#include "MapFixture.h"

#include "engine/tilemap/TMXMapInfo.h"

namespace maptest {

engine::Ptr<native::CGameTileMap> makeMap(const std::vector<std::string>& rows,
                                          const std::vector<PathDef>& paths) {
    auto info = engine::TMXMapInfo::parse(testsupport::MapText(rows, paths), "fixture");
    if (!info) {
        return nullptr;
    }
    return native::CGameTileMap::createWithInfo(
        std::make_shared<const engine::TMXMapInfo>(std::move(*info)), "", 0);
}

}  // namespace maptest
