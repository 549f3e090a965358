/*
 * Chooses the store in force and implements the in-memory one on a map.
 */
#include "engine/platform/CredentialStore.h"

namespace engine {

namespace {
// Not owned; while null, get() answers with its own NoCredentialStore.
CredentialStore* g_installed = nullptr;
}

CredentialStore& CredentialStore::get() {
    static NoCredentialStore platform;
    return g_installed ? *g_installed : platform;
}

void CredentialStore::set(CredentialStore* store) {
    g_installed = store;
}

bool MemoryCredentialStore::save(std::string_view key, std::string_view secret) {
    m_secrets.insert_or_assign(std::string(key), std::string(secret));
    return true;
}

std::optional<std::string> MemoryCredentialStore::load(std::string_view key) const {
    auto it = m_secrets.find(key);
    if (it == m_secrets.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryCredentialStore::remove(std::string_view key) {
    // Found first and erased by iterator, so a string_view needs no string copy and an absent key
    // is no error.
    auto it = m_secrets.find(key);
    if (it != m_secrets.end()) {
        m_secrets.erase(it);
    }
}

}  // namespace engine
