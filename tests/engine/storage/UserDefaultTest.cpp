// UserDefault: values of every kind survive a reopen; a write burst killed with SIGKILL leaves
// a sound database holding every write that had returned; a damaged or foreign file is moved
// aside under a dated name and a fresh database starts, with one warning; a good file that
// cannot be had now (locked by another process) is kept for the next start; a value written
// over leaves no trace in the files.
#include "engine/platform/Log.h"
#include "engine/storage/UserDefault.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks only at the folder itself, not below it, for names that contain ".broken-".
std::vector<fs::path> brokenFilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().find(".broken-") != std::string::npos) {
            out.push_back(e.path());
        }
    }
    return out;
}

}  // namespace

TEST(UserDefault, ValuesSurviveReopenAndMissingKeysGiveDefaults) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "settings.sqlite";
    {
        // The block closes the store, so the reads below come from the file and not from memory.
        auto store = UserDefault::open(file);
        EXPECT_TRUE(store->setBool("music", false));
        EXPECT_TRUE(store->setInt("bomb_hero", 1101));
        EXPECT_TRUE(store->setInt("lastServer", 3));
        // The second write to the key has to replace the first, and the sign has to survive.
        EXPECT_TRUE(store->setInt("lastServer", -7));
        EXPECT_TRUE(store->setFloat("volume", 0.1f));
        // Needs the full precision of a double; a float could not hold the fraction at this size.
        EXPECT_TRUE(store->setDouble("time", 1425686400.125));
        // The explicit length 5 keeps the zero byte inside the value; taken as a C string it would
        // end after "kai".
        EXPECT_TRUE(store->setString("uname", std::string("kai\0x", 5)));
        EXPECT_TRUE(store->setString("chat", ""));
    }
    auto store = UserDefault::open(file);
    EXPECT_FALSE(store->getBool("music", true));
    EXPECT_EQ(store->getInt("bomb_hero"), 1101);
    EXPECT_EQ(store->getInt("lastServer"), -7);
    EXPECT_EQ(store->getFloat("volume"), 0.1f);
    EXPECT_EQ(store->getDouble("time"), 1425686400.125);
    EXPECT_EQ(store->getString("uname"), std::string("kai\0x", 5));
    // A stored empty string is a value, so the fallback is not used; only a missing key gives the
    // default.
    EXPECT_EQ(store->getString("chat", "fallback"), "");

    EXPECT_TRUE(store->getBool("sound", true));
    EXPECT_EQ(store->getInt("missing", 42), 42);
    EXPECT_EQ(store->getDouble("missing", 2.5), 2.5);
    EXPECT_EQ(store->getString("guide"), "");
    EXPECT_EQ(store->getString("guide", "1,2"), "1,2");
}

TEST(UserDefault, KilledWriterLosesNoReturnedWrite) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "settings.sqlite";
    // The child sends the number of each finished pair of writes through this pipe, so the parent
    // knows exactly what must be found later.
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends by _exit or by the kill, so it never runs the destructors of objects it
    // shares with the parent, such as the temporary folder.
    if (child == 0) {
        // The writer: reports each write after it returned, until it is killed.
        ::close(progress[0]);
        auto store = UserDefault::open(file);
        for (int i = 0; i < 100000; ++i) {
            // The number is reported only after both the integer and the string write have
            // returned true.
            bool ok = store->setInt("k" + std::to_string(i), i) &&
                      store->setString("s" + std::to_string(i), std::string(200, 'a' + i % 26));
            if (!ok || ::write(progress[1], &i, sizeof i) != sizeof i) {
                ::_exit(1);
            }
        }
        ::_exit(0);
    }
    ::close(progress[1]);
    std::set<int> returned;
    int i = 0;
    // Waits for 150 reports, so that the kill lands in the middle of a running burst.
    while (returned.size() < 150 && ::read(progress[0], &i, sizeof i) == sizeof i) {
        returned.insert(i);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // This loop ends because the parent closed its own copy of the write end; with the child dead
    // too, read reports the end of the pipe instead of waiting.
    while (::read(progress[0], &i, sizeof i) == sizeof i) {
        returned.insert(i);  // writes reported just before the kill count too
    }
    ::close(progress[0]);
    // Shows that the writer was really killed and neither finished its loop nor gave up on an
    // error.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(returned.size(), 150u);

    // The file is checked through plain SQLite before UserDefault opens it, because UserDefault
    // moves a damaged file aside and would then show a fresh one.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    // Opening after the kill must be silent: a log line would mean the file was taken for damaged
    // or could not be had.
    engine::log::Capture capture;
    auto store = UserDefault::open(file);
    EXPECT_EQ(capture.count(), 0u);
    for (int n : returned) {
        ASSERT_EQ(store->getInt("k" + std::to_string(n), -1), n);
        ASSERT_EQ(store->getString("s" + std::to_string(n)), std::string(200, 'a' + n % 26));
    }
}

