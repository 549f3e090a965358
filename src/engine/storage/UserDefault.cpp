#include "engine/storage/UserDefault.h"

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <string_view>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path g_instancePath;
std::unique_ptr<UserDefault> g_instance;

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// An empty view may have no data pointer, which SQLite would store as NULL, not as "".
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// Why a database could not be used.
enum class OpenFailure {
    None,
    Damaged,      ///< SQLite says the file is no database or is corrupt: move it aside
    Unavailable,  ///< anything else (a full disk, a lock, no access): keep it for next time
};

OpenFailure failureOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenFailure::Damaged
                                                                 : OpenFailure::Unavailable;
}

/// Runs `sql` and hands over the first column of its first row as text (empty without a row).
/// The failure kind of any error.
OpenFailure queryText(sqlite3* db, const char* sql, std::string& text) {
    text.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(stmt, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK ? OpenFailure::None : failureOf(rc);
}

// WAL with synchronous=FULL: each commit syncs the log before it returns, so a write that
// returned survives a killed process and a power cut. (With NORMAL, WAL only syncs at
// checkpoints, and a power cut could lose writes that had returned.) Writes are few, so the
// sync per write costs nothing the player notices.
// secure_delete zeroes the space an overwritten or deleted value leaves, and each write is
// checkpointed into the database (see write), so an old value (such as a password an older
// installation kept in the clear) is not left readable in the files.
OpenFailure prepare(sqlite3* db, std::string& detail) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    std::string text;
    struct Step {
        const char* sql;
        const char* expected;  ///< the first row's text, or nullptr when any will do
    };
    const Step steps[] = {
        {"PRAGMA quick_check", "ok"},
        {"PRAGMA journal_mode=WAL", "wal"},
        {"PRAGMA synchronous=FULL", nullptr},
        {"PRAGMA secure_delete=ON", nullptr},
        {"CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)", nullptr},
    };
    for (const Step& step : steps) {
        OpenFailure failure = queryText(db, step.sql, text);
        if (failure != OpenFailure::None) {
            detail = sqlite3_errmsg(db);
            return failure;
        }
        if (step.expected && text != step.expected) {
            detail = fmt::format("\"{}\" gave \"{}\"", step.sql, text);
            // A failed check means damage; a journal mode the file system refuses does not.
            return step.expected == std::string_view("ok") ? OpenFailure::Damaged
                                                            : OpenFailure::Unavailable;
        }
    }
    // Space freed before secure_delete was on may still hold old values.
    if (queryText(db, "PRAGMA freelist_count", text) == OpenFailure::None && text != "0") {
        sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    return OpenFailure::None;
}

OpenFailure openAndPrepare(const std::filesystem::path& path, sqlite3*& out,
                           std::string& detail) {
    out = nullptr;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenFailure failure = OpenFailure::None;
    if (rc != SQLITE_OK) {
        detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        failure = failureOf(rc);
    } else {
        failure = prepare(db, detail);
    }
    if (failure != OpenFailure::None) {
        sqlite3_close(db);
        return failure;
    }
    out = db;
    return OpenFailure::None;
}

/// "name.broken-YYYYMMDD-HHMMSS" beside `path`, with a counter when that is taken.
std::filesystem::path asideName(const std::filesystem::path& path) {
    const WallClock& clock = WallClock::get();
    LocalTime t = clock.toLocal(static_cast<std::int64_t>(clock.now()));
    std::string base = fmt::format("{}.broken-{:04}{:02}{:02}-{:02}{:02}{:02}", path.string(),
                                   t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = fmt::format("{}-{}", base, n);
    }
    return candidate;
}

/// Moves the database and its log files aside; a stale log must not be replayed into the
/// fresh database. False when the database itself could not be moved.
bool moveAside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = path.string() + suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, aside.string() + suffix, ec);
        }
    }
    if (!std::filesystem::exists(path, ec)) {
        return true;
    }
    std::filesystem::rename(path, aside, ec);
    return !ec;
}

sqlite3* openInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    exec(db, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value)");
    return db;
}

/// The stored value of `key`, ready to read, or nothing.
class Lookup {
public:
    Lookup(sqlite3* db, std::string_view key)
        : m_s(db, "SELECT value FROM entries WHERE key = ?1") {
        if (m_s.stmt) {
            bindText(m_s.stmt, 1, key);
            m_found = sqlite3_step(m_s.stmt) == SQLITE_ROW &&
                      sqlite3_column_type(m_s.stmt, 0) != SQLITE_NULL;
        }
    }
    bool found() const { return m_found; }
    sqlite3_stmt* stmt() const { return m_s.stmt; }

private:
    Statement m_s;
    bool m_found = false;
};

