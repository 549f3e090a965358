/*
 * Passes integers and texts by key straight to the platform's user storage and keeps the account
 * password in the credential store instead. SetAccount compares against GetAccount, so a legacy
 * plain password is moved or wiped before anything new is stored. A changed account name runs
 * SwithAccount, which resets marks through the same setters and ends in SetServer.
 */
#include "app/utils/LocalDataUtil.h"

#include "engine/platform/CredentialStore.h"
#include "engine/storage/UserDefault.h"

namespace {
constexpr std::string_view kAccountKey = "uname";
constexpr std::string_view kPlainPasswordKey = "pwd";  ///< legacy plain value; always emptied
constexpr std::string_view kPasswordSecret = "account_password";

engine::UserDefault& storage() {
    return engine::UserDefault::getInstance();
}
}  // namespace

LocalDataUtil& LocalDataUtil::GetInstance() {
    static LocalDataUtil* instance = new LocalDataUtil();  // lives for the whole process
    return *instance;
}

void LocalDataUtil::SetInt(std::string_view key, std::int64_t value) {
    storage().setInt(key, value);
}

std::int64_t LocalDataUtil::GetInt(std::string_view key, std::int64_t fallback) const {
    return storage().getInt(key, fallback);
}

void LocalDataUtil::SetStr(std::string_view key, std::string_view value) {
    storage().setString(key, value);
}

std::string LocalDataUtil::GetStr(std::string_view key, std::string_view fallback) const {
    return storage().getString(key, fallback);
}

void LocalDataUtil::SetAccount(const std::string& account, const std::string& password) {
    auto [oldAccount, oldPassword] = GetAccount();
    // Where the password cannot be kept, the old one reads as empty, so a non-empty password never
    // matches here and the writes below run each time.
    if (oldAccount == account && oldPassword == password) {
        return;
    }
    // A new password for the same account keeps the marks.
    if (oldAccount != account) {
        SwithAccount();
    }
    SetStr(kAccountKey, account);
    engine::CredentialStore& secrets = engine::CredentialStore::get();
    // An empty password removes the secret, which GetAccount then reads back as an empty text.
    if (password.empty()) {
        secrets.remove(kPasswordSecret);
    } else {
        secrets.save(kPasswordSecret, password);  // not kept where there is no secure store
    }
    SetStr(kPlainPasswordKey, "");
}

std::pair<std::string, std::string> LocalDataUtil::GetAccount() {
    std::string account = GetStr(kAccountKey);
    engine::CredentialStore& secrets = engine::CredentialStore::get();
    std::string password = secrets.load(kPasswordSecret).value_or("");
    std::string plain = GetStr(kPlainPasswordKey);
    // A password already in the credential store wins over the plain one, which is then only
    // wiped.
    if (!plain.empty()) {
        // An older installation kept the password in the clear: move it and wipe the plain copy.
        if (password.empty()) {
            password = plain;
            if (!secrets.save(kPasswordSecret, plain)) {
                password.clear();  // no secure store: the password is not kept at all
            }
        }
        SetStr(kPlainPasswordKey, "");
    }
    return {std::move(account), std::move(password)};
}

void LocalDataUtil::SwithAccount() {
    SetStr("bomb_skill", "");
    SetInt("bomb_hero", 0);
    SetStr("openStore", "0");
    SetStr("soldier_gift", "");
    SetServer(0);
}

void LocalDataUtil::SetServer(std::int64_t serverId) {
    // A missing "lastServer" reads as 0, so SetServer(0) on fresh storage writes nothing and
    // leaves "chat" alone.
    if (GetInt("lastServer") != serverId) {
        SetInt("lastServer", serverId);
        SetStr("chat", "");
    }
}

LocalDataUtil& g_LD() {
    return LocalDataUtil::GetInstance();
}
