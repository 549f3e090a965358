#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/tilemap/TMXTiledMap.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

std::string csvOf(int width, int height, uint32_t (*gidAt)(int col, int row)) {
    std::string csv;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            csv += std::to_string(gidAt(col, row)) +
                   (row == height - 1 && col == width - 1 ? "" : ",");
        }
    }
    return csv;
}

/// A map of 8 x 8 tiles over a sheet of three tiles (red, green, blue): "ground" and a
/// "shade_1" layer of blue in the top-left cell only.
std::string mapText(int width, int height, uint32_t (*ground)(int, int)) {
    std::string w = std::to_string(width), h = std::to_string(height);
    return "<map orientation=\"orthogonal\" width=\"" + w + "\" height=\"" + h +
           "\" tilewidth=\"8\" tileheight=\"8\">"
           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" columns=\"3\">"
           "<image source=\"sheet.png\" width=\"24\" height=\"8\"/></tileset>"
           "<layer name=\"ground\" width=\"" +
           w + "\" height=\"" + h + "\"><data encoding=\"csv\">" + csvOf(width, height, ground) +
           "</data></layer><layer name=\"shade_1\" width=\"" + w + "\" height=\"" + h +
           "\"><data encoding=\"csv\">" +
           csvOf(width, height,
                 [](int col, int row) -> uint32_t { return col == 0 && row == 0 ? 3 : 0; }) +
           "</data></layer></map>";
}

class TMXTiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Image sheet(24, 8);
        sheet.fillRect(0, 0, 8, 8, kRed);
        sheet.fillRect(8, 0, 8, 8, kGreen);
        sheet.fillRect(16, 0, 8, 8, kBlue);
        ASSERT_TRUE(sheet.savePng((dir.path() / "sheet.png").string()));
    }

    void render(const Ptr<Node>& map, int size) {
        auto scene = Scene::create();
        scene->addChild(map);
        renderer = std::make_unique<SoftwareRenderer>(size, size);
        renderer->beginFrame(Color4B::BLACK);
        scene->visit(renderer.get(), AffineTransform::identity(), true);
        renderer->endFrame();
        scene->removeAllChildren();
    }
    /// The colour at a point of world space (y up).
    Color4B at(int x, int y) const {
        return renderer->image().pixelAt(x, renderer->image().height() - 1 - y);
    }

    testsupport::TempDir dir;
    std::unique_ptr<SoftwareRenderer> renderer;
};

uint32_t checker(int col, int row) {
    return (col + row) % 2 ? 2 : 1;
}

}  // namespace

TEST_F(TMXTiledMapTest, DrawsTheTilesAndHidesLayers) {
    std::string file = dir.write("m.tmx", mapText(4, 3, checker)).string();
    auto map = TMXTiledMap::create(file);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getContentSize(), Size(32, 24));
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    TMXLayer* shade = map->getLayer("shade_1");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(1, 0), 2u);
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(9, 0), 0u);
    EXPECT_EQ(map->getLayer("roads"), nullptr);

    render(map, 32);
    // The top row of the file is the top of the map: its first cell is covered by the shade.
    EXPECT_EQ(at(4, 20), kBlue);
    EXPECT_EQ(at(12, 20), kGreen);
    EXPECT_EQ(at(4, 4), kRed);  // bottom row, first cell: (0 + 2) % 2 = 0, red
    EXPECT_EQ(at(12, 4), kGreen);
    shade->setVisible(false);
    render(map, 32);
    EXPECT_EQ(at(4, 20), kRed);
}

TEST_F(TMXTiledMapTest, DrawsOnlyTheVisibleTiles) {
    std::string big = dir.write("big.tmx", mapText(100, 100, checker)).string();
    auto map = TMXTiledMap::create(big);
    ASSERT_NE(map, nullptr);
    map->getLayer("shade_1")->setVisible(false);
    map->setPosition(-400, -300);  // scrolled into the middle of the map
    render(map, 40);
    // 40 x 40 pixels show 5 x 5 cells; cells touching the edges count, and one row more below
    // for tiles standing up into view: at most 6 x 7 of the 10000 cells.
    EXPECT_GT(renderer->stats().triangles, 0);
    EXPECT_LE(renderer->stats().triangles, 2 * 6 * 7);
    EXPECT_EQ(at(3, 3), checker(50, 100 - 1 - 37) == 1 ? kRed : kGreen);
}

TEST_F(TMXTiledMapTest, MissingOrBrokenMapsCreateNothing) {
    std::string broken = dir.write("broken.tmx", "<map orientation=\"orthogonal\"/>").string();
    for (const std::string& file : {broken, (dir.path() / "none.tmx").string()}) {
        log::Capture capture;
        EXPECT_EQ(TMXTiledMap::create(file), nullptr);
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_EQ(capture.countContaining(file), 1u);
    }
}

// Maps as the editor saves them: the tileset embedded, or in its own file in a subfolder (with
// the image beside it), and every layer encoding. All draw the same frame.
TEST_F(TMXTiledMapTest, EditorMapsDrawAlikeWithEveryTilesetAndEncoding) {
    const auto fixtures = testsupport::sourceDir() / "tests/engine/tilemap/fixtures";
    auto draw = [&](const char* name) {
        auto map = TMXTiledMap::create((fixtures / name).string());
        EXPECT_NE(map, nullptr) << name;
        if (!map) {
            return Image();
        }
        const TMXTileset& ts = map->mapInfo().tilesets.at(0);
        EXPECT_EQ(ts.imageSource, "tilesets/checker.png") << name;
        EXPECT_EQ(map->mapInfo().tileProperties(3)->at("road"), "5") << name;
        EXPECT_EQ(map->getLayer("deco")->getTileGIDAt(4, 2), 2u) << name;  // flip flag cleared
        render(map, 48);
        return renderer->image();
    };
    const Image expected = draw("embedded_csv.tmx");
    ASSERT_FALSE(expected.empty());
    // The top-left cell is tile 1 (red) with its dark mark in the corner; the cell under it is
    // tile 2 (green).
    EXPECT_EQ(at(5, 30), Color4B(200, 60, 60, 255));
    EXPECT_EQ(at(0, 31), Color4B(20, 20, 20, 255));
    EXPECT_EQ(at(5, 22), Color4B(60, 180, 60, 255));
    for (const char* name : {"external_csv.tmx", "external_xml.tmx", "external_base64.tmx",
                             "external_zlib.tmx", "external_gzip.tmx"}) {
        SCOPED_TRACE(name);
        const Image frame = draw(name);
        ASSERT_EQ(frame.width(), expected.width());
        ASSERT_EQ(frame.height(), expected.height());
        EXPECT_TRUE(std::equal(frame.pixels(), frame.pixels() + frame.width() * frame.height(),
                               expected.pixels()));
    }
}
