#include "app/utils/CSVLoader.h"

#include "app/utils/NumberText.h"
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

/// Room for a first read: more than most tables hold, so that one read takes a whole file.
constexpr std::size_t kFirstRoom = 16 * 1024;
/// Without blocking: a pipe or terminal named as a table answers at once, as no table (regular
/// files read as ever).
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

/// The size of the opened file `fd` when it is a regular file: nothing for a device, a pipe or
/// a folder, which are no tables (a device such as /dev/zero never ends).
std::optional<std::size_t> regularFileSize(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(info.st_size);
}

/// Reads the opened file `fd` into the first bytes of `room`: the count of bytes, or nothing
/// when it is no regular file. The room only grows and keeps what lies beyond the file, so a
/// buffer kept from file to file is not wiped; a read that leaves room is the file's last, so a
/// file that fits costs no call to learn its size or kind. Only a read that fills the room, or
/// one that finds nothing, asks: a regular file grows the room to its size.
std::optional<std::size_t> readOpened(int fd, std::string& room) {
    std::size_t done = 0;
    while (true) {
        if (done == room.size()) {
            std::size_t size = 0;
            if (done > 0) {
                const std::optional<std::size_t> file = regularFileSize(fd);
                if (!file) {
                    return std::nullopt;
                }
                size = *file + 1;  // the read past its end that finds the end
            }
            room.resize(std::max({2 * room.size(), kFirstRoom, size}));
        }
        const ssize_t got = ::read(fd, room.data() + done, room.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && done == 0) {
            return std::nullopt;  // a folder, or a device or pipe with nothing to read
        }
        if (got <= 0) {
            // The end, or a fault after some bytes: keep what came. An empty file must be a
            // regular one (/dev/null is no table).
            return done == 0 && !regularFileSize(fd) ? std::nullopt
                                                     : std::optional<std::size_t>(done);
        }
        done += static_cast<std::size_t>(got);
        if (done < room.size()) {
            return done;
        }
    }
}

/// The file at `path` read into `room` as readOpened reads it; nothing when it cannot be opened.
std::optional<std::size_t> readPath(const char* path, std::string& room) {
    const int fd = ::open(path, kOpenFlags);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::optional<std::size_t> size = readOpened(fd, room);
    ::close(fd);
    return size;
}

/// `text` as exactly what `read` puts into its first bytes (reading into the room it already
/// has: only bytes past its length are zeroed); false, and `text` empty, when it reads nothing.
template <typename Read>
bool readAsText(std::string& text, Read&& read) {
    text.resize(text.capacity());
    const std::optional<std::size_t> size = read(text);
    text.resize(size.value_or(0));
    return size.has_value();
}

}  // namespace

std::optional<std::size_t> readResourceInto(const std::string& name, std::string& room) {
    // The search of FileUtils::fullPathForFilename, trying each candidate by opening it: a
    // missing one fails as fast as a test for it would, and the one found is not walked twice.
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.front() != '/') {
        // The path is built in a buffer kept from file to file (a load reads many).
        static thread_local std::string path;
        const auto dirs = engine::FileUtils::getInstance().searchPaths();
        for (const std::string& dir : *dirs) {
            path.assign(dir).append(name);
            if (std::optional<std::size_t> size = readPath(path.c_str(), room)) {
                return size;
            }
        }
    }
    return readPath(name.c_str(), room);
}

bool readFile(const std::string& fullPath, std::string& text) {
    return readAsText(text, [&](std::string& room) { return readPath(fullPath.c_str(), room); });
}

std::optional<std::string> readFile(const std::string& fullPath) {
    std::string text;
    return readFile(fullPath, text) ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

bool readResource(const std::string& name, std::string& text) {
    return readAsText(text, [&](std::string& room) { return readResourceInto(name, room); });
}

std::optional<std::string> readResource(const std::string& name) {
    std::string text;
    return readResource(name, text) ? std::optional<std::string>(std::move(text)) : std::nullopt;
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

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

/// 0x80 in every byte of `word` that equals `byte`, 0 in every other byte.
std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kOnes * byte);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

#if defined(__SSE2__)
/// The bytes of the 64 at `p` that equal `byte`, one bit each (bit i for p[i]).
std::uint64_t bytesEqual64(const char* p, __m128i byte) {
    std::uint64_t bits = 0;
    for (int block = 0; block < 4; ++block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * block));
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, byte))))
                << (16 * block);
    }
    return bits;
}
#endif

/// Cuts [p, end) at every comma into `cells`; with `kToLineFeed`, stops at the first line feed.
/// Returns where it stopped (the line feed, or `end`). Cells are short: sixty-four, sixteen or
/// eight bytes are searched at a time rather than one library call per cell (the wide step
/// also leaves its loop of cuts less often, where the processor guesses wrong).
template <bool kToLineFeed>
const char* cutCells(const char* p, const char* end, std::vector<std::string_view>& cells) {
    cells.clear();
    const char* start = p;
#if defined(__SSE2__)
    const __m128i commas = _mm_set1_epi8(',');
    for (; end - p >= 64; p += 64) {
        std::uint64_t cuts = bytesEqual64(p, commas);
        std::uint64_t feed = 0;
        if constexpr (kToLineFeed) {
            feed = bytesEqual64(p, _mm_set1_epi8('\n'));
            feed &= 0 - feed;  // the first line feed only
            cuts &= feed - 1;  // and the commas before it
        }
        for (; cuts != 0; cuts &= cuts - 1) {
            const char* at = p + std::countr_zero(cuts);
            cells.emplace_back(start, static_cast<std::size_t>(at - start));
            start = at + 1;
        }
        if (kToLineFeed && feed != 0) {
            const char* at = p + std::countr_zero(feed);
            cells.emplace_back(start, static_cast<std::size_t>(at - start));
            return at;
        }
    }
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas)));
        if constexpr (kToLineFeed) {
            hits |= static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        }
        for (; hits != 0; hits &= hits - 1) {
            const char* at = p + std::countr_zero(hits);
            cells.emplace_back(start, static_cast<std::size_t>(at - start));
            if (kToLineFeed && *at == '\n') {
                return at;
            }
            start = at + 1;
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - p >= 8; p += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            std::uint64_t hits = bytesEqual(word, ',');
            if constexpr (kToLineFeed) {
                hits |= bytesEqual(word, '\n');
            }
            for (; hits != 0; hits &= hits - 1) {
                const char* at = p + (std::countr_zero(hits) >> 3);
                cells.emplace_back(start, static_cast<std::size_t>(at - start));
                if (kToLineFeed && *at == '\n') {
                    return at;
                }
                start = at + 1;
            }
        }
    }
    for (; p != end; ++p) {
        if (*p == ',' || (kToLineFeed && *p == '\n')) {
            cells.emplace_back(start, static_cast<std::size_t>(p - start));
            if (*p == '\n') {
                return p;
            }
            start = p + 1;
        }
    }
    cells.emplace_back(start, static_cast<std::size_t>(end - start));
    return end;
}

}  // namespace

void splitValues(std::string_view line, std::vector<std::string_view>& cells) {
    cutCells<false>(line.data(), line.data() + line.size(), cells);
}

std::size_t splitLine(std::string_view text, std::size_t pos,
                      std::vector<std::string_view>& cells) {
    const char* end = text.data() + text.size();
    const char* stop = cutCells<true>(text.data() + pos, end, cells);
    return static_cast<std::size_t>(stop - text.data()) + (stop == end ? 0 : 1);
}

}  // namespace CSVLoader
