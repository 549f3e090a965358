/*
 * Feeds map text built in memory to TMXMapInfo::parse and checks the tiles, tilesets, properties
 * and objects that come back. mapWithData supplies a common 4 x 3 map with a slot for the layer's
 * data; kTiles passes through rawBytes, deflate and base64 to fill that slot in different
 * encodings. The failure tests damage a good map one piece at a time and use a log capture to
 * demand a null result with a single error line. External tilesets arrive through a reader
 * callback that answers from memory, which also shows the file names parse asks for.
 */
#include "engine/platform/Log.h"
#include "engine/tilemap/TMXMapInfo.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

// A 4 x 3 map; tiles chosen so rows and columns cannot be swapped unnoticed. The last one
// carries the horizontal flip flag, which the loader clears.
const std::vector<uint32_t> kTiles = {1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 0x80000000u | 2};

// Writes each gid as four bytes, lowest first, whatever the byte order of the machine: the last
// one, 0x80000002, becomes 02 00 00 80. Twelve tiles make 48 bytes.
std::string rawBytes() {
    std::string bytes;
    for (uint32_t gid : kTiles) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((gid >> (8 * i)) & 0xFF));
        }
    }
    return bytes;
}

// Compresses in one go. windowBits also picks the wrapper: 15 gives a zlib stream, and 16 added to
// it gives a gzip one.
std::string deflate(const std::string& in, int windowBits) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case plus some spare, so a single Z_FINISH call can write the whole
    // stream and no loop is needed.
    std::string out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // This reaches zlib's function and not the helper of the same name, because the z_stream
    // argument brings in the global overload.
    deflate(&zs, Z_FINISH);
    // Cuts off the unused tail; left in place, its zero bytes would be encoded as part of the
    // data.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters. Bytes missing at the
// end count as zero and their characters become '=': the single byte 01 gives "AQ==".
std::string base64(const std::string& in) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size())
            n |= uint32_t(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size())
            n |= uint32_t(static_cast<unsigned char>(in[i + 2]));
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < in.size() ? alphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < in.size() ? alphabet[n & 63] : '=');
    }
    return out;
}

// Places dataElement inside the only layer. The broken-map test finds pieces of this text by exact
// match and changes the first hit, so attribute order and spacing here matter to it.
std::string mapWithData(const std::string& dataElement) {
    return R"(<?xml version="1.0"?>
<map version="1.0" orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="16">
 <properties><property name="mode" value="campaign"/></properties>
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="16" spacing="2" margin="1">
  <image source="tiles/ground.png" width="104" height="52"/>
  <tile id="4"><properties><property name="road" value="11"/></properties></tile>
 </tileset>
 <layer name="ground" width="4" height="3">
  <properties><property name="z" value="0"/></properties>
  )" + dataElement +
           R"(
 </layer>
 <objectgroup name="build">
  <object id="1" name="camp_1" type="camp" x="40" y="10" width="20" height="8">
   <properties><property name="index" value="1"/></properties>
  </object>
  <object id="2" name="born" x="8" y="40"/>
  <object id="3" name="road" x="10" y="20"><polyline points="0,0 30,-10 50,8"/></object>
 </objectgroup>
</map>)";
}

}  // namespace

