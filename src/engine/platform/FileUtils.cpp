/*
 * Finds files by trying a name in an ordered list of folders, and reads the first match whole. The
 * setters change the folders under m_mutex and end in updateWalk(), which publishes a fresh list;
 * lookups take that list by shared pointer and probe the disk with the lock released. Reading, the
 * existence check and the text form all go through fullPathForFilename(), so they agree on which
 * file a name means.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// Publishing the first list here means searchPaths() never hands out a null pointer, which its
// callers dereference unchecked.
FileUtils::FileUtils() : m_searchPaths{"res/"} {
    updateWalk();
}

// An empty path stays empty rather than becoming "/", the root: as a search folder it leaves names
// relative to the working folder, and for the writable or generated folder it keeps meaning "not
// set".
std::string FileUtils::withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(m_mutex);
    m_searchPaths.clear();
    for (const auto& p : paths) {
        m_searchPaths.push_back(withSlash(p));
    }
    updateWalk();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(m_mutex);
    auto p = withSlash(path);
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), p);
    } else {
        m_searchPaths.push_back(p);
    }
    updateWalk();
}

// Builds a new vector instead of editing the old one, since a lookup on another thread may still
// be walking that. With {"res/", "mods/"} and the generated folder "gen/" the walk is res/, gen/,
// mods/; with no search paths it is gen/ alone. m_searchPaths never receives the generated folder,
// so repeated rebuilds don't pile up copies.
void FileUtils::updateWalk() {
    auto paths = std::make_shared<std::vector<std::string>>(m_searchPaths);
    if (!m_generatedFolder.empty()) {
        paths->insert(paths->empty() ? paths->end() : paths->begin() + 1, m_generatedFolder);
    }
    m_walk = std::move(paths);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    return *searchPaths();
}

std::shared_ptr<const std::vector<std::string>> FileUtils::searchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_walk;
}

void FileUtils::setGeneratedResourcesFolder(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_generatedFolder = withSlash(path);
    updateWalk();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    std::error_code ec;
    if (fs::path(filename).is_absolute()) {
        // The error_code overload reports failure as false instead of throwing, and a directory of
        // that name doesn't count as a match.
        return fs::is_regular_file(filename, ec) ? filename : std::string();
    }
    const auto dirs = searchPaths();
    std::string candidate;
    for (const std::string& dir : *dirs) {
        candidate.assign(dir).append(filename);
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    // Names already carrying a search folder ("res/fonts/x.ttf") or relative to the cwd.
    return fs::is_regular_file(filename, ec) ? filename : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return std::nullopt;
    }
    // One read of the file's size (a file that grows meanwhile is read to its end).
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::vector<uint8_t> data(size > 0 ? static_cast<std::size_t>(size) : 0);
    // A file that shrank since its size was taken fails here, so a half-filled buffer is never
    // returned.
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        return std::nullopt;
    }
    for (char c; in.get(c);) {
        data.push_back(static_cast<uint8_t>(c));
    }
    // The loop above ends by setting the end-of-file and fail bits even on success; only the bad
    // bit tells of a real read error.
    if (in.bad()) {
        return std::nullopt;
    }
    // Copied under the lock but called outside it, so a slow observer doesn't hold up lookups. One
    // just replaced may therefore still get a last call.
    ReadObserver observer;
    {
        std::lock_guard lock(m_mutex);
        observer = m_readObserver;
    }
    if (observer) {
        observer(path, data.size());
    }
    return data;
}

void FileUtils::setReadObserver(ReadObserver observer) {
    std::lock_guard lock(m_mutex);
    m_readObserver = std::move(observer);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    // A missing file and an empty one look the same here; getDataFromFile() tells them apart.
    return data ? std::string(data->begin(), data->end()) : std::string();
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        path = m_writablePath;
    }
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg != nullptr && *xdg != '\0') {
            path = withSlash(xdg) + "korvat/";
        } else if (home != nullptr && *home != '\0') {
            path = withSlash(home) + ".local/share/korvat/";
        } else {
            path = "korvat-data/";
        }
    }
    // Runs on each call, so a folder deleted meanwhile comes back. Failure is only logged: the
    // caller still gets the path.
    if (!createDirectory(path)) {
        log::error("FileUtils: cannot create the writable folder {}", path);
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_writablePath = withSlash(path);
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks the disk because create_directories() also returns false when the folder already
    // existed.
    return fs::is_directory(path, ec);
}

bool FileUtils::removeDirectory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !fs::exists(path, ec);
}

}  // namespace engine
