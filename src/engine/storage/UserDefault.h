// The device's key-value storage of player settings and local marks: bool, int, float, double
// and text values under text keys, in one small SQLite database in the writable folder.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class UserDefault {
public:
    /// Where getInstance() keeps its database; set once at start-up, before the first
    /// getInstance(). Setting it again closes the open instance, and the next getInstance()
    /// opens the new path.
    static void setDatabasePath(const std::filesystem::path& path);
    /// The game's storage. Without a path set, values live in memory until exit (one warning).
    static UserDefault& getInstance();

    /// Opens (or creates) the database at `path`. A file that SQLite finds to be no database,
    /// corrupt, or failing its quick check is moved aside under a dated name and a fresh one is
    /// started, with one warning. Any other failure (a full disk, a lock held by another
    /// process, no access) leaves the file as it is and keeps values in memory until exit, with
    /// one error line; the next start tries the file again. Never fails.
    static std::unique_ptr<UserDefault> open(const std::filesystem::path& path);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    /// A missing key, or a value that cannot be read, gives `fallback`.
    bool getBool(std::string_view key, bool fallback = false) const;
    std::int64_t getInt(std::string_view key, std::int64_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.f) const;
    double getDouble(std::string_view key, double fallback = 0.0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    /// Each write is on disk when the call returns, and the value it replaced is no longer
    /// readable in the files; false (with a log line) when it could not be written.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, std::int64_t value);
    bool setFloat(std::string_view key, float value);
    bool setDouble(std::string_view key, double value);
    bool setString(std::string_view key, std::string_view value);

    /// The file in use (empty when values live in memory).
    const std::filesystem::path& path() const { return m_path; }

private:
    UserDefault(sqlite3* db, std::filesystem::path path) : m_db(db), m_path(std::move(path)) {}

    sqlite3* m_db = nullptr;
    std::filesystem::path m_path;
};

}  // namespace engine