TEST(TMXMapInfo, EveryEncodingDecodesToTheSameTiles) {
    std::string csv;
    std::string xmlTiles;
    for (std::size_t i = 0; i < kTiles.size(); ++i) {
        // The line break after each comma checks that whitespace between cells is accepted. The
        // flipped gid is written as 2147483650, which does not fit a signed 32-bit integer.
        csv += (i ? ",\n" : "") + std::to_string(kTiles[i]);
        xmlTiles += "<tile gid=\"" + std::to_string(kTiles[i]) + "\"/>";
    }
    const std::string bytes = rawBytes();
    // Each entry holds the same twelve gids. The plain base64 text is surrounded by line breaks
    // and spaces, which the decoder has to skip.
    const std::vector<std::pair<const char*, std::string>> encodings = {
        {"csv", "<data encoding=\"csv\">\n" + csv + "\n</data>"},
        {"xml", "<data>" + xmlTiles + "</data>"},
        {"base64", "<data encoding=\"base64\">\n   " + base64(bytes) + "\n  </data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64(deflate(bytes, 15)) +
                     "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" +
                     base64(deflate(bytes, 15 + 16)) + "</data>"},
    };
    std::vector<uint32_t> expected = kTiles;
    // Only the flip flag in the top bit goes; the tile number 2 below it stays.
    expected.back() = 2;
    for (const auto& [name, data] : encodings) {
        SCOPED_TRACE(name);
        auto info = TMXMapInfo::parse(mapWithData(data), name);
        ASSERT_TRUE(info);
        ASSERT_EQ(info->layers.size(), 1u);
        EXPECT_EQ(info->layers[0].gids, expected);
        // Cells are stored row by row: 1 * 4 + 3 = index 7, which holds gid 7. With column and row
        // swapped, the lookup would leave the three rows of the map.
        EXPECT_EQ(info->layers[0].gidAt(3, 1), 7u);  // fourth column, second row from the top
    }
}

TEST(TMXMapInfo, ReadsTilesetsPropertiesAndTileRectangles) {
    auto info = TMXMapInfo::parse(
        mapWithData("<data encoding=\"csv\">1,2,3,4,5,6,0,7,8,9,10,2</data>"), "m");
    ASSERT_TRUE(info);
    // 4 * 32 by 3 * 16.
    EXPECT_EQ(info->pixelSize(), Size(128, 48));
    EXPECT_EQ(info->properties.at("mode"), "campaign");
    EXPECT_EQ(info->layers[0].properties.at("z"), "0");
    const TMXTileset& ts = info->tilesets.at(0);
    EXPECT_EQ(ts.imageSource, "tiles/ground.png");
    // A column takes 32 + 2 = 34 pixels, and the division rounds down, so the 2 pixels left over
    // do not make a fourth column.
    EXPECT_EQ(ts.columns, 3);  // (104 - 2 + 2) / 34
    // gid 5 is local tile 4: second row, second column, past the margin and one spacing.
    EXPECT_EQ(ts.tileRect(5), Rect(35, 19, 32, 16));
    ASSERT_NE(info->tileProperties(5), nullptr);
    EXPECT_EQ(info->tileProperties(5)->at("road"), "11");
    // The file's tile ids are local, so id 4 with firstgid 1 is gid 5. Gid 4 is a valid tile
    // without properties and gives null, not an empty map.
    EXPECT_EQ(info->tileProperties(4), nullptr);
    // Gid 0 marks an empty cell and belongs to no tileset.
    EXPECT_EQ(info->tilesetForGid(0), nullptr);
}

TEST(TMXMapInfo, ObjectsAreConvertedToYUpMapSpace) {
    auto info = TMXMapInfo::parse(
        mapWithData("<data encoding=\"csv\">1,2,3,4,5,6,0,7,8,9,10,2</data>"), "m");
    ASSERT_TRUE(info);
    const TMXObjectGroup* build = info->findObjectGroup("build");
    ASSERT_NE(build, nullptr);
    const TMXObject* camp = build->findObject("camp_1");
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->type, "camp");
    EXPECT_EQ(camp->size, Size(20, 8));
    // Top edge 10 px below the map's top (48 px high) and 8 px high: lower-left at y = 30.
    EXPECT_EQ(camp->position, Vec2(40, 30));
    EXPECT_EQ(camp->properties.at("index"), "1");
    // An object without a size is a point, so only the flip applies: 48 - 40 = 8.
    EXPECT_EQ(build->findObject("born")->position, Vec2(8, 8));
    const TMXObject* road = build->findObject("road");
    EXPECT_FALSE(road->closed);
    // Points are offsets from the object, added first and flipped afterwards. The second is x = 10
    // + 30 = 40 and y = 48 - (20 - 10) = 38; the third is 60 and 48 - 28 = 20.
    EXPECT_EQ(road->points, (std::vector<Vec2>{{10, 28}, {40, 38}, {60, 20}}));
}