TEST(UserDefault, DamagedOrForeignFileIsMovedAsideAndAFreshOneStarts) {
    // A damaged database: a real one whose table pages are overwritten.
    std::string damaged;
    {
        testsupport::TempDir scratch;
        fs::path good = scratch.path() / "good.sqlite";
        {
            auto store = UserDefault::open(good);
            for (int i = 0; i < 300; ++i) {
                store->setString("key" + std::to_string(i), std::string(100, 'x'));
            }
        }
        damaged = readFile(good);
        // Makes sure there are several pages after the first one to damage.
        ASSERT_GT(damaged.size(), 4096u * 3);
        // Starts at 4096, so the first page with the SQLite header stays whole and the file still
        // looks like a database. The other case, plain text, fails already at the header.
        for (std::size_t p = 4096; p < damaged.size(); p += 4096) {
            damaged.replace(p, 64, std::string(64, '\xa5'));
        }
    }
    const std::pair<const char*, std::string> cases[] = {
        {"foreign text", "this is not a database at all, just a note\n"},
        {"damaged pages", damaged},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        testsupport::TempDir dir;
        fs::path file = dir.write("settings.sqlite", bytes);
        engine::log::Capture capture;
        auto store = UserDefault::open(file);
        EXPECT_EQ(capture.count(), 1u);
        EXPECT_EQ(capture.countContaining("settings.sqlite"), 1u);
        // The fresh database takes the original path; only the old file gets a new name.
        EXPECT_EQ(store->path(), file);

        auto broken = brokenFilesIn(dir.path());
        ASSERT_EQ(broken.size(), 1u);
        // The file set aside must hold the old bytes unchanged, so nothing of it is lost.
        EXPECT_EQ(readFile(broken[0]), bytes);

        // The damaged database was filled with key1 among others; the fresh one knows nothing of
        // it.
        EXPECT_EQ(store->getInt("key1", -1), -1);
        EXPECT_TRUE(store->setInt("music", 1));
        // Closes the store first, so that the value is read back from the file by a new one.
        store.reset();
        EXPECT_EQ(UserDefault::open(file)->getInt("music"), 1);
    }
}

TEST(UserDefault, LockedFileIsKeptAndValuesLiveInMemoryUntilTheNextStart) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "settings.sqlite";
    // The temporary store closes at the end of this statement, so it holds no lock when the
    // exclusive one is taken.
    UserDefault::open(file)->setInt("music", 1);

    // Another process holds the file's lock as long as this connection is open.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        engine::log::Capture capture;
        auto store = UserDefault::open(file);
        EXPECT_EQ(capture.count(), 1u);
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
        // An empty path marks a store that lives in memory only; writes and reads go on working.
        EXPECT_TRUE(store->path().empty());
        EXPECT_TRUE(store->setInt("sound", 0));
        EXPECT_EQ(store->getInt("sound", 1), 0);
    }
    // Ending the transaction and closing the connection gives the lock back before the next open.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // A locked file must not be treated like a damaged one, which would have been renamed.
    EXPECT_TRUE(brokenFilesIn(dir.path()).empty());
    auto store = UserDefault::open(file);
    EXPECT_EQ(store->path(), file);
    EXPECT_EQ(store->getInt("music"), 1);
}

TEST(UserDefault, OverwrittenValueLeavesNoTraceInTheFiles) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "settings.sqlite";
    const std::string secret = "plain-password-4711";
    auto store = UserDefault::open(file);
    ASSERT_TRUE(store->setString("pwd", secret));
    // More writes follow the secret, so it is no longer the latest content when it is overwritten.
    for (int i = 0; i < 20; ++i) {
        store->setString("chat" + std::to_string(i), std::string(300, 'c'));
    }
    ASSERT_TRUE(store->setString("pwd", ""));
    // The side files are searched while the store is open, since a write-ahead log can still hold
    // older copies of a page. A side file that does not exist reads as empty. The main file is
    // searched again after closing, when SQLite has merged the log into it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(readFile(file.string() + suffix).find(secret), std::string::npos);
    }
    store.reset();
    EXPECT_EQ(readFile(file).find(secret), std::string::npos);
    // The fallback "x" would show that the key had vanished instead of holding the empty string.
    EXPECT_EQ(UserDefault::open(file)->getString("pwd", "x"), "");
}

TEST(UserDefault, UnopenablePathKeepsValuesInMemory) {
    testsupport::TempDir dir;
    engine::log::Capture capture;
    // SQLite creates a missing file but not a missing folder, so this open cannot succeed.
    auto store = UserDefault::open(dir.path() / "no-such-folder" / "settings.sqlite");
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(store->setString("uname", "kai"));
    EXPECT_EQ(store->getString("uname"), "kai");
}

TEST(UserDefault, InstanceOpensThePathSetAtStartUp) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "settings.sqlite";
    UserDefault::setDatabasePath(file);
    UserDefault::getInstance().setInt("bomb_hero", 5);
    EXPECT_EQ(&UserDefault::getInstance(), &UserDefault::getInstance());
    // A new path takes effect although an instance already exists: the next getInstance reads the
    // other file, where the key is missing and gives 0. The value 5 stays in the first file.
    UserDefault::setDatabasePath(dir.path() / "other.sqlite");
    EXPECT_EQ(UserDefault::getInstance().getInt("bomb_hero"), 0);
    EXPECT_EQ(UserDefault::open(file)->getInt("bomb_hero"), 5);
    // Clears the path, so that it does not point into the temporary folder after this test.
    UserDefault::setDatabasePath({});
}
