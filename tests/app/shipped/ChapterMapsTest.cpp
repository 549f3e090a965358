// What is tested: the battle maps of the campaign's two chapters as data.
// Setup: each map is opened the way the battle opens it (CGameTileMap::create with its map type),
// with the road types its missions open made passable.
// Expected: it loads without a warning, draws a ground layer in every cell, names only the
// objects res/Map/README.md lists, and fits together: every path is walkable from end to end
// (a transfer point is reached by a jump) and reaches the own base (but for a boss's guard
// path and a wave marker's place), the road types it opens
// are needed, the birth point, the own base and the points where barracks put their soldiers
// are on walkable ground joined to it, enemy bases stand by a path, and on resource maps each
// resource hole holds the end of a path.
#include "app/utils/constants/GameEnums.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using engine::Rect;
using engine::Vec2;

namespace {

struct ChapterMap {
    const char* file;
    td::MapType type;
    std::vector<int> openedRoadTypes;  ///< what its missions open (move blocks, triggers)
    bool barracks = true;  ///< false where its missions send soldiers by the conveyor
    /// Paths a boss walks from the enemy's side to where it stands guard: they need not reach
    /// the own base.
    std::vector<int> guardPaths = {};
    /// Short paths nobody walks that hold the place of a wave's marker: they need not reach
    /// the own base either.
    std::vector<int> markerPaths = {};
};

const std::vector<ChapterMap> kChapterMaps = {
    {"Map/chapter1_01", td::MapType::TuiTa, {}, true, {}, {9}},
    {"Map/chapter1_02", td::MapType::TuiTa, {}},
    {"Map/chapter1_03", td::MapType::TuiTa, {}},
    {"Map/chapter1_04", td::MapType::ZiYuan, {5}, false},
    {"Map/chapter1_05", td::MapType::TuiTa, {}},
    {"Map/chapter1_06", td::MapType::FangShou, {}, true, {}, {9}},
    {"Map/chapter2_01", td::MapType::TuiTa, {}},
    {"Map/chapter2_02", td::MapType::TuiTa, {}},
    {"Map/chapter2_03", td::MapType::TuiTa, {}},
    {"Map/chapter2_04", td::MapType::TuiTa, {}, true, {3}},
};

/// The object names of the "build" table of res/Map/README.md: every backticked name in the
/// first cell of its rows.
std::set<std::string> documentedBuildNames() {
    std::ifstream in(testsupport::sourceDir() / "res/Map/README.md");
    std::set<std::string> names;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line.find("`build`") != std::string::npos;
            continue;
        }
        if (!inSection || line.rfind("| `", 0) != 0) {
            continue;
        }
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::size_t open = cell.find('`'); open != std::string::npos;) {
            std::size_t close = cell.find('`', open + 1);
            names.insert(cell.substr(open + 1, close - open - 1));
            open = cell.find('`', close + 1);
        }
    }
    return names;
}

bool isWholeNumber(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size();
}

Rect rectOf(const engine::TMXObject& o) {
    return {o.position.x, o.position.y, o.size.width, o.size.height};
}

bool isResourceHole(const std::string& name) {
    static const std::set<std::string> holes = {"ziyuan", "danyao", "shuijing", "shiyou",
                                                "jinbi", "nengliang"};
    return holes.count(name) != 0;
}

class ChapterMapsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
    }
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }
};

}  // namespace

