#include "MapFixture.h"

#include "engine/tilemap/TMXMapInfo.h"

namespace maptest {

engine::Ptr<native::CGameTileMap> makeMap(const std::vector<std::string>& rows,
                                          const std::vector<PathDef>& paths) {
    const int height = int(rows.size()), width = int(rows.front().size());
    std::string csv;
    for (const std::string& row : rows) {
        for (char c : row) {
            if (!csv.empty()) {
                csv += ',';
            }
            csv += c == '#' ? "1" : (c == 'b' ? "2" : "0");
        }
    }
    std::string objects;
    for (const PathDef& path : paths) {
        auto [x0, y0] = path.tiles.front();
        auto editorX = [](int tx) { return std::to_string(tx * 32 + 16); };
        auto editorY = [&](int ty) { return std::to_string((height - 1 - ty) * 32 + 16); };
        std::string points;
        for (auto [tx, ty] : path.tiles) {
            points += std::to_string((tx - x0) * 32) + "," + std::to_string((y0 - ty) * 32) + " ";
        }
        objects += "<object name=\"" + std::to_string(path.id) + "\" x=\"" + editorX(x0) +
                   "\" y=\"" + editorY(y0) + "\">";
        if (path.transfer) {
            objects += "<properties><property name=\"transfer\" value=\"" +
                       std::to_string(path.transfer) + "\"/></properties>";
        }
        objects += "<polyline points=\"" + points + "\"/></object>";
    }
    const std::string w = std::to_string(width), h = std::to_string(height);
    std::string xml =
        "<map orientation=\"orthogonal\" width=\"" + w + "\" height=\"" + h +
        "\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"t\" "
        "tilewidth=\"32\" tileheight=\"32\" columns=\"2\"><image source=\"none.png\" "
        "width=\"64\" height=\"32\"/><tile id=\"0\"><properties><property name=\"road\" "
        "value=\"1\"/></properties></tile><tile id=\"1\"><properties><property name=\"road\" "
        "value=\"5\"/></properties></tile></tileset><layer name=\"road\" width=\"" +
        w + "\" height=\"" + h + "\"><data encoding=\"csv\">" + csv +
        "</data></layer><objectgroup name=\"path\">" + objects + "</objectgroup></map>";
    auto info = engine::TMXMapInfo::parse(xml, "fixture");
    if (!info) {
        return nullptr;
    }
    return native::CGameTileMap::createWithInfo(
        std::make_shared<const engine::TMXMapInfo>(std::move(*info)), "", 0);
}

}  // namespace maptest
