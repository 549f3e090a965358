#include "app/utils/CSVLoader.h"

#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "engine/platform/FileUtils.h"

#include <fstream>
#include <iterator>

namespace CSVLoader {

namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines = td::SplitText(text, "\n");
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::vector<Record> parseLines(const std::vector<std::string>& lines) {
    std::vector<Record> records;
    if (lines.size() < 3) {
        return records;
    }
    std::vector<std::string> names = getValues(lines[0]);
    std::vector<std::string> types = getValues(lines[1]);
    records.reserve(lines.size() - 2);
    for (std::size_t row = 2; row < lines.size(); ++row) {
        std::vector<std::string> cells = getValues(lines[row]);
        Record record = engine::Value::table();
        for (std::size_t col = 0; col < names.size(); ++col) {
            bool isText = col < types.size() && types[col] == "char";
            if (col >= cells.size()) {
                // A later column of the same name wins, even when its cell is missing.
                record.set(names[col], engine::Value());
                continue;
            }
            if (isText) {
                record.set(names[col], cells[col]);
            } else if (std::optional<double> number = td::ParseNumber(cells[col])) {
                record.set(names[col], *number);
            } else {
                record.set(names[col], engine::Value());
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

std::vector<Record> parseCSV(std::string_view text) {
    return parseLines(splitLines(text));
}

std::vector<Record> loadCSV(const std::string& name) {
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    return path.empty() ? std::vector<Record>() : parseLines(getLines(path));
}

std::vector<std::string> getLines(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return splitLines(text);
}

std::vector<std::string> getValues(std::string_view line) {
    return td::SplitText(line, ",");
}

}  // namespace CSVLoader
