/*
 * Keeps accounts and login sessions in one SQLite database and hashes passwords with a salt before
 * they are stored. open must succeed before accounts or sessions are used, since the other methods
 * prepare their SQL on the handle it sets. A login runs from checkPassword, which yields an
 * account id, to newSession, which yields the text that accountOfSession later maps back to that
 * id. The queries go through short-lived Statement objects, so nothing prepared outlives the
 * method that made it.
 */
#include "PlayerStore.h"

#include "engine/platform/Log.h"

#include <atomic>
#include <cstdint>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace localserver {

namespace {

// Neither the iteration count nor the hash size is saved with an account, so changing one of them
// makes the hashes already stored stop matching.
constexpr int kHashIterations = 20000;
constexpr int kHashBytes = 32;

// The high half of a byte comes first: 0x3f becomes "3f", and n bytes give 2n characters.
std::string toHex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::atomic<std::uint64_t> g_hashesComputed{0};

// The salt goes in as its hex text, not as the bytes that text stands for. checkPassword passes
// the same text read back from the row, which is why the two hashes agree.
std::string hashPassword(const std::string& password, const std::string& salt) {
    ++g_hashesComputed;
    unsigned char out[kHashBytes];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), kHashIterations, EVP_sha256(), kHashBytes,
                      out);
    return toHex(out, kHashBytes);
}

// One prepared statement, finalised when it goes; values are bound, never spliced into SQL.
class Statement {
public:
    // When preparing fails m_stmt stays null; step and run then return false, and finalising null
    // does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns of integer and text count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary such as the hash
    // bound in addAccount may be gone before run.
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, long long value) {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    // True means a row is ready to read; no more rows and an error both give false.
    bool step() { return m_stmt != nullptr && sqlite3_step(m_stmt) == SQLITE_ROW; }
    // For statements that return no rows: true only when they ran to completion.
    bool run() { return m_stmt != nullptr && sqlite3_step(m_stmt) == SQLITE_DONE; }
    long long integer(int column) { return sqlite3_column_int64(m_stmt, column); }
    std::string text(int column) {
        // A NULL column comes back as a null pointer and is turned into empty text.
        const auto* p = sqlite3_column_text(m_stmt, column);
        return p ? reinterpret_cast<const char*>(p) : "";
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

std::uint64_t passwordHashesComputed() { return g_hashesComputed.load(); }

// The count is in bytes, so randomHex(8) returns 16 characters.
std::string randomHex(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    RAND_bytes(bytes.data(), static_cast<int>(count));
    return toHex(bytes.data(), count);
}

PlayerStore::~PlayerStore() {
    if (m_db != nullptr) {
        // sqlite3_open can leave a handle behind even when it fails, and that one is released here
        // too.
        sqlite3_close(m_db);
    }
}

bool PlayerStore::exec(const char* sql) {
    char* message = nullptr;
    // Runs all the statements in the text in turn and stops at the first error. SQLite allocates
    // the message, so sqlite3_free must release it.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        engine::log::error("local server: database: {}", message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool PlayerStore::open(const std::string& folder, const std::optional<std::string>& starterPassword,
                       std::optional<std::string>& createdPassword) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (std::filesystem::path(folder) / "players.sqlite").string();
    // The file holds password hashes and sessions: its owner alone may read it (SQLite gives
    // its journal the same rights).
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The mode passed to ::open counts only when the file is created; fchmod also narrows a file
    // that was already there.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        engine::log::error("local server: cannot open {} for its owner alone: {}", file,
                           std::strerror(errno));
        // Closed after the log line, because close could overwrite the errno being reported.
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    ::close(fd);
    if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK) {
        engine::log::error("local server: cannot open {}", file);
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    if (!exec("CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, "
              "username TEXT UNIQUE NOT NULL, salt TEXT NOT NULL, pwd_hash TEXT NOT NULL);"
              "CREATE TABLE IF NOT EXISTS sessions (session TEXT PRIMARY KEY, "
              "account_id INTEGER NOT NULL);")) {
        return false;
    }
    // An empty table is what marks a first start. Once an account exists, starterPassword is
    // ignored and createdPassword is left as the caller passed it.
    Statement count(m_db, "SELECT COUNT(*) FROM accounts");
    if (count.step() && count.integer(0) == 0) {
        const std::string password = starterPassword ? *starterPassword : randomHex(8);
        if (!addAccount(kStarterName, password)) {
            return false;
        }
        createdPassword = password;
    }
    return true;
}

std::optional<long long> PlayerStore::addAccount(const std::string& name,
                                                 const std::string& password) {
    const std::string salt = randomHex(16);
    Statement insert(m_db,
                     "INSERT OR IGNORE INTO accounts (username, salt, pwd_hash) "
                     "VALUES (?, ?, ?)");
    insert.bind(1, name).bind(2, salt).bind(3, hashPassword(password, salt));
    // OR IGNORE lets a taken name succeed without inserting, so the number of changed rows tells
    // the two cases apart.
    if (!insert.run() || sqlite3_changes(m_db) == 0) {
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(m_db);
}

std::optional<long long> PlayerStore::checkPassword(const std::string& name,
                                                    const std::string& password) {
    Statement select(m_db, "SELECT id, salt, pwd_hash FROM accounts WHERE username = ?");
    select.bind(1, name);
    if (!select.step()) {
        // The same work as for a wrong password, so the time of the answer does not tell
        // whether the name exists.
        static const std::string kNoSalt(32, '0');
        hashPassword(password, kNoSalt);
        return std::nullopt;
    }
    const std::string expected = select.text(2);
    const std::string actual = hashPassword(password, select.text(1));
    // The sizes are compared first because CRYPTO_memcmp reads actual.size() bytes from both
    // texts. It takes equally long wherever the first difference lies.
    if (expected.size() != actual.size() ||
        CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) != 0) {
        return std::nullopt;
    }
    return select.integer(0);
}

// Older sessions of the account stay valid, as only the session text is a key.
std::string PlayerStore::newSession(long long accountId) {
    const std::string session = randomHex(16);  // 32 characters, the length of every session
    Statement insert(m_db, "INSERT INTO sessions (session, account_id) VALUES (?, ?)");
    insert.bind(1, session).bind(2, accountId).run();
    return session;
}

std::optional<long long> PlayerStore::accountOfSession(const std::string& session) {
    Statement select(m_db, "SELECT account_id FROM sessions WHERE session = ?");
    select.bind(1, session);
    if (!select.step()) {
        return std::nullopt;
    }
    return select.integer(0);
}

void PlayerStore::dropSession(const std::string& session) {
    Statement remove(m_db, "DELETE FROM sessions WHERE session = ?");
    remove.bind(1, session).run();
}

}  // namespace localserver
