/*
 * Builds a TMX document by string concatenation: the rows become the CSV of one road layer, the
 * paths become polylines, and other groups become plain objects. Callers count y upwards from the
 * bottom while the file counts it downwards, so both kinds of object are flipped using the map
 * height. Names and property values go in unescaped, so they must hold no XML special characters.
 */
#include "support/MapText.h"

namespace testsupport {

std::string MapText(const std::vector<std::string>& rows, const std::vector<MapPath>& paths,
                    int tile, const std::vector<MapGroup>& groups) {
    // There must be at least one row, and all rows need the first one's length, because the width
    // is taken from it alone.
    const int height = int(rows.size()), width = int(rows.front().size());
    std::string csv;
    for (const std::string& row : rows) {
        for (char c : row) {
            if (!csv.empty()) {
                csv += ',';
            }
            // These are tile numbers counted from firstgid 1, not road types: 1 is tile id 0 (road
            // 1), 2 is tile id 1 (road 5), and 0 leaves the cell empty.
            csv += c == '#' ? "1" : (c == 'b' ? "2" : "0");
        }
    }
    std::string objects;
    for (const MapPath& path : paths) {
        auto [x0, y0] = path.tiles.front();
        std::string points;
        for (auto [tx, ty] : path.tiles) {
            // Points are offsets from the first tile's centre, with y negated. With 32-pixel tiles
            // on a map 3 rows high, a path from (1,0) to (1,2) starts at x 48, y 80 and has the
            // points "0,0 0,-64".
            points += std::to_string((tx - x0) * tile) + "," + std::to_string((y0 - ty) * tile) +
                      " ";
        }
        objects += "<object name=\"" + std::to_string(path.id) + "\" x=\"" +
                   std::to_string(x0 * tile + tile / 2) + "\" y=\"" +
                   std::to_string((height - 1 - y0) * tile + tile / 2) + "\">";
        if (path.transfer) {
            objects += "<properties><property name=\"transfer\" value=\"" +
                       std::to_string(path.transfer) + "\"/></properties>";
        }
        objects += "<polyline points=\"" + points + "\"/></object>";
    }
    std::string extra;
    for (const MapGroup& group : groups) {
        extra += "<objectgroup name=\"" + group.name + "\">";
        for (const MapObject& object : group.objects) {
            // The editor's y runs down from the top to the object's upper edge.
            const float top = float(height * tile) - object.y - object.height;
            extra += "<object name=\"" + object.name + "\" x=\"" + std::to_string(object.x) +
                     "\" y=\"" + std::to_string(top) + "\"";
            if (object.width > 0 || object.height > 0) {
                extra += " width=\"" + std::to_string(object.width) + "\" height=\"" +
                         std::to_string(object.height) + "\"";
            }
            extra += ">";
            if (!object.properties.empty()) {
                extra += "<properties>";
                for (const auto& [key, value] : object.properties) {
                    extra += "<property name=\"" + key + "\" value=\"" + value + "\"/>";
                }
                extra += "</properties>";
            }
            // An object without any size is marked as a point.
            if (object.width == 0 && object.height == 0) {
                extra += "<point/>";
            }
            extra += "</object>";
        }
        extra += "</objectgroup>";
    }
    const std::string w = std::to_string(width), h = std::to_string(height);
    // The sheet is two tiles wide, matching its two columns.
    const std::string t = std::to_string(tile), sheet = std::to_string(tile * 2);
    return "<map orientation=\"orthogonal\" width=\"" + w + "\" height=\"" + h +
           "\" tilewidth=\"" + t + "\" tileheight=\"" + t +
           "\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"" + t + "\" tileheight=\"" + t +
           "\" columns=\"2\"><image source=\"none.png\" width=\"" + sheet + "\" height=\"" + t +
           "\"/><tile id=\"0\"><properties><property name=\"road\" value=\"1\"/></properties>"
           "</tile><tile id=\"1\"><properties><property name=\"road\" value=\"5\"/>"
           "</properties></tile></tileset><layer name=\"road\" width=\"" +
           w + "\" height=\"" + h + "\"><data encoding=\"csv\">" + csv +
           "</data></layer><objectgroup name=\"path\">" + objects + "</objectgroup>" + extra +
           "</map>";
}

}  // namespace testsupport
