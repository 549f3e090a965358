// The marks the game keeps on the device (reached through g_LD()): integers and texts by key over
// the platform's user storage, the last account with its password in the secure credential store,
// and the account and server switch rules that reset the per-account marks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class LocalDataUtil {
public:
    static LocalDataUtil& GetInstance();

    void SetInt(std::string_view key, std::int64_t value);
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    void SetStr(std::string_view key, std::string_view value);
    std::string GetStr(std::string_view key, std::string_view fallback = {}) const;

    /// Stores the account name under "uname" and the password in the secure credential store
    /// ("pwd" stays empty). The same pair again writes nothing; another account name first runs
    /// SwithAccount.
    void SetAccount(const std::string& account, const std::string& password);
    /// The account name and password; two empty texts when nothing is stored. A plain password
    /// left under "pwd" by an older installation is moved into the secure store and wiped.
    /// Without a secure store the password is empty.
    std::pair<std::string, std::string> GetAccount();
    /// Resets the marks of one account: "bomb_skill", "bomb_hero", "openStore", "soldier_gift"
    /// and the last server. The finished guide groups stay.
    void SwithAccount();
    /// Stores the last server entered; another id than the stored one also empties "chat".
    void SetServer(std::int64_t serverId);

private:
    LocalDataUtil() = default;
};

/// The global local storage.
LocalDataUtil& g_LD();