TEST(TMXMapInfo, BrokenMapsGiveNothingAndOneErrorLine) {
    const std::string okLayer = "<data encoding=\"csv\">1,2,3,4,5,6,0,7,8,9,10,2</data>";
    std::string good = mapWithData(okLayer);
    // Changes the first match in a copy of the good map. The piece must occur in it: otherwise
    // find() gives npos and std::string::replace throws.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A fault in a layer's data or in an object names the layer or the group.
    const std::string layer = "layer \"ground\"";
    struct Case {
        const char* name;
        std::string xml;
        std::string names = {};  ///< a piece the error line holds besides the file
    };
    // Each entry has one fault. "10,2<" is the end of the cell list, so the edits give 11 cells,
    // 13 cells or a letter; "AAAA" decodes to 3 bytes where 48 are needed. The huge map would have
    // 8.1 billion cells, more than 32 bits can count. The external tileset fails here because no
    // reader is passed.
    const std::vector<Case> cases = {
        {"not xml", "<map"},
        {"no map", "<?xml version=\"1.0\"?><world/>"},
        {"isometric", replace("orthogonal", "isometric")},
        {"too few cells", replace("10,2<", "10<"), layer},
        {"too many cells", replace("10,2<", "10,2,2<"), layer},
        {"bad cell", replace("10,2<", "10,x<"), layer},
        {"bad base64", mapWithData("<data encoding=\"base64\">A*AA</data>"), layer},
        {"short base64", mapWithData("<data encoding=\"base64\">AAAA</data>"), layer},
        {"broken zlib",
         mapWithData("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>")},
        {"zstd", mapWithData("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")},
        {"no data", replace(okLayer, "")},
        {"layer size",
         replace("<layer name=\"ground\" width=\"4\"", "<layer name=\"ground\" width=\"5\"")},
        {"huge map", replace("width=\"4\" height=\"3\" tilewidth",
                             "width=\"90000\" height=\"90000\" tilewidth")},
        {"no tile width", replace(" tilewidth=\"32\" tileheight=\"16\">", " tileheight=\"16\">")},
        {"external tileset",
         replace("<tileset firstgid=\"1\"", "<tileset source=\"a.tsx\" firstgid=\"1\"")},
        {"bad points", replace("0,0 30,-10", "0,0 30;-10"), "object group \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::Capture capture;
        EXPECT_FALSE(TMXMapInfo::parse(c.xml, "maps/broken.tmx"));
        // Exactly one: the fault must not be logged again on its way out of the parser.
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_EQ(capture.countContaining("maps/broken.tmx"), 1u);
        if (!c.names.empty()) {
            EXPECT_EQ(capture.countContaining(c.names), 1u);
        }
    }
}

namespace {

/// A map in the folder "maps" whose only tileset is the external file `source`, with one layer.
std::string mapWithTilesetFile(const std::string& source) {
    // With firstgid 3 the cells 3 and 7 are local tiles 0 and 4, so a test can tell whether the
    // offset was applied to a tileset from a file.
    return "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" "
           "tileheight=\"16\"><tileset firstgid=\"3\" source=\"" +
           source +
           "\"/><layer name=\"ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">3,7"
           "</data></layer></map>";
}

// The attributes can be replaced, so a test can leave out the tile width. Without margin or
// spacing, the 96 x 32 image is three columns by two rows.
std::string tilesetFile(const std::string& image, const std::string& attributes =
                                                      " tilewidth=\"32\" tileheight=\"16\"") {
    return "<?xml version=\"1.0\"?><tileset name=\"ground\"" + attributes +
           " columns=\"3\"><image source=\"" + image +
           "\" width=\"96\" height=\"32\"/><tile id=\"4\"><properties><property "
           "name=\"road\" type=\"int\" value=\"5\"/></properties></tile></tileset>";
}

}  // namespace

TEST(TMXMapInfo, ExternalTilesetsAreReadFromTheMapsFolderTree) {
    // Records each name the reader is asked for, so the test can demand one read per parse, of the
    // resolved path.
    std::vector<std::string> asked;
    auto reader = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        return tilesetFile("img/ground.png");
    };
    // The tileset path is resolved against the map's folder, the image against the tileset's, and
    // the result is given relative to the map's folder again. "./sets/ground.tsx" is read as
    // "maps/sets/ground.tsx", and its image becomes "sets/img/ground.png". A ".." may leave "maps"
    // as long as it stays inside the resource tree.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // source in the map, file name read, image as the map's nodes find it
        {"ground.tsx", "maps/ground.tsx", "img/ground.png"},
        {"./sets/ground.tsx", "maps/sets/ground.tsx", "sets/img/ground.png"},
        {"../shared/ground.tsx", "shared/ground.tsx", "../shared/img/ground.png"},
    };
    for (const auto& [source, file, image] : cases) {
        SCOPED_TRACE(source);
        asked.clear();
        auto info = TMXMapInfo::parse(mapWithTilesetFile(source), "maps/m.tmx", reader);
        ASSERT_TRUE(info);
        EXPECT_EQ(asked, std::vector<std::string>{file});
        const TMXTileset& ts = info->tilesets.at(0);
        EXPECT_EQ(ts.firstGid, 3u);
        EXPECT_EQ(ts.source, source);
        EXPECT_EQ(ts.imageSource, image);
        // Gid 7 is local tile 4: with three columns, that is column 1 of row 1, at (32, 16).
        EXPECT_EQ(ts.tileRect(7), Rect(32, 16, 32, 16));
        ASSERT_NE(info->tileProperties(7), nullptr);
        EXPECT_EQ(info->tileProperties(7)->at("road"), "5");
        EXPECT_EQ(info->layers[0].gids, (std::vector<uint32_t>{3, 7}));
    }
}

