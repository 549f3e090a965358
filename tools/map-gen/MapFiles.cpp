/*
 * Turns a text chapter into map editor files: one tileset (png and tsx) and one tmx per map.
 * readChapter parses the lines into MapDefs and accepts the chapter only if checkMap finds no
 * fault in any of them. writeMap relies on that check: it derives three tile layers from the
 * terrain rows through layersOf, then adds the objects and paths. Terrain rows run from the top
 * down, while object and path coordinates count up from the bottom edge, so writeMap flips them.
 * Failures travel back as text in `error`.
 */
#include "MapFiles.h"

#include "TileArt.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace mapgen {

namespace {

/// What each character of a map's terrain rows stands for.
enum class Ground { Grass, Dirt, Water, Rock, Forest, Bridge, ClosedBridge };

// Leaves `out` untouched for an unknown character and returns false.
bool groundOf(char c, Ground& out) {
    switch (c) {
        case '.': out = Ground::Grass; return true;
        case '=': out = Ground::Dirt; return true;
        case '~': out = Ground::Water; return true;
        case '#': out = Ground::Rock; return true;
        case 'T': out = Ground::Forest; return true;
        case 'h': out = Ground::Bridge; return true;
        case 'H': out = Ground::ClosedBridge; return true;
        default: return false;
    }
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// The whole text must be used, so "12px" fails. stof throws on empty or oversized input, and the
// isfinite test refuses "inf" and "nan", which stof accepts.
bool number(const std::string& text, float& out) {
    std::size_t used = 0;
    try {
        out = std::stof(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && std::isfinite(out);
}

// Goes by the value, not the spelling: "3.0" gives 3, "3.5" is refused.
bool wholeNumber(const std::string& text, int& out) {
    float v = 0;
    if (!number(text, v) || v != std::floor(v)) {
        return false;
    }
    out = int(v);
    return true;
}

/// Splits "key=value" words off the end of a line.
bool takeProperties(std::vector<std::string>& w, Properties& out) {
    // Works from the back and stops at the first word without "=". "build gate 1 2 a=1 b=2" leaves
    // four words, and the caller tells the line forms apart by that count.
    while (!w.empty() && w.back().find('=') != std::string::npos) {
        const std::string& kv = w.back();
        std::size_t eq = kv.find('=');
        // Refuses "=5" and "a=", where one side is empty.
        if (eq == 0 || eq + 1 == kv.size()) {
            return false;
        }
        // Inserting at the front keeps the written order although the words are read backwards.
        // The pop must follow, since `kv` refers to the word being removed.
        out.insert(out.begin(), {kv.substr(0, eq), kv.substr(eq + 1)});
        w.pop_back();
    }
    return true;
}

// Returns the reason for a refusal, or an empty text when the map can be used. The reasons are
// worded to follow "map NAME " in the caller's message.
std::string checkMap(const MapDef& map) {
    if (map.rows.empty()) {
        return "has no terrain rows";
    }
    for (std::size_t r = 0; r < map.rows.size(); ++r) {
        if (int(map.rows[r].size()) != map.width()) {
            return "row " + std::to_string(r + 1) + " is not as wide as the first";
        }
        for (char c : map.rows[r]) {
            Ground g;
            if (!groundOf(c, g)) {
                return std::string("unknown terrain '") + c + "' in row " + std::to_string(r + 1);
            }
        }
    }
    // The far edges count as inside, because an object may end exactly on the border: on a map 20
    // wide, x 18 with width 2 is accepted.
    auto inside = [&](float x, float y) {
        return x >= 0 && y >= 0 && x <= map.width() && y <= map.height();
    };
    for (const MapObject& o : map.builds) {
        if (!inside(o.x, o.y) || !inside(o.x + o.w, o.y + o.h)) {
            return "object " + o.name + " lies off the map";
        }
    }
    for (const MapObject& o : map.props) {
        if (!inside(o.x, o.y)) {
            return "prop " + o.name + " lies off the map";
        }
    }
    for (const MapPathDef& p : map.paths) {
        if (p.tiles.size() < 2) {
            return "path " + std::to_string(p.id) + " has fewer than two points";
        }
        for (auto [x, y] : p.tiles) {
            // Path points are tile indices, so here the width itself is already off the map: with
            // 20 columns the last one is 19.
            if (x < 0 || y < 0 || x >= map.width() || y >= map.height()) {
                return "path " + std::to_string(p.id) + " has a point off the map";
            }
        }
        // 0 means no transfer; otherwise the number counts points from 1, so a path of 4 points
        // takes 1 to 4.
        if (p.transfer < 0 || p.transfer > int(p.tiles.size())) {
            return "path " + std::to_string(p.id) + " has no point " + std::to_string(p.transfer);
        }
    }
    return {};
}

/// The terrain of a map as the three tile layers (local tile ids, -1 for an empty cell), row
/// by row from the top.
struct Layers {
    std::vector<int> ground, shade, road;
};

// Depends only on the map's name and the cell, so the same chapter gives the same tile choices on
// each run. Renaming a map changes them.
uint32_t cellHash(const std::string& name, int x, int y) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h = (h ^ uint8_t(c)) * 16777619u;
    }
    h = (h ^ (uint32_t(x) * 73856093u)) * 16777619u;
    h = (h ^ (uint32_t(y) * 19349663u)) * 16777619u;
    // Mixes the high bits into the low ones, which are what the small remainders taken by the
    // caller depend on most.
    return h ^ (h >> 15);
}

// Expects rows that are present, equally wide and made of known characters, as checkMap ensures.
// Each layer gets one entry per cell.
Layers layersOf(const MapDef& map) {
    const int w = map.width(), h = map.height();
    auto at = [&](int x, int y) {
        // Beyond the edge the terrain goes on as it is at the edge.
        Ground g = Ground::Grass;
        groundOf(map.rows[std::clamp(y, 0, h - 1)][std::clamp(x, 0, w - 1)], g);
        return g;
    };
    // Collects one flag for each side whose neighbour counts as the same terrain. Added to a
    // terrain's first tile id, the flags pick the tile that joins up with those neighbours: dirt
    // with dirt to the north and east uses kNorth | kEast.
    auto mask = [&](int x, int y, const std::function<bool(Ground)>& same) {
        return (same(at(x, y - 1)) ? kNorth : 0) | (same(at(x + 1, y)) ? kEast : 0) |
               (same(at(x, y + 1)) ? kSouth : 0) | (same(at(x - 1, y)) ? kWest : 0);
    };
    auto isBridge = [](Ground g) { return g == Ground::Bridge || g == Ground::ClosedBridge; };
    // Bridge cells count as dirt for a dirt cell and as water for a water cell, so a road runs on
    // to the deck and the water runs on beneath it.
    auto dirtLike = [&](Ground g) { return g == Ground::Dirt || isBridge(g); };
    auto waterLike = [&](Ground g) { return g == Ground::Water || isBridge(g); };
    auto isWater = [](Ground g) { return g == Ground::Water; };

    Layers out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Ground g = at(x, y);
            const uint32_t hash = cellHash(map.name, x, y);
            // -1 leaves a cell empty in its layer; the ground layer is always filled.
            int ground = 0, shade = -1, road = -1;
            switch (g) {
                case Ground::Grass: {
                    const int roll = int(hash % 100);
                    // Of the 100 possible rolls, 0 to 54 pick the first grass tile, 55 to 84 the
                    // second, 85 to 89 the third and 90 to 99 the fourth.
                    ground = tile::kGrass + (roll < 55 ? 0 : roll < 85 ? 1 : roll < 90 ? 2 : 3);
                    break;
                }
                case Ground::Dirt: ground = tile::kDirt + mask(x, y, dirtLike); break;
                case Ground::Water:
                    ground = tile::kWater + mask(x, y, waterLike);
                    road = tile::kWall;
                    break;
                case Ground::Rock:
                    ground = tile::kRock + mask(x, y, [](Ground o) { return o == Ground::Rock; });
                    road = tile::kWall;
                    break;
                case Ground::Forest:
                    // One of two ground tiles by the hash; the canopy that joins neighbouring
                    // forest cells goes into the shade layer.
                    ground = tile::kForest + int(hash % 2);
                    shade = tile::kCanopy + mask(x, y, [](Ground o) { return o == Ground::Forest; });
                    road = tile::kWall;
                    break;
                case Ground::Bridge:
                case Ground::ClosedBridge: {
                    const Ground n = at(x, y - 1), e = at(x + 1, y), s = at(x, y + 1),
                                 wg = at(x - 1, y);
                    // A deck is walked east-west when the bridge cells of its row reach land on
                    // both sides, else north-south.
                    auto landAlongRow = [&](int step) {
                        int cx = x + step;
                        // Walks over the bridge cells to the first other terrain. The limits on
                        // `cx` end the walk at the border; a bridge that runs off the map stops on
                        // a bridge cell, which counts as water, so no land is found on that side.
                        while (isBridge(at(cx, y)) && cx > 0 && cx < w - 1) {
                            cx += step;
                        }
                        return !waterLike(at(cx, y));
                    };
                    // In the row ".hh." both walks end on grass and the deck runs east-west. In
                    // "~hh~" they end on water and it runs north-south.
                    const bool northSouth = !(landAlongRow(-1) && landAlongRow(1));
                    // Rails go on the long sides that touch open water: 1 for west or north, 2 for
                    // east or south. A north-south deck with water on both sides has rails 3 and
                    // adds 4, so it uses kBridge + 7.
                    const int rails = northSouth ? (isWater(wg) ? 1 : 0) | (isWater(e) ? 2 : 0)
                                                 : (isWater(n) ? 1 : 0) | (isWater(s) ? 2 : 0);
                    ground = tile::kBridge + rails + (northSouth ? 4 : 0);
                    // An open bridge leaves the road cell empty, and a closed one puts the gate
                    // tile there.
                    road = g == Ground::ClosedBridge ? tile::kGate : -1;
                    break;
                }
            }
            out.ground.push_back(ground);
            out.shade.push_back(shade);
            out.road.push_back(road);
        }
    }
    return out;
}

