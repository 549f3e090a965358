#include "app/utils/CSVLoader.h"

#include "app/utils/NumberText.h"
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CSVLoader {

namespace {

std::vector<Record> parseLines(const std::vector<std::string_view>& lines) {
    std::vector<Record> records;
    if (lines.size() < 3) {
        return records;
    }
    std::vector<std::string_view> names, types, cells;
    splitValues(lines[0], names);
    splitValues(lines[1], types);
    records.reserve(lines.size() - 2);
    for (std::size_t row = 2; row < lines.size(); ++row) {
        splitValues(lines[row], cells);
        Record record = engine::Value::table();
        for (std::size_t col = 0; col < names.size(); ++col) {
            const std::string name(names[col]);
            bool isText = col < types.size() && types[col] == "char";
            if (col >= cells.size()) {
                // A later column of the same name wins, even when its cell is missing.
                record.set(name, engine::Value());
                continue;
            }
            if (isText) {
                record.set(name, std::string(cells[col]));
            } else if (std::optional<double> number = td::ParseNumber(cells[col])) {
                record.set(name, *number);
            } else {
                record.set(name, engine::Value());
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
    std::optional<std::string> text = readResource(name);
    return text ? parseCSV(*text) : std::vector<Record>();
}

std::vector<std::string> getLines(const std::string& fullPath) {
    std::optional<std::string> text = readFile(fullPath);
    if (!text) {
        return {};
    }
    std::vector<std::string_view> views = splitLines(*text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> getValues(std::string_view line) {
    std::vector<std::string_view> cells;
    splitValues(line, cells);
    return std::vector<std::string>(cells.begin(), cells.end());
}

std::optional<TextTable> readTextTable(const std::string& fullPath) {
    std::optional<std::string> text = readFile(fullPath);
    if (!text) {
        return std::nullopt;
    }
    const std::vector<std::string_view> lines = splitLines(*text);
    TextTable table;
    if (!lines.empty()) {
        table.columns = getValues(lines.front());
    }
    std::vector<std::string_view> cells;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        splitValues(lines[i], cells);
        auto& row = table.rows.emplace_back();
        for (std::size_t c = 0; c < cells.size() && c < table.columns.size(); ++c) {
            row.emplace(table.columns[c], cells[c]);
        }
    }
    return table;
}

std::optional<std::string> readFile(const std::string& fullPath) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.emplace(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        while (done < text->size()) {
            const ssize_t got = ::read(fd, text->data() + done, text->size() - done);
            if (got <= 0) {
                break;  // shorter than announced: keep what came
            }
            done += static_cast<std::size_t>(got);
        }
        text->resize(done);
    }
    ::close(fd);
    return text;
}

std::optional<std::string> readResource(const std::string& name) {
    // The search of FileUtils::fullPathForFilename, trying each candidate by opening it: a
    // missing one fails as fast as a test for it would, and the one found is not walked twice.
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.front() == '/') {
        return readFile(name);
    }
    for (const std::string& dir : engine::FileUtils::getInstance().getSearchPaths()) {
        if (std::optional<std::string> text = readFile(dir + name)) {
            return text;
        }
    }
    return readFile(name);
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size()) {
                lines.push_back(text.substr(start));  // the last piece, unless it is empty
            }
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void splitValues(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    // Cells are short: a plain scan beats a library search call per cell.
    const char* start = line.data();
    const char* end = start + line.size();
    for (const char* p = start; p != end; ++p) {
        if (*p == ',') {
            cells.emplace_back(start, static_cast<std::size_t>(p - start));
            start = p + 1;
        }
    }
    cells.emplace_back(start, static_cast<std::size_t>(end - start));
}

}  // namespace CSVLoader
