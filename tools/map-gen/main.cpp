// map-gen: writes a chapter's battle maps from their description table: the shared tileset
// (.tsx and a painted sheet) and one TMX map per description, then loads every map back as the
// battle does. With --png it also draws each map with its buildings, paths and props marked on
// top (the marks are for looking only; they are not in the map).
//   map-gen TABLE OUT_FOLDER [--png PREVIEW_FOLDER]
// The table's form is described at its top (tools/map-gen/chapter1.txt).
#include "MapFiles.h"

#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/FrameCapture.h"
#include "engine/text/Label.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using engine::Color4F;
using engine::Vec2;

namespace {

// Turns a parsed chapter table into files on disk, then checks them with the loader the battle
// uses. main reads the table, writes the tileset and then the maps, and ends with status 1 at the
// first error of that stage. A second pass loads each written map; there a failure is counted and
// the remaining maps still run. With --png that pass also calls writePreview, which hangs two
// overlay nodes on the loaded map, lets markPath and markBuild fill them, and saves one frame.
// Marks come from the description in memory, while road types are read from the loaded map.
constexpr float kTile = 64.f;
/// Previews are drawn at half the map's size.
constexpr float kPreviewScale = 0.5f;

// The match is exact, so a name such as "ziyuan2" is no hole and gets the grey box at the end of
// markBuild.
bool isResourceHole(const std::string& name) {
    for (const char* hole : {"ziyuan", "danyao", "shuijing", "shiyou", "jinbi", "nengliang",
                             "s_nengliang", "m_nengliang", "l_nengliang", "s_xunzhang",
                             "m_xunzhang", "l_xunzhang", "s_xingshi", "m_xingshi", "l_xingshi"}) {
        if (name == hole) {
            return true;
        }
    }
    return false;
}

// The first match wins when a key is repeated. A missing key and an empty value both give "", so
// callers cannot tell them apart.
std::string property(const mapgen::MapObject& o, const std::string& key) {
    for (const auto& [k, v] : o.properties) {
        if (k == key) {
            return v;
        }
    }
    return {};
}

// The size is in map units: at kPreviewScale the 28 shrinks to about 14 in the picture.
void label(engine::Node& parent, const std::string& text, Vec2 at, engine::Color4B colour) {
    auto l = engine::Label::createWithTTF(text, "fonts/DejaVuSans-Bold.ttf", 28);
    l->setTextColor(colour);
    l->enableOutline({0, 0, 0, 255}, 3);
    l->setPosition(at);
    parent.addChild(l, 3);
}

// The object's name picks the mark. "born" and "ta" are drawn around the point p and ignore w and
// h; the others build their box from p, the bottom left corner, and the size. Shapes go to `d` and
// texts to `labels`, so a box drawn later cannot cover an earlier caption.
void markBuild(engine::DrawNode& d, engine::Node& labels, const mapgen::MapObject& o) {
    const Vec2 p{o.x * kTile, o.y * kTile};
    const Vec2 size{o.w * kTile, o.h * kTile};
    auto box = [&](Vec2 from, Vec2 to, Color4F fill, Color4F edge) {
        d.drawSolidRect(from, to, fill);
        d.drawRect(from, to, edge, 4);
    };
    const std::string id = property(o, "id");
    if (o.name == "born") {
        d.drawDot(p, 22, {1, 1, 1, 0.9f});
        d.drawCircle(p, 22, 24, {0, 0, 0, 1}, 3);
        label(labels, "born", p + Vec2{0, 44}, {255, 255, 255, 255});
    } else if (o.name == "dabenying" || o.name == "feichuan") {
        box(p, p + size, {0.2f, 0.45f, 1, 0.45f}, {0.3f, 0.6f, 1, 1});
        label(labels, "own base", p + size / 2, {170, 210, 255, 255});
    } else if (o.name == "difangdabenying") {
        const std::string deputy = property(o, "deputy");
        // No deputy property, an empty one and "0" all mean the main enemy base.
        const bool isDeputy = !deputy.empty() && deputy != "0";
        box(p, p + size, isDeputy ? Color4F{1, 0.6f, 0.1f, 0.45f} : Color4F{1, 0.15f, 0.1f, 0.45f},
            isDeputy ? Color4F{1, 0.7f, 0.2f, 1} : Color4F{1, 0.3f, 0.2f, 1});
        label(labels, isDeputy ? "deputy " + deputy : "enemy base", p + size / 2,
              {255, 210, 190, 255});
    } else if (o.name == "bingying") {
        box(p, p + size, {1, 0.9f, 0.2f, 0.3f}, {1, 0.9f, 0.2f, 1});
        d.drawDot({p.x + size.x / 2, p.y - 40}, 8, {1, 0.9f, 0.2f, 1});  // where soldiers appear
        label(labels, "camp " + id, p + size / 2, {255, 240, 150, 255});
    } else if (o.name == "ta") {
        // An 8000 tower without an enemy property counts as own, since the lookup then gives "",
        // which differs from "1".
        const bool own = id == "8000" && property(o, "enemy") != "1";
        const Color4F c = own ? Color4F{0.3f, 0.6f, 1, 0.9f} : Color4F{1, 0.25f, 0.2f, 0.9f};
        d.drawSolidPoly({p + Vec2{-36, -24}, p + Vec2{36, -24}, p + Vec2{0, 48}}, c);
        label(labels, (own ? "own tower " : "tower ") + id, p + Vec2{0, 76},
              {255, 255, 255, 255});
    } else if (isResourceHole(o.name)) {
        // The battle's hole is twice the object's size, centred on its bottom middle.
        const Vec2 centre{p.x + size.x / 2, p.y};
        // A 2 x 1 object at tile (3, 4) has p (192, 256) and centre (256, 256), so the box runs
        // from (128, 192) to (384, 320).
        box(centre - size, centre + size, {0.1f, 0.9f, 0.9f, 0.25f}, {0.2f, 1, 1, 1});
        label(labels, o.name, centre, {180, 255, 255, 255});
    } else if (o.name == "dong") {
        box(p, p + size, {0.6f, 0.3f, 0.9f, 0.35f}, {0.7f, 0.4f, 1, 1});
        label(labels, "cave", p + size / 2, {220, 190, 255, 255});
    } else {
        box(p, p + size, {0.7f, 0.7f, 0.7f, 0.35f}, {0.8f, 0.8f, 0.8f, 1});
        label(labels, o.name, p + size / 2, {230, 230, 230, 255});
    }
}

// Needs at least two tiles, because the arrow head reads the last and the one before it, and an id
// of 1 or more for the colour index.
void markPath(engine::DrawNode& d, engine::Node& labels, const mapgen::MapPathDef& path) {
    static const Color4F kColours[] = {{1, 0.95f, 0.3f, 1}, {0.3f, 1, 0.5f, 1},
                                       {1, 0.5f, 0.9f, 1},  {0.4f, 0.9f, 1, 1},
                                       {1, 0.6f, 0.3f, 1},  {0.8f, 0.8f, 1, 1}};
    // Ids 1 to 6 take the colours in order; 7 starts again at the first.
    const Color4F c = kColours[(path.id - 1) % 6];
    auto centre = [](std::pair<int, int> t) {
        // Half a tile is added to reach the middle: tile (3, 5) gives (224, 352).
        return Vec2{(t.first + 0.5f) * kTile, (t.second + 0.5f) * kTile};
    };
    for (std::size_t i = 1; i < path.tiles.size(); ++i) {
        const Vec2 a = centre(path.tiles[i - 1]), b = centre(path.tiles[i]);
        // `transfer` is the one-based number of the tile the jump lands on: with 4, the leg from
        // tiles[2] to tiles[3] is dashed. A value of 0 matches no leg, as i starts at 1.
        if (int(i) + 1 == path.transfer) {
            // The jump: dashes.
            const Vec2 step = (b - a) / 12;
            // Six dashes, each a twelfth of the leg, with gaps of the same length between them.
            for (int k = 0; k < 12; k += 2) {
                d.drawLine(a + step * float(k), a + step * float(k + 1), {1, 1, 1, 1}, 6);
            }
        } else {
            d.drawLine(a, b, c, 6);
        }
    }
    for (const auto& t : path.tiles) {
        d.drawDot(centre(t), 9, c);
    }
    // An arrow head on the last leg shows the direction the path is drawn in.
    const Vec2 end = centre(path.tiles.back());
    const Vec2 dir = (end - centre(path.tiles[path.tiles.size() - 2])).normalized();
    const Vec2 side{-dir.y, dir.x};
    // The tip lies 30 units beyond the last tile's centre and the two back corners 10 units behind
    // it, 22 to either side.
    d.drawSolidPoly({end + dir * 30, end - dir * 10 + side * 22, end - dir * 10 - side * 22}, c);
    label(labels, "path " + std::to_string(path.id), centre(path.tiles.front()) + Vec2{0, -36},
          engine::Color4B(uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255));
}

bool writePreview(const std::string& mapFile, const mapgen::MapDef& def, const std::string& png) {
    auto map = native::CGameTileMap::create(mapFile, 0);
    if (!map) {
        return false;
    }
    auto marks = engine::DrawNode::create();
    auto labels = engine::Node::create();
    // Road types that open during a battle are shaded red while they are closed.
    const native::TileGrid& grid = map->grid();
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const int road = grid.roadType({x, y});
            // Type 1, a plain wall, is passed over; type 5, the closed bridge, is among those
            // shaded.
            if (road > 1) {
                marks->drawSolidRect({x * kTile, y * kTile}, {(x + 1) * kTile, (y + 1) * kTile},
                                     {1, 0.1f, 0.1f, 0.35f});
            }
        }
    }
    for (const mapgen::MapPathDef& p : def.paths) {
        markPath(*marks, *labels, p);
    }
    for (const mapgen::MapObject& o : def.builds) {
        markBuild(*marks, *labels, o);
    }
    for (const mapgen::MapObject& o : def.props) {
        const Vec2 p{o.x * kTile, o.y * kTile};
        marks->drawDot(p, 10, {1, 0.3f, 1, 1});
        label(*labels, "fx " + o.name, p + Vec2{0, 26}, {255, 170, 255, 255});
    }
    // The high orders keep the marks over map children of lower order, and the texts one step
    // above the shapes.
    map->addChild(marks, 1000000);
    map->addChild(labels, 1000001);
    map->setPosition(0, 0);
    auto scene = engine::Scene::create();
    scene->addChild(map);
    const engine::Size size = map->GetPiexlSize();
    // The full map size is passed beside the halved picture size, so a 1280 x 768 map gives a 640
    // x 384 picture of the whole map.
    return engine::saveFrameAsPng(*scene, png, int(size.width * kPreviewScale),
                                  int(size.height * kPreviewScale), size);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when reading, writing, loading or a preview fails, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--png")) {
        std::fprintf(stderr, "usage: map-gen TABLE OUT_FOLDER [--png PREVIEW_FOLDER]\n");
        return 2;
    }
    std::string error;
    auto chapter = mapgen::readChapter(argv[1], error);
    if (!chapter) {
        std::fprintf(stderr, "map-gen: %s\n", error.c_str());
        return 1;
    }
    const std::string out = std::filesystem::absolute(argv[2]).string();
    if (!mapgen::writeTileset(out, chapter->tileset, error)) {
        std::fprintf(stderr, "map-gen: %s\n", error.c_str());
        return 1;
    }
    for (const mapgen::MapDef& map : chapter->maps) {
        if (!mapgen::writeMap(out, chapter->tileset, map, error)) {
            std::fprintf(stderr, "map-gen: %s\n", error.c_str());
            return 1;
        }
    }

    // Fonts for the preview's labels come from the source tree.
    engine::FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res/");
    engine::installDrawingServices();
    int failed = 0;
    if (argc == 5) {
        // The error is dropped here: without the folder, saving the preview fails below and is
        // reported there.
        std::error_code ignored;
        std::filesystem::create_directories(argv[4], ignored);
    }
    for (const mapgen::MapDef& map : chapter->maps) {
        const std::string file = out + "/" + map.name;
        // The name is passed without its extension; ".tmx" is added only in the message. This map
        // is dropped at once, and writePreview loads its own.
        bool ok = native::CGameTileMap::create(file, 0) != nullptr;
        if (!ok) {
            std::fprintf(stderr, "map-gen: %s.tmx does not load\n", file.c_str());
        } else if (argc == 5) {
            // The parentheses build a std::string first; argv[4] + "/" alone would add two
            // pointers and not compile.
            const std::string png = argv[4] + ("/" + map.name + ".png");
            std::error_code made;
            // A map name may hold a folder part, which must exist below the preview folder too.
            std::filesystem::create_directories(std::filesystem::path(png).parent_path(), made);
            ok = writePreview(file, map, png);
            if (ok) {
                std::printf("%s -> %s\n", map.name.c_str(), png.c_str());
            } else {
                std::fprintf(stderr, "map-gen: cannot write the preview %s\n", png.c_str());
            }
        }
        if (!ok) {
            ++failed;
        } else {
            std::printf("%s: %d x %d tiles, %zu objects, %zu paths, %zu props\n",
                        map.name.c_str(), map.width(), map.height(), map.builds.size(),
                        map.paths.size(), map.props.size());
        }
    }
    // Comes after the loop, when the maps and scenes local to it have gone out of scope.
    engine::Director::reset();
    return failed ? 1 : 0;
}
