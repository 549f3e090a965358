// Finding and reading the game's files through search paths ("res/" first), and the writable
// folder where the game keeps its own data (storage, logs, screenshots).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    /// Folders tried in order for a relative name; each ends with '/'. The default is just
    /// "res/" (relative to the working folder).
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    /// The same list, shared instead of copied (a table load walks it for every file). A later
    /// change of the paths makes a new list and leaves this one as it was.
    std::shared_ptr<const std::vector<std::string>> searchPaths() const;
    /// The build tree's folder of generated resources, searched right after the first search
    /// path ("res/" by default); empty removes it.
    void setGeneratedResourcesFolder(const std::string& path);

    /// The path of the first search-path candidate that exists (absolute names are taken as
    /// they are); empty when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    /// The whole file; nothing when it cannot be found or read.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& filename) const;
    /// The whole file as text; empty when it cannot be found or read.
    std::string getStringFromFile(const std::string& filename) const;

    /// Told of every file read whole (its path and size), from any thread; the start-up
    /// benchmark sums what a screen loads. It must not call back into FileUtils. Empty: none.
    using ReadObserver = std::function<void(const std::string& path, std::size_t bytes)>;
    void setReadObserver(ReadObserver observer);

    /// Where the game may write, ending with '/': the folder set here, else the per-user data
    /// folder ($XDG_DATA_HOME/korvat/, else ~/.local/share/korvat/). Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    static bool isDirectoryExist(const std::string& path);
    /// Creates the folder and its parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    /// Removes the folder and everything below it; true when it is gone afterwards.
    static bool removeDirectory(const std::string& path);

private:
    FileUtils();
    static std::string withSlash(std::string path);
    /// Rebuilds m_walk from the search paths and the generated folder (under m_mutex).
    void updateWalk();

    ReadObserver m_readObserver;
    mutable std::mutex m_mutex;  // the texture loader resolves paths from its worker thread
    std::vector<std::string> m_searchPaths;
    std::string m_generatedFolder;
    std::shared_ptr<const std::vector<std::string>> m_walk;  ///< what searchPaths() returns
    std::string m_writablePath;
};

}  // namespace engine
