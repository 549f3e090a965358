// CredentialStore: the desktop store keeps nothing and says so; the in-memory store keeps,
// replaces and removes secrets, and can be installed in place of the platform's.
#include "engine/platform/CredentialStore.h"

#include <gtest/gtest.h>

using engine::CredentialStore;

TEST(CredentialStore, DesktopStoreKeepsNothing) {
    CredentialStore& store = CredentialStore::get();
    EXPECT_FALSE(store.available());
    EXPECT_FALSE(store.save("pwd", "secret"));
    EXPECT_FALSE(store.load("pwd"));
}

TEST(CredentialStore, MemoryStoreKeepsReplacesAndRemoves) {
    engine::MemoryCredentialStore memory;
    CredentialStore::set(&memory);
    CredentialStore& store = CredentialStore::get();
    EXPECT_TRUE(store.save("pwd", "one"));
    EXPECT_TRUE(store.save("pwd", "two"));
    EXPECT_EQ(store.load("pwd"), "two");
    store.remove("pwd");
    EXPECT_FALSE(store.load("pwd"));
    CredentialStore::set(nullptr);
    EXPECT_FALSE(CredentialStore::get().available());
}