TEST_F(ChapterMapsTest, EveryMapLoadsAndFitsTogether) {
    const std::set<std::string> known = documentedBuildNames();
    ASSERT_TRUE(known.count("bingying") && known.count("difangdabenying") && known.count("dong"));
    for (const ChapterMap& chapterMap : kChapterMaps) {
        SCOPED_TRACE(chapterMap.file);
        engine::log::Capture capture;
        auto map = native::CGameTileMap::create(chapterMap.file, int(chapterMap.type));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(capture.count(engine::LogLevel::Warn) + capture.count(engine::LogLevel::Error),
                  0u);
        const engine::TMXMapInfo& info = map->mapInfo();
        const engine::Size tile = map->GetTileSize();
        const engine::Size pixels = map->GetPiexlSize();
        EXPECT_GE(pixels.width, 1136.f * 2);  // the view pans over a map of battle size
        EXPECT_GE(pixels.height, 640.f * 2);

        const engine::TMXLayerInfo* ground = info.findLayer("ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_TRUE(map->getLayer("ground")->isVisible());
        EXPECT_EQ(std::count(ground->gids.begin(), ground->gids.end(), 0u), 0);
        ASSERT_NE(map->getLayer(native::CGameTileMap::kRoadLayer), nullptr);
        EXPECT_FALSE(map->getLayer(native::CGameTileMap::kRoadLayer)->isVisible());

        // Objects: known names, numbers where numbers belong, one barracks per id.
        const engine::TMXObjectGroup* build = info.findObjectGroup("build");
        ASSERT_NE(build, nullptr);
        std::set<std::string> campIds;
        for (const engine::TMXObject& o : build->objects) {
            EXPECT_TRUE(known.count(o.name)) << "unknown object " << o.name;
            for (const auto& [key, value] : o.properties) {
                EXPECT_TRUE(isWholeNumber(value)) << o.name << " " << key << "=" << value;
            }
            if (o.name == "bingying") {
                ASSERT_TRUE(o.properties.count("id")) << "barracks without id";
                EXPECT_TRUE(campIds.insert(o.properties.at("id")).second)
                    << "second barracks " << o.properties.at("id");
            }
        }
        if (chapterMap.barracks) {
            EXPECT_GE(campIds.size(), 3u);
            EXPECT_LE(campIds.size(), 6u);
        } else {
            EXPECT_TRUE(campIds.empty());
        }
        if (const engine::TMXObjectGroup* props = info.findObjectGroup("caidan")) {
            for (const engine::TMXObject& o : props->objects) {
                EXPECT_TRUE(isWholeNumber(o.name)) << "prop " << o.name << " names no effect";
            }
        }

        for (int road : chapterMap.openedRoadTypes) {
            map->AddPassableRoadType(road);
        }
        auto centre = [&](Vec2 tilePos) {
            return Vec2{(tilePos.x + 0.5f) * tile.width, (tilePos.y + 0.5f) * tile.height};
        };
        auto tileAt = [&](Vec2 point) { return map->GetTilePosFromPixelPos(point); };
        auto reachable = [&](Vec2 fromTile, Vec2 toTile) {
            return map->IsWalkable(fromTile) && map->IsWalkable(toTile) &&
                   !map->FindPath(centre(fromTile), centre(toTile)).empty();
        };
        auto pathTiles = [&](int id) {
            std::vector<Vec2> tiles;
            for (int key : map->GetMapPath(id)) {
                tiles.push_back(native::PulibcFunc::GetInstance()->GetPointForInt(key));
            }
            return tiles;
        };
        auto walkableEndToEnd = [&](int id) {
            const std::vector<Vec2> tiles = pathTiles(id);
            const int transfer = map->GetPathPointTransferID(id, 1);
            for (std::size_t i = 1; i < tiles.size(); ++i) {
                if (int(i) + 1 != transfer && !reachable(tiles[i - 1], tiles[i])) {
                    return false;
                }
            }
            return map->IsWalkable(tiles.front());
        };

        // The birth point and the own base, joined by walkable ground.
        const engine::TMXObject* born = build->findObject("born");
        ASSERT_NE(born, nullptr);
        const Vec2 bornTile = tileAt(born->position);
        EXPECT_TRUE(map->IsWalkable(bornTile));
        const engine::TMXObject* home = build->findObject("dabenying");
        if (!home) {
            home = build->findObject("feichuan");
        }
        ASSERT_NE(home, nullptr);
        const Rect base = rectOf(*home);
        bool baseReached = false;
        for (float x = base.getMinX() - tile.width; x <= base.getMaxX() + 1; x += tile.width) {
            for (float y = base.getMinY() - tile.height; y <= base.getMaxY() + 1;
                 y += tile.height) {
                baseReached = baseReached || reachable(bornTile, tileAt({x, y}));
            }
        }
        EXPECT_TRUE(baseReached) << "no walkable ground by the own base";
        // How many tiles a tile's centre lies from a rectangle.
        auto tilesFrom = [&](Vec2 tilePos, const Rect& r) {
            const Vec2 p = centre(tilePos);
            const float dx = std::max({r.getMinX() - p.x, 0.f, p.x - r.getMaxX()});
            const float dy = std::max({r.getMinY() - p.y, 0.f, p.y - r.getMaxY()});
            return std::hypot(dx, dy) / tile.width;
        };

        // Barracks put their soldiers below their middle; from there they walk to the paths.
        for (const engine::TMXObject& o : build->objects) {
            if (o.name == "bingying") {
                const Vec2 soldiers{o.position.x + o.size.width / 2, o.position.y - 40};
                EXPECT_TRUE(reachable(bornTile, tileAt(soldiers)))
                    << "barracks " << o.properties.at("id");
            }
        }

        // Paths: each one walkable with the opened road types, and each one reaches the own
        // base at one of its ends.
        const engine::TMXObjectGroup* pathGroup = info.findObjectGroup("path");
        ASSERT_NE(pathGroup, nullptr);
        std::vector<int> pathIds;
        for (const engine::TMXObject& o : pathGroup->objects) {
            ASSERT_TRUE(isWholeNumber(o.name)) << "path " << o.name;
            pathIds.push_back(std::stoi(o.name));
        }
        ASSERT_FALSE(pathIds.empty());
        std::vector<Vec2> pathEnds, pathPoints;
        for (int id : pathIds) {
            const std::vector<Vec2> tiles = pathTiles(id);
            ASSERT_GE(tiles.size(), 2u) << "path " << id;
            EXPECT_TRUE(walkableEndToEnd(id)) << "path " << id;
            const bool guard =
                std::count(chapterMap.guardPaths.begin(), chapterMap.guardPaths.end(), id) > 0 ||
                std::count(chapterMap.markerPaths.begin(), chapterMap.markerPaths.end(), id) > 0;
            EXPECT_TRUE(guard || tilesFrom(tiles.front(), base) <= 3 ||
                        tilesFrom(tiles.back(), base) <= 3)
                << "path " << id << " does not reach the own base";
            EXPECT_TRUE(reachable(bornTile, tiles.front()) || reachable(bornTile, tiles.back()))
                << "path " << id;
            pathEnds.push_back(tiles.front());
            pathEnds.push_back(tiles.back());
            pathPoints.insert(pathPoints.end(), tiles.begin(), tiles.end());
        }
        // A road type the missions open must close something off while it is shut.
        for (int road : chapterMap.openedRoadTypes) {
            map->RemovePassableRoadType(road);
            bool closesAPath = false;
            for (int id : pathIds) {
                closesAPath = closesAPath || !walkableEndToEnd(id);
            }
            EXPECT_TRUE(closesAPath) << "road type " << road << " closes no path";
            map->AddPassableRoadType(road);
        }

        for (const engine::TMXObject& o : build->objects) {
            if (o.name == "difangdabenying") {
                // Soldiers on a path meet the base as they pass it or reach the path's end.
                bool byAPath = false;
                for (const Vec2& t : pathPoints) {
                    byAPath = byAPath || tilesFrom(t, rectOf(o)) <= 3;
                }
                EXPECT_TRUE(byAPath) << "enemy base at " << o.position.x << "," << o.position.y
                                     << " stands by no path";
            }
            if (chapterMap.type == td::MapType::ZiYuan && isResourceHole(o.name)) {
                // A collecting soldier loads where its path ends, at that tile's corner; the
                // hole's area is twice the object's size, centred on its bottom middle.
                const Vec2 mid{o.position.x + o.size.width / 2, o.position.y};
                bool holdsAnEnd = false;
                for (const Vec2& end : pathEnds) {
                    const Vec2 corner = map->GetPixelPosFromTilePos(end);
                    holdsAnEnd = holdsAnEnd || (std::abs(corner.x - mid.x) <= o.size.width &&
                                                std::abs(corner.y - mid.y) <= o.size.height);
                }
                EXPECT_TRUE(holdsAnEnd) << o.name << " holds no path end";
            }
        }
    }
}
