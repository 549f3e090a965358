// Small maps drawn as text for the map tests (see support/MapText.h): 32 x 32 px tiles.
#pragma once

#include "native/CGameTileMap.h"
#include "support/MapText.h"

#include <string>
#include <vector>

namespace maptest {

using PathDef = testsupport::MapPath;

engine::Ptr<native::CGameTileMap> makeMap(const std::vector<std::string>& rows,
                                          const std::vector<PathDef>& paths = {});

}  // namespace maptest
