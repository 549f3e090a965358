// Battle results on their way to the server, kept in the local storage with the account they
// belong to until the post that carries them is answered. A lost session, a given-up resend or
// a game closed before the answer loses none of them: the next login of that account posts
// them again.
#pragma once

#include "app/net/RequestID.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kept_results {

/// The local storage key of the list.
inline constexpr const char* kStorageKey = "kept_results";
/// The text code that tells the player a result waits for the next login.
inline constexpr const char* kKeptText = "btl003";

struct Entry {
    std::int64_t key = 0;  ///< tells the entries apart
    std::string account;
    td::RequestID id{};
    engine::Value fields;  ///< the request message's fields
};

/// Keeps the result of `account` and gives the call that drops it again (once answered).
std::function<void()> Keep(const std::string& account, td::RequestID id,
                           const engine::Value& fields);
/// Every kept result, oldest first.
std::vector<Entry> All();
/// Posts every kept result of `account` again through the request layer, each dropped once
/// its post is answered. Where a login completes.
void PostAgain(const std::string& account);

}  // namespace kept_results
