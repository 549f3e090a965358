/*
 * Keeps an ordered list of folders and looks a file name up in it; folders added earlier win.
 */
#include "app/utils/ResourcePath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace td {

namespace {

std::vector<std::string>& searchPaths() {
    static std::vector<std::string> paths;
    return paths;
}

bool isFile(const std::string& path) {
    // With the error code, a failed file query gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void AddResourceSearchPath(const std::string& folder) {
    std::vector<std::string>& paths = searchPaths();
    // Folders are compared as text, so "res" and "res/" would be two entries.
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
        paths.push_back(folder);
    }
}

std::string ResolveResourcePath(const std::string& name) {
    for (const std::string& folder : searchPaths()) {
        // If `name` is an absolute path, the join drops the folder and tests `name` itself.
        std::string path = (std::filesystem::path(folder) / name).string();
        if (isFile(path)) {
            return path;
        }
    }
    return isFile(name) ? name : std::string();
}

}  // namespace td