std::string csvOf(const std::vector<int>& ids, int width) {
    std::string s = "\n";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        s += std::to_string(ids[i] + 1);  // gid = local id + firstgid 1; empty cells give 0
        // The comma follows every value but the very last, also at the end of a row. With width 2
        // the ids 0, -1, 3, 4 become "1,0," and "4,5" on two lines.
        if (i + 1 < ids.size()) {
            s += ',';
        }
        if ((i + 1) % std::size_t(width) == 0) {
            s += '\n';
        }
    }
    return s;
}

// A stream writes no padding zeros, so 48 comes out as "48" where std::to_string would give
// "48.000000".
std::string num(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string propertiesXml(const Properties& props, const std::string& indent) {
    if (props.empty()) {
        return {};
    }
    std::string s = indent + "<properties>\n";
    for (const auto& [k, v] : props) {
        float f = 0;
        // The type is worked out from the text of the value: "3" is int, "0.5" is float and
        // "north" is string.
        const char* type = !number(v, f) ? "string" : (f == std::floor(f) ? "int" : "float");
        s += indent + " <property name=\"" + k + "\" type=\"" + type + "\" value=\"" + v +
             "\"/>\n";
    }
    return s + indent + "</properties>\n";
}

bool writeFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

std::optional<Chapter> readChapter(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    Chapter chapter;
    // Points at the newest map in the vector. It is set again after each push_back, which may move
    // the elements.
    MapDef* map = nullptr;
    bool inGrid = false;
    int lineNo = 0;
    // Sets `error` with the file and the current line, and returns the empty result for the caller
    // to pass on.
    auto bad = [&](const std::string& why) {
        error = file + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Grid lines are stored untouched and before the comment test, because a terrain row may
        // begin with "#" for rock. A blank line inside a grid is stored as a row too, and checkMap
        // then judges its width.
        if (inGrid) {
            if (line == "end") {
                inGrid = false;
            } else {
                map->rows.push_back(line);
            }
            continue;
        }
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        const std::string kind = w[0];
        if (kind == "tileset" && w.size() == 2) {
            chapter.tileset = w[1];
            continue;
        }
        if (kind == "map" && w.size() == 2) {
            chapter.maps.push_back(MapDef{});
            map = &chapter.maps.back();
            map->name = w[1];
            continue;
        }
        if (!map) {
            return bad("\"" + kind + "\" before the first map");
        }
        if (kind == "grid" && w.size() == 1) {
            inGrid = true;
            continue;
        }
        Properties props;
        // Properties must come off before the word counts below are tested, or they would be taken
        // for positions or points.
        if (!takeProperties(w, props)) {
            return bad("a property needs a name and a value");
        }
        // Four words give a name and a position; six add a width and a height.
        if ((kind == "build" || kind == "prop") && (w.size() == 4 || w.size() == 6)) {
            MapObject o;
            o.name = w[1];
            o.properties = props;
            if (!number(w[2], o.x) || !number(w[3], o.y) ||
                (w.size() == 6 && (!number(w[4], o.w) || !number(w[5], o.h)))) {
                return bad("positions and sizes are numbers of tiles");
            }
            (kind == "build" ? map->builds : map->props).push_back(o);
            continue;
        }
        // Four words are the keyword, the id and two points, the fewest a path may have.
        if (kind == "path" && w.size() >= 4) {
            MapPathDef p;
            if (!wholeNumber(w[1], p.id) || p.id < 1) {
                return bad("a path id is a whole number from 1");
            }
            for (std::size_t i = 2; i < w.size(); ++i) {
                std::size_t comma = w[i].find(',');
                int x = 0, y = 0;
                if (comma == std::string::npos || !wholeNumber(w[i].substr(0, comma), x) ||
                    !wholeNumber(w[i].substr(comma + 1), y)) {
                    return bad("path points are tiles written column,row");
                }
                p.tiles.emplace_back(x, y);
            }
            for (const auto& [k, v] : props) {
                // wholeNumber also stores the value in `p.transfer`. Its range is checked later by
                // checkMap, when the points are complete.
                if (k != "transfer" || !wholeNumber(v, p.transfer)) {
                    return bad("a path takes only transfer=<point index>");
                }
            }
            map->paths.push_back(p);
            continue;
        }
        return bad("cannot read \"" + line + "\"");
    }
    // The file ended while rows were still being read, so everything after "grid" was taken as
    // terrain.
    if (inGrid) {
        return bad("the last grid has no \"end\"");
    }
    if (chapter.tileset.empty() || chapter.maps.empty()) {
        error = file + ": needs a tileset line and at least one map";
        return std::nullopt;
    }
    // The maps are checked after the whole file is read, since an object or path may stand above
    // the grid that sets the map's size.
    for (const MapDef& m : chapter.maps) {
        if (std::string why = checkMap(m); !why.empty()) {
            error = file + ": map " + m.name + " " + why;
            return std::nullopt;
        }
    }
    return chapter;
}

bool writeTileset(const std::string& folder, const std::string& tileset, std::string& error) {
    engine::Image sheet = paintTileset();
    if (!sheet.savePng(folder + "/" + tileset + ".png")) {
        error = "cannot write " + folder + "/" + tileset + ".png";
        return false;
    }
    const std::string size = std::to_string(tile::kSize);
    std::string tsx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.10\" name=\"" +
                      tileset + "\" tilewidth=\"" + size + "\" tileheight=\"" + size +
                      "\" tilecount=\"" + std::to_string(tile::kCount) + "\" columns=\"" +
                      std::to_string(tile::kColumns) + "\">\n <image source=\"" + tileset +
                      ".png\" width=\"" + std::to_string(sheet.width()) + "\" height=\"" +
                      std::to_string(sheet.height()) + "\"/>\n";
    // The wall and gate tiles get a "road" property, 1 and 5, so the meaning of a cell in the road
    // layer is stored in the tileset and not in each map.
    for (auto [id, road] : {std::pair{tile::kWall, 1}, std::pair{tile::kGate, 5}}) {
        tsx += " <tile id=\"" + std::to_string(id) + "\">\n" +
               propertiesXml({{"road", std::to_string(road)}}, "  ") + " </tile>\n";
    }
    tsx += "</tileset>\n";
    return writeFile(folder + "/" + tileset + ".tsx", tsx, error);
}

bool writeMap(const std::string& folder, const std::string& tileset, const MapDef& map,
              std::string& error) {
    const Layers layers = layersOf(map);
    const int w = map.width(), h = map.height();
    const float px = float(tile::kSize);
    const std::string ws = std::to_string(w), hs = std::to_string(h);
    // One counter serves builds, paths and props, so object ids are unique within the map. It ends
    // one past the last id, which is the value `nextobjectid` needs, so the header is put together
    // after the objects.
    int nextId = 1;
    std::string objects;
    // The editor keeps objects y-down from the map's top edge; a rectangle by its top-left
    // corner.
    auto object = [&](const MapObject& o, const std::string& indent) {
        // On a map 10 high, a rectangle at y 2 with height 3 has its upper edge at 5, which is 5
        // tiles down from the top. A point has no height to subtract.
        const float top = o.isPoint() ? h - o.y : h - o.y - o.h;
        std::string s = indent + "<object id=\"" + std::to_string(nextId++) + "\" name=\"" +
                        o.name + "\" x=\"" + num(o.x * px) + "\" y=\"" + num(top * px) + "\"";
        if (!o.isPoint()) {
            s += " width=\"" + num(o.w * px) + "\" height=\"" + num(o.h * px) + "\"";
            // With neither properties nor a point element to hold, the object closes at once.
            if (o.properties.empty()) {
                return s + "/>\n";
            }
        }
        s += ">\n" + propertiesXml(o.properties, indent + " ");
        if (o.isPoint()) {
            s += indent + " <point/>\n";
        }
        return s + indent + "</object>\n";
    };
    std::string build, paths, props;
    for (const MapObject& o : map.builds) {
        build += object(o, "  ");
    }
    for (const MapPathDef& p : map.paths) {
        auto [x0, y0] = p.tiles.front();
        std::string points;
        for (auto [x, y] : p.tiles) {
            if (!points.empty()) {
                points += ' ';
            }
            // Polyline points are offsets from the path's first tile, with y flipped: from 3,7 to
            // 4,8 is one tile right and one tile up, so x is positive and y negative. The first
            // point is always 0,0.
            points += num((x - x0) * px) + "," + num((y0 - y) * px);
        }
        // The half tile puts the path's origin at the centre of its first tile: row 0 of a map 10
        // high lies 9.5 tiles below the top.
        paths += "  <object id=\"" + std::to_string(nextId++) + "\" name=\"" +
                 std::to_string(p.id) + "\" x=\"" + num((x0 + 0.5f) * px) + "\" y=\"" +
                 num((h - y0 - 0.5f) * px) + "\">\n";
        if (p.transfer) {
            paths += propertiesXml({{"transfer", std::to_string(p.transfer)}}, "   ");
        }
        paths += "   <polyline points=\"" + points + "\"/>\n  </object>\n";
    }
    for (const MapObject& o : map.props) {
        props += object(o, "  ");
    }
    auto layer = [&](int id, const char* name, const std::vector<int>& ids, bool visible) {
        return " <layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"" + ws +
               "\" height=\"" + hs + "\"" + (visible ? "" : " visible=\"0\"") +
               ">\n  <data encoding=\"csv\">" + csvOf(ids, w) + "</data>\n </layer>\n";
    };
    const std::string size = std::to_string(tile::kSize);
    // A map in a sub-folder ("trial/first") names the shared tileset one level up per folder.
    std::string tilesetPath = tileset + ".tsx";
    // One "../" is added per slash, so "trial/first" refers to "../" plus the tileset's file name.
    for (char c : map.name) {
        if (c == '/') {
            tilesetPath = "../" + tilesetPath;
        }
    }
    // The three layers and three object groups use the ids 1 to 6, so `nextlayerid` is 7 and must
    // grow if a layer is added. The road layer is written as hidden.
    std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
                      "width=\"" + ws + "\" height=\"" + hs + "\" tilewidth=\"" + size +
                      "\" tileheight=\"" + size + "\" infinite=\"0\" nextlayerid=\"7\" "
                      "nextobjectid=\"" + std::to_string(nextId) + "\">\n"
                      " <tileset firstgid=\"1\" source=\"" + tilesetPath + "\"/>\n" +
                      layer(1, "ground", layers.ground, true) +
                      layer(2, "shade_1", layers.shade, true) +
                      layer(3, "road", layers.road, false) +
                      " <objectgroup id=\"4\" name=\"build\">\n" + build + " </objectgroup>\n"
                      " <objectgroup id=\"5\" name=\"path\">\n" + paths + " </objectgroup>\n"
                      " <objectgroup id=\"6\" name=\"caidan\">\n" + props + " </objectgroup>\n"
                      "</map>\n";
    const std::filesystem::path file = folder + "/" + map.name + ".tmx";
    std::error_code made;
    // The result in `made` is not read here: if the folder cannot be made, opening the file below
    // fails and writeFile reports the path.
    std::filesystem::create_directories(file.parent_path(), made);
    return writeFile(file.string(), tmx, error);
}

}  // namespace mapgen
