/*
 * Turns a requested name into a file's bytes in two stages: the name's text is checked first, then
 * the path with its links resolved.
 */
#include "UpdateRoads.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace localserver {

namespace {

bool isPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // The `<=` lets a trailing slash produce an empty last part, so "a/" is refused like "a//b".
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    for (char c : name) {
        // Without the cast, bytes from 0x80 up could be negative and count as control bytes.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadUpdateFile(const std::filesystem::path& folder,
                                          std::string_view name) {
    namespace fs = std::filesystem;
    if (!isPlainName(name)) {
        return std::nullopt;
    }
    std::error_code ec;
    // Both paths are made canonical so that they can be compared part by part.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    const fs::path file = fs::canonical(root / fs::path(std::string(name)), ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    // A link inside the folder must not lead out of it.
    const auto [rootEnd, fileAt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // Whole parts are compared, so a root "/srv/up" does not match "/srv/update".
    if (rootEnd != root.end()) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace localserver