TEST(TMXMapInfo, MissingBrokenOrEscapingTilesetFilesGiveNothingAndOneErrorLine) {
    const std::map<std::string, std::string> files = {
        {"maps/good.tsx", tilesetFile("ground.png")},
        {"maps/not_xml.tsx", "<tileset name="},
        {"maps/no_width.tsx", tilesetFile("ground.png", " tileheight=\"16\"")},
        {"maps/nested.tsx", "<tileset source=\"good.tsx\"/>"},
        {"maps/image_outside.tsx", tilesetFile("../../ground.png")},
        {"maps/image_absolute.tsx", tilesetFile("/usr/share/ground.png")},
    };
    auto reader = [&](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The good file has to load with this reader first; otherwise the failures below could come
    // from the setup instead of the fault.
    ASSERT_TRUE(TMXMapInfo::parse(mapWithTilesetFile("good.tsx"), "maps/m.tmx", reader));
    // From "maps", one ".." reaches the resource root and a second one leaves it, so
    // "../../good.tsx" is refused; the same limit holds for the image path inside a tileset. A
    // tileset that names another is an error and is not followed.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", "none.tsx"},
        {"not xml", "not_xml.tsx"},
        {"no tile width", "no_width.tsx"},
        {"a tileset naming another", "nested.tsx"},
        {"above the resource folder", "../../good.tsx"},
        {"absolute", "/etc/good.tsx"},
        {"image above the resource folder", "image_outside.tsx"},
        {"absolute image", "image_absolute.tsx"},
    };
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        log::Capture capture;
        EXPECT_FALSE(TMXMapInfo::parse(mapWithTilesetFile(source), "maps/m.tmx", reader));
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        // The line names the map even when the fault lies in the tileset file.
        EXPECT_EQ(capture.countContaining("maps/m.tmx"), 1u);
    }
}