template <typename Bind>
bool write(sqlite3* db, std::string_view key, Bind bindValue) {
    // One statement in autocommit mode is one transaction: it is committed (and synced, see
    // prepare) before sqlite3_step returns.
    Statement s(db,
                "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    bool ok = s.stmt != nullptr;
    if (ok) {
        bindText(s.stmt, 1, key);
        bindValue(s.stmt);
        ok = sqlite3_step(s.stmt) == SQLITE_DONE;
    }
    if (!ok) {
        log::error("UserDefault: cannot store '{}': {}", key, sqlite3_errmsg(db));
        return false;
    }
    // The value goes into the database file and the log is emptied, so that the value it
    // replaced stays in neither (secure_delete zeroed it in the page).
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    return true;
}

}  // namespace

void UserDefault::setDatabasePath(const std::filesystem::path& path) {
    g_instancePath = path;
    g_instance.reset();
}

UserDefault& UserDefault::getInstance() {
    if (!g_instance) {
        if (g_instancePath.empty()) {
            log::warn("UserDefault: no database path set; settings are kept only until exit");
            g_instance.reset(new UserDefault(openInMemory(), {}));
        } else {
            g_instance = open(g_instancePath);
        }
    }
    return *g_instance;
}

std::unique_ptr<UserDefault> UserDefault::open(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::string detail;
    OpenFailure failure = openAndPrepare(path, db, detail);
    if (failure == OpenFailure::None) {
        return std::unique_ptr<UserDefault>(new UserDefault(db, path));
    }
    if (failure == OpenFailure::Damaged) {
        std::filesystem::path aside = asideName(path);
        std::string freshDetail;
        if (moveAside(path, aside) &&
            openAndPrepare(path, db, freshDetail) == OpenFailure::None) {
            log::warn("UserDefault: {} is damaged ({}); moved to {}, starting afresh",
                      path.string(), detail, aside.string());
            return std::unique_ptr<UserDefault>(new UserDefault(db, path));
        }
        if (!freshDetail.empty()) {
            detail = freshDetail;
        }
    }
    // The file stays as it is for the next start.
    log::error("UserDefault: cannot open {} ({}); settings are kept only until exit",
               path.string(), detail);
    return std::unique_ptr<UserDefault>(new UserDefault(openInMemory(), {}));
}

UserDefault::~UserDefault() {
    sqlite3_close(m_db);
}

bool UserDefault::getBool(std::string_view key, bool fallback) const {
    Lookup l(m_db, key);
    return l.found() ? sqlite3_column_int64(l.stmt(), 0) != 0 : fallback;
}

std::int64_t UserDefault::getInt(std::string_view key, std::int64_t fallback) const {
    Lookup l(m_db, key);
    return l.found() ? sqlite3_column_int64(l.stmt(), 0) : fallback;
}

float UserDefault::getFloat(std::string_view key, float fallback) const {
    Lookup l(m_db, key);
    return l.found() ? static_cast<float>(sqlite3_column_double(l.stmt(), 0)) : fallback;
}

double UserDefault::getDouble(std::string_view key, double fallback) const {
    Lookup l(m_db, key);
    return l.found() ? sqlite3_column_double(l.stmt(), 0) : fallback;
}

std::string UserDefault::getString(std::string_view key, std::string_view fallback) const {
    Lookup l(m_db, key);
    if (!l.found()) {
        return std::string(fallback);
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(l.stmt(), 0));
    if (!text) {
        return std::string(fallback);
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(l.stmt(), 0)));
}

bool UserDefault::setBool(std::string_view key, bool value) {
    return setInt(key, value ? 1 : 0);
}

bool UserDefault::setInt(std::string_view key, std::int64_t value) {
    return write(m_db, key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

bool UserDefault::setFloat(std::string_view key, float value) {
    return setDouble(key, static_cast<double>(value));
}

bool UserDefault::setDouble(std::string_view key, double value) {
    return write(m_db, key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

bool UserDefault::setString(std::string_view key, std::string_view value) {
    return write(m_db, key, [&](sqlite3_stmt* s) { bindText(s, 2, value); });
}

}  // namespace engine
