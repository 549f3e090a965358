// The platform's secure store for secrets such as the account password. Desktop Linux has
// none: the default store keeps nothing, and callers then keep no password at all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    /// Whether secrets put here survive; false means save() never keeps anything.
    virtual bool available() const = 0;
    /// Keeps `secret` under `key`, replacing what was there; false when it was not kept.
    virtual bool save(std::string_view key, std::string_view secret) = 0;
    /// The secret under `key`, or nothing (also when the store cannot give it back).
    virtual std::optional<std::string> load(std::string_view key) const = 0;
    virtual void remove(std::string_view key) = 0;

    /// The store in force: the platform's unless a test installed another.
    static CredentialStore& get();
    /// Installs `store` (not owned; it must outlive its use); nullptr goes back to the
    /// platform's store.
    static void set(CredentialStore* store);
};

/// The desktop store: holds nothing, so no secret is ever written to disk in the clear.
class NoCredentialStore : public CredentialStore {
public:
    bool available() const override { return false; }
    bool save(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> load(std::string_view) const override { return std::nullopt; }
    void remove(std::string_view) override {}
};

/// A store that keeps secrets in memory for its own lifetime, standing in for a phone's
/// keychain in tests and local play.
class MemoryCredentialStore : public CredentialStore {
public:
    bool available() const override { return true; }
    bool save(std::string_view key, std::string_view secret) override;
    std::optional<std::string> load(std::string_view key) const override;
    void remove(std::string_view key) override;

private:
    std::map<std::string, std::string, std::less<>> m_secrets;
};

}  // namespace engine
