// The local server's player state: accounts (salted password hashes), sessions, in one SQLite
// file in the folder it is given. A first start creates the starter account.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace localserver {

/// How many password hashes this process has computed: the whole cost of a login check, so a
/// login for an unknown name must cost one as a wrong password does.
std::uint64_t passwordHashesComputed();

class PlayerStore {
public:
    PlayerStore() = default;
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    static constexpr const char* kStarterName = "player";

    /// Opens (or creates) "players.sqlite" in `folder`. On first start the starter account
    /// "player" is made with `starterPassword`, or with a random password when none is given;
    /// the password made is returned in `createdPassword`. False with a log line on failure.
    bool open(const std::string& folder, const std::optional<std::string>& starterPassword,
              std::optional<std::string>& createdPassword);

    /// The account id, or nothing when the name is taken.
    std::optional<long long> addAccount(const std::string& name, const std::string& password);
    /// The account id when name and password match.
    std::optional<long long> checkPassword(const std::string& name, const std::string& password);
    /// A new 32-character session for the account.
    std::string newSession(long long accountId);
    /// The account of a session, or nothing.
    std::optional<long long> accountOfSession(const std::string& session);
    void dropSession(const std::string& session);

private:
    bool exec(const char* sql);

    sqlite3* m_db = nullptr;
};

/// `count` random bytes as lower-case hex text.
std::string randomHex(std::size_t count);

}  // namespace localserver
