/*
 * Turns TMX text into a TMXMapInfo, and answers lookups by name and by gid on the result.
 * TMXMapInfo::load reads the file and hands it to parse, which builds the XML tree and lets
 * readMap walk the map's children into tilesets, layers and object groups. Helpers at any depth
 * report bad input by throwing ParseError through fail; some callers catch it to add the name of
 * the layer, group or tileset, and parse finally turns it into one log line and an empty result.
 * Paths named by the map pass through resolveBelow before a tileset is read or an image name is
 * kept.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

/// The editor keeps flip and rotation flags in the top bits of a gid.
constexpr uint32_t kGidFlagMask = 0xF0000000u;
/// Bounds a layer's cell count so a corrupt header cannot ask for gigabytes.
constexpr long long kMaxCells = 1 << 22;

// A type of its own, so the catch blocks here take only bad map content; other exceptions, such as
// a failed allocation, pass through to the caller of parse.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what) {
    throw ParseError(what);
}

// Text that is not a number reads as 0, which is refused because the callers here pass a minimum
// of 1.
int requireInt(const pugi::xml_node& node, const char* attr, int minimum) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) {
        fail(fmt::format("<{}> has no {}", node.name(), attr));
    }
    int v = a.as_int(minimum - 1);
    if (v < minimum) {
        fail(fmt::format("<{}> has a bad {} \"{}\"", node.name(), attr, a.value()));
    }
    return v;
}

// An owner without <properties> gives an empty map, since pugixml's null nodes have no children.
// When a name occurs twice, the later value wins.
TMXProperties readProperties(const pugi::xml_node& owner) {
    TMXProperties out;
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        pugi::xml_attribute value = p.attribute("value");
        // Multi-line values are stored as the element's text instead of in a value attribute.
        out[p.attribute("name").value()] = value ? value.value() : p.text().get();
    }
    return out;
}

std::string_view trim(std::string_view s) {
    auto notSpace = [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
    auto b = std::find_if(s.begin(), s.end(), notSpace);
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // For text that is all whitespace, b is the end and e the beginning, so the test fails and b
    // is never dereferenced.
    return b < e ? std::string_view(&*b, static_cast<std::size_t>(e - b)) : std::string_view();
}

// Reads one gid per comma-separated field. Whitespace after a final comma ends the loop, so
// "1,2,\n" gives two cells, while "1,,2" fails on its empty field. Too many cells fail here; too
// few are caught by decodeLayerData.
std::vector<uint32_t> decodeCsv(std::string_view text, std::size_t cells) {
    std::vector<uint32_t> gids;
    gids.reserve(cells);
    while (!trim(text).empty()) {
        std::size_t comma = text.find(',');
        std::string_view field = trim(text.substr(0, comma));
        uint32_t gid = 0;
        auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), gid);
        // The whole field must be consumed, so "12x" is refused, as are a negative number and one
        // above 32 bits.
        if (ec != std::errc() || end != field.data() + field.size()) {
            fail(fmt::format("bad CSV cell \"{}\"", field));
        }
        if (gids.size() == cells) {
            fail("more CSV cells than the layer holds");
        }
        gids.push_back(gid);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return gids;
}

// Collects 6 bits per character and writes three bytes for every four characters. Whitespace is
// skipped because the editor indents the data. Missing "=" padding is accepted, but a digit after
// padding is not.
std::string decodeBase64(std::string_view text) {
    static const std::array<int8_t, 256> table = [] {
        std::array<int8_t, 256> t{};
        // Unlisted characters need -1, because 0 is the valid value of "A".
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) {
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
        }
        return t;
    }();
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (c == '=') {
            padded = true;
            continue;
        }
        int v = table[static_cast<unsigned char>(c)];
        if (v < 0 || padded) {
            fail("bad base64 data");
        }
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries 6 bits, too few for a byte.
    if (count == 1) {
        fail("bad base64 data");
    }
    // Leftover bits below the last whole byte are dropped. "QQ==" leaves 16 and 16, so bits is
    // 1040 and 1040 >> 4 is 65, "A". Three characters hold 18 bits: two bytes and 2 spare bits.
    if (count == 2) {
        out.push_back(static_cast<char>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return out;
}

/// Inflates exactly `expected` bytes; `windowBits` picks zlib (15) or gzip (31) framing.
std::string inflateExactly(const std::string& in, std::size_t expected, int windowBits) {
    std::string out(expected, '\0');
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        fail("cannot start inflating");
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // The output buffer has exactly the expected size, so a stream that holds more cannot reach
    // Z_STREAM_END and is refused without growing memory. A shorter stream ends early and fails
    // the produced check.
    int rc = inflate(&zs, Z_FINISH);
    std::size_t produced = zs.total_out;
    // Released before the check below, since fail throws and would otherwise leak zlib's state.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced != expected) {
        fail("compressed tile data is broken or has the wrong size");
    }
    return out;
}

// Returns exactly `cells` gids with the flag bits cleared, or throws. The data may be plain <tile>
// elements, CSV, or base64 that is raw or compressed with zlib or gzip.
std::vector<uint32_t> decodeLayerData(const pugi::xml_node& data, std::size_t cells) {
    std::string_view encoding = data.attribute("encoding").value();
    std::string_view compression = data.attribute("compression").value();
    if (data.child("chunk")) {
        fail("infinite maps are not supported");
    }
    std::vector<uint32_t> gids;
    if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            if (gids.size() == cells) {
                fail("more tiles than the layer holds");
            }
            // A gid with its top flag bit set, such as 0x80000001, does not fit a signed int, so
            // it is read as a wide unsigned number. A tile without a gid counts as an empty cell.
            gids.push_back(static_cast<uint32_t>(tile.attribute("gid").as_ullong(0)));
        }
    } else if (encoding == "csv") {
        gids = decodeCsv(data.text().get(), cells);
    } else if (encoding == "base64") {
        std::string bytes = decodeBase64(data.text().get());
        if (compression == "zlib") {
            bytes = inflateExactly(bytes, cells * 4, 15);
        } else if (compression == "gzip") {
            bytes = inflateExactly(bytes, cells * 4, 15 + 16);
        } else if (!compression.empty()) {
            fail(fmt::format("unsupported compression \"{}\"", compression));
        }
        // Needed for uncompressed data, whose length nothing has checked yet; the loop below reads
        // 4 bytes for each cell.
        if (bytes.size() != cells * 4) {
            fail("tile data has the wrong size");
        }
        gids.resize(cells);
        // Gids are stored little-endian. Assembling them byte by byte works on any host and
        // alignment: 05 00 00 80 gives 0x80000005, which the mask at the end reduces to 5.
        for (std::size_t i = 0; i < cells; ++i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
            gids[i] =
                uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        }
    } else {
        fail(fmt::format("unsupported encoding \"{}\"", encoding));
    }
    if (gids.size() != cells) {
        fail(fmt::format("layer has {} tiles, expected {}", gids.size(), cells));
    }
    for (uint32_t& gid : gids) {
        gid &= ~kGidFlagMask;
    }
    return gids;
}

// A colon anywhere counts as absolute, which covers drive letters and URL schemes, and also
// refuses a relative name that contains one.
bool isAbsolutePath(std::string_view path) {
    return !path.empty() &&
           (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string_view::npos);
}

/// `path` with "." and "name/.." segments taken out (either slash separates); ".." segments
/// that climb above its start stay at its front.
std::string normalizePath(std::string_view path) {
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    // The parts are views into the caller's text, so they are joined into a new string before
    // returning.
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t cut = path.find_first_of("/\\");
        std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        // "maps/../tiles/./a.png" becomes "tiles/a.png". A ".." with no named part before it is
        // kept, so "../a.png" stays as it is and resolveBelow can see the climb.
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += '/';
        }
        out += parts[i];
    }
    return out;
}

// The slash stays on, so a file name can be appended directly: "maps/a.tmx" gives "maps/", and
// "a.tmx" gives an empty string.
std::string folderOf(std::string_view path) {
    std::size_t cut = path.find_last_of('/');
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

/// `relative` (a file a map or tileset names) taken from `folder`. A map names only files in its
/// own folder tree: an absolute name, or one that climbs above the start of `folder` (the
/// resource folder for the game's maps), is refused.
std::string resolveBelow(const std::string& folder, std::string_view relative, const char* what) {
    std::string joined = normalizePath(folder + std::string(relative));
    // The absolute test looks at `relative` itself, because joining hides its leading slash:
    // "maps/" and "/x.png" would give "maps/x.png". From "maps/", "../tiles/x.png" becomes
    // "tiles/x.png" and passes, while "../../x.png" becomes "../x.png" and is refused. The last
    // test covers an absolute folder, where a climb shows up as "/..".
    if (isAbsolutePath(relative) || joined == ".." || joined.rfind("../", 0) == 0 ||
        joined.rfind("/..", 0) == 0) {
        fail(fmt::format("{} \"{}\" lies outside the map's folder tree", what, relative));
    }
    return joined;
}

/// Where a map's external tilesets are read from.
struct TilesetFiles {
    std::string mapFolder;
    // Only a reference: the reader must outlive this struct. In parse it is the caller's argument,
    // which lasts through readMap.
    const TMXFileReader& readFile;
};

/// The tileset's own attributes, image and tiles, from a <tileset> of a map or a tileset file.
TMXTileset readTilesetBody(const pugi::xml_node& node, uint32_t firstGid,
                           const std::string& folder) {
    TMXTileset ts;
    ts.name = node.attribute("name").value();
    ts.firstGid = firstGid;
    ts.tileSize =
        Size(float(requireInt(node, "tilewidth", 1)), float(requireInt(node, "tileheight", 1)));
    ts.spacing = std::max(0, node.attribute("spacing").as_int(0));
    ts.margin = std::max(0, node.attribute("margin").as_int(0));
    ts.columns = std::max(0, node.attribute("columns").as_int(0));
    if (pugi::xml_node image = node.child("image")) {
        ts.imageSource = image.attribute("source").value();
        // Called only for its check; the result is dropped because imageSource stays relative to
        // `folder`.
        resolveBelow(folder, ts.imageSource, "tileset image");
        ts.imageSize = Size(float(std::max(0, image.attribute("width").as_int(0))),
                            float(std::max(0, image.attribute("height").as_int(0))));
    }
    // The last column has no spacing after it, so one spacing is added back before dividing. A
    // 136-pixel image with margin 1, spacing 2 and 32-pixel tiles gives (136 - 2 + 2) / 34 = 4
    // columns. The clamp keeps a margin wider than the image from giving a negative count, and the
    // cast within int range.
    if (ts.columns == 0 && ts.imageSize.width > 0) {
        float columns =
            (ts.imageSize.width - 2.f * ts.margin + ts.spacing) / (ts.tileSize.width + ts.spacing);
        ts.columns = static_cast<int>(std::clamp(columns, 0.f, 1e6f));
    }
    for (pugi::xml_node tile : node.children("tile")) {
        TMXProperties props = readProperties(tile);
        // Tiles without properties get no entry, so TMXMapInfo::tileProperties returns null for
        // them.
        if (!props.empty()) {
            ts.tileProperties[static_cast<uint32_t>(tile.attribute("id").as_uint(0))] =
                std::move(props);
        }
    }
    return ts;
}

/// A tileset file of the editor (.tsx) that the map names in its <tileset source="...">.
TMXTileset readExternalTileset(std::string_view source, uint32_t firstGid,
                               const TilesetFiles& files) {
    // `name` is the path handed to the reader, with the map's folder in front; `source` remains
    // the name as the map wrote it.
    const std::string name = resolveBelow(files.mapFolder, source, "tileset");
    if (!files.readFile) {
        fail(fmt::format("external tileset \"{}\" cannot be read here", source));
    }
    std::optional<std::string> text = files.readFile(name);
    if (!text) {
        fail(fmt::format("cannot read the tileset \"{}\"", name));
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size());
    if (!result) {
        fail(fmt::format("tileset \"{}\" is not valid XML ({} at byte {})", name,
                         result.description(), result.offset));
    }
    pugi::xml_node root = doc.child("tileset");
    // A tileset file that refers to yet another file is refused, so references cannot chain or
    // loop.
    if (!root || root.attribute("source")) {
        fail(fmt::format("tileset \"{}\" has no <tileset> of its own", name));
    }
    TMXTileset ts;
    try {
        // The firstGid comes from the map, since the same tileset file can start at a different
        // gid in each map. Image names are checked against the tileset file's own folder.
        ts = readTilesetBody(root, firstGid, folderOf(name));
    } catch (const ParseError& e) {
        fail(fmt::format("tileset \"{}\": {}", name, e.what()));
    }
    ts.source = source;
    // With source "../tiles/a.tsx" and image "img/a.png" the result is "../tiles/img/a.png". The
    // inner normalizePath turns backslashes into the "/" that folderOf looks for.
    if (!ts.imageSource.empty()) {
        // The image is named from the tileset file's folder; the map's nodes look it up from
        // the map's.
        ts.imageSource = normalizePath(folderOf(normalizePath(source)) + ts.imageSource);
    }
    return ts;
}

TMXTileset readTileset(const pugi::xml_node& node, const TilesetFiles& files) {
    const auto firstGid = static_cast<uint32_t>(requireInt(node, "firstgid", 1));
    if (pugi::xml_attribute source = node.attribute("source")) {
        return readExternalTileset(source.value(), firstGid, files);
    }
    return readTilesetBody(node, firstGid, files.mapFolder);
}

// Points are offsets from the object's origin in y-down pixels. With origin (64, 96) and a map
// height of 320, "32,16" becomes (96, 320 - 112) = (96, 208).
std::vector<Vec2> readPoints(std::string_view text, Vec2 origin, float mapHeight) {
    std::vector<Vec2> points;
    while (!trim(text).empty()) {
        // Dropping leading whitespace makes the pair at least one character long, so every pass
        // shortens the text and the loop ends.
        text = text.substr(text.find_first_not_of(" \n\r\t"));
        std::size_t end = std::min(text.find(' '), text.size());
        // Copied because sscanf needs a terminating zero, which a view into the attribute does not
        // have here.
        std::string pair(text.substr(0, end));
        float px = 0.f;
        float py = 0.f;
        if (std::sscanf(pair.c_str(), "%f,%f", &px, &py) != 2) {
            fail(fmt::format("bad point \"{}\"", pair));
        }
        points.emplace_back(origin.x + px, mapHeight - (origin.y + py));
        text.remove_prefix(end);
    }
    return points;
}

TMXObject readObject(const pugi::xml_node& node, float mapHeight) {
    TMXObject obj;
    obj.id = node.attribute("id").as_int(0);
    obj.name = node.attribute("name").value();
    // Newer editors call the type "class".
    obj.type =
        node.attribute("type") ? node.attribute("type").value() : node.attribute("class").value();
    float x = node.attribute("x").as_float(0.f);
    float y = node.attribute("y").as_float(0.f);
    obj.size = Size(node.attribute("width").as_float(0.f), node.attribute("height").as_float(0.f));
    obj.rotation = node.attribute("rotation").as_float(0.f);
    obj.properties = readProperties(node);
    if (node.attribute("gid")) {
        // A tile object stands on its lower-left corner.
        obj.position = Vec2(x, mapHeight - y);
    } else {
        // Other objects are placed by their top-left corner, so the height is subtracted too: in a
        // map 320 high, y = 96 with height 32 gives 192, where a tile object gives 224.
        obj.position = Vec2(x, mapHeight - y - obj.size.height);
    }
    pugi::xml_node shape = node.child("polygon");
    obj.closed = bool(shape);
    if (!shape) {
        shape = node.child("polyline");
    }
    if (shape) {
        obj.points = readPoints(shape.attribute("points").value(), Vec2(x, y), mapHeight);
        // Replaces the position set above with the shape's origin, leaving the height out; the
        // points are already absolute and do not depend on it.
        obj.position = Vec2(x, mapHeight - y);
    }
    return obj;
}

TMXMapInfo readMap(const pugi::xml_node& map, const TilesetFiles& files) {
    if (!map) {
        fail("no <map> element");
    }
    std::string_view orientation = map.attribute("orientation").value();
    if (orientation != "orthogonal") {
        fail(fmt::format("orientation \"{}\" is not supported", orientation));
    }
    if (map.attribute("infinite").as_int(0) != 0) {
        fail("infinite maps are not supported");
    }
    TMXMapInfo info;
    info.width = requireInt(map, "width", 1);
    info.height = requireInt(map, "height", 1);
    // Multiplied as long long, since two large int sizes could overflow. Layers must match the
    // map's size, so this limit also bounds their buffers: 2048 x 2048 cells just pass, at 16 MiB
    // of gids per layer.
    if (static_cast<long long>(info.width) * info.height > kMaxCells) {
        fail(fmt::format("map of {} x {} tiles is too large", info.width, info.height));
    }
    info.tileSize =
        Size(float(requireInt(map, "tilewidth", 1)), float(requireInt(map, "tileheight", 1)));
    info.properties = readProperties(map);
    // Objects are flipped to y-up with this height, so the map's size and tile size have to be
    // read before its children.
    float mapHeight = info.pixelSize().height;

    // Only direct children of these three kinds are read; other elements, such as image layers and
    // layer groups, are skipped.
    for (pugi::xml_node child : map.children()) {
        std::string_view kind = child.name();
        if (kind == "tileset") {
            info.tilesets.push_back(readTileset(child, files));
        } else if (kind == "layer") {
            TMXLayerInfo layer;
            layer.name = child.attribute("name").value();
            layer.width = requireInt(child, "width", 1);
            layer.height = requireInt(child, "height", 1);
            if (layer.width != info.width || layer.height != info.height) {
                fail(fmt::format("layer \"{}\" is not the size of the map", layer.name));
            }
            layer.visible = child.attribute("visible").as_int(1) != 0;
            layer.opacity = std::clamp(child.attribute("opacity").as_float(1.f), 0.f, 1.f);
            layer.properties = readProperties(child);
            pugi::xml_node data = child.child("data");
            if (!data) {
                fail(fmt::format("layer \"{}\" has no data", layer.name));
            }
            try {
                layer.gids =
                    decodeLayerData(data, static_cast<std::size_t>(layer.width) * layer.height);
            } catch (const ParseError& e) {
                fail(fmt::format("layer \"{}\": {}", layer.name, e.what()));  // which layer
            }
            info.layers.push_back(std::move(layer));
        } else if (kind == "objectgroup") {
            TMXObjectGroup group;
            group.name = child.attribute("name").value();
            group.properties = readProperties(child);
            for (pugi::xml_node obj : child.children("object")) {
                try {
                    group.objects.push_back(readObject(obj, mapHeight));
                } catch (const ParseError& e) {
                    fail(fmt::format("object group \"{}\": {}", group.name, e.what()));
                }
            }
            info.objectGroups.push_back(std::move(group));
        }
    }
    // tilesetForGid keeps the last match while scanning, so it depends on this ascending order.
    std::sort(info.tilesets.begin(), info.tilesets.end(),
              [](const TMXTileset& a, const TMXTileset& b) { return a.firstGid < b.firstGid; });
    return info;
}

}  // namespace

// The gid must not be below firstGid, or the unsigned subtraction wraps. With firstGid 1, 4
// columns, 32-pixel tiles, spacing 2 and margin 1, gid 7 is local tile 6, in column 2 and row 1,
// so its corner is (69, 35).
Rect TMXTileset::tileRect(uint32_t gid) const {
    uint32_t local = gid - firstGid;
    // An unknown column count is 0; treating it as 1 avoids dividing by zero.
    uint32_t cols = static_cast<uint32_t>(std::max(1, columns));
    float x = margin + (local % cols) * (tileSize.width + spacing);
    float y = margin + (local / cols) * (tileSize.height + spacing);
    return {x, y, tileSize.width, tileSize.height};
}

const TMXObject* TMXObjectGroup::findObject(std::string_view objectName) const {
    for (const TMXObject& obj : objects) {
        if (obj.name == objectName) {
            return &obj;
        }
    }
    return nullptr;
}

// With tilesets starting at 1 and 65, gid 70 matches both and the later one is kept. The gid must
// come without flip flags, as the layers store it, because a flag bit makes it larger than any
// real tile number.
const TMXTileset* TMXMapInfo::tilesetForGid(uint32_t gid) const {
    if (gid == 0) {
        return nullptr;
    }
    const TMXTileset* found = nullptr;
    for (const TMXTileset& ts : tilesets) {
        if (ts.firstGid <= gid) {
            found = &ts;
        }
    }
    return found;
}

// The pointer refers into `layers`, so it lasts only while that vector is unchanged. With
// duplicate names the first layer in file order is returned.
const TMXLayerInfo* TMXMapInfo::findLayer(std::string_view name) const {
    for (const TMXLayerInfo& layer : layers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

const TMXObjectGroup* TMXMapInfo::findObjectGroup(std::string_view name) const {
    for (const TMXObjectGroup& group : objectGroups) {
        if (group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

const TMXProperties* TMXMapInfo::tileProperties(uint32_t gid) const {
    const TMXTileset* ts = tilesetForGid(gid);
    if (!ts) {
        return nullptr;
    }
    // Properties are stored by local id, so gid 70 in a tileset starting at 65 is looked up as 5.
    auto it = ts->tileProperties.find(gid - ts->firstGid);
    return it == ts->tileProperties.end() ? nullptr : &it->second;
}

std::optional<TMXMapInfo> TMXMapInfo::parse(std::string_view xml, std::string_view sourceName,
                                            const TMXFileReader& readFile) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        log::error("map {}: not valid XML ({} at byte {})", sourceName, result.description(),
                   result.offset);
        return std::nullopt;
    }
    try {
        // Tileset references are resolved against the folder part of sourceName, so it must be the
        // map's path and not just a label when external tilesets are used.
        return readMap(doc.child("map"), TilesetFiles{folderOf(sourceName), readFile});
    } catch (const ParseError& e) {
        log::error("map {}: {}", sourceName, e.what());
        return std::nullopt;
    }
}

std::optional<TMXMapInfo> TMXMapInfo::load(const std::string& file) {
    auto bytes = FileUtils::getInstance().getDataFromFile(file);
    if (!bytes) {
        log::error("map {}: cannot read the file", file);
        return std::nullopt;
    }
    // The reader uses the same FileUtils lookup as the map itself. A missing tileset is not logged
    // in the lambda: the empty result makes readExternalTileset fail, and parse writes the single
    // error line.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 file, [](const std::string& name) -> std::optional<std::string> {
                     auto data = FileUtils::getInstance().getDataFromFile(name);
                     if (!data) {
                         return std::nullopt;
                     }
                     return std::string(data->begin(), data->end());
                 });
}

}  // namespace engine
