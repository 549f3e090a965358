/*
 * Keeps the results as one serialized table in the local storage. Keep and drop each load the
 * whole list, change it and write it back, so no copy in memory can fall behind the stored one.
 * Keep returns a closure over the new entry's key, and PostAgain hangs a like closure on each
 * record it sends; both end in drop.
 */
#include "app/net/KeptResults.h"

#include "app/net/InfoRequestBridge.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/TableLiteral.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace kept_results {

namespace {

/// The stored form: {next = <key of the next entry>, list = {{key, account, id, fields}, ...}}.
engine::Value load() {
    const std::string text = g_LD().GetStr(kStorageKey);
    if (!text.empty()) {
        if (std::optional<engine::Value> stored = td::toTable(text)) {
            return *stored;
        }
        engine::log::error("kept results: the stored list cannot be read; it is started anew");
    }
    engine::Value fresh = engine::Value::table();
    fresh.set("next", 1);
    fresh.set("list", engine::Value::table());
    return fresh;
}

void store(const engine::Value& kept) {
    g_LD().SetStr(kStorageKey, td::toString(kept));
}

Entry entryOf(const engine::Value& row) {
    Entry entry;
    entry.key = row.get("key").asInt();
    entry.account = row.get("account").asString();
    entry.id = static_cast<td::RequestID>(row.get("id").asInt());
    entry.fields = row.get("fields");
    return entry;
}

// Copies the rows with other keys into a new list. A key that is no longer in the list leaves the
// rows as they were.
void drop(std::int64_t key) {
    engine::Value kept = load();
    engine::Value rest = engine::Value::table();
    const engine::Value& list = kept.get("list");
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const engine::Value& row = list[static_cast<double>(i)];
        if (row.get("key").asInt() != key) {
            rest.push(row);
        }
    }
    // The reference list points into kept, so the replacement has to wait until the loop has read
    // it.
    kept.set("list", std::move(rest));
    store(kept);
}

}  // namespace

std::function<void()> Keep(const std::string& account, td::RequestID id,
                           const engine::Value& fields) {
    engine::Value kept = load();
    // Keys start at 1 even if the stored counter is lower: 0 gives key 1, while 7 gives key 7 and
    // stores 8.
    const std::int64_t key = std::max<std::int64_t>(1, kept.get("next").asInt());
    engine::Value row = engine::Value::table();
    row.set("key", double(key));
    row.set("account", account);
    row.set("id", td::toInt(id));
    row.set("fields", fields.isTable() ? fields : engine::Value::table());
    engine::Value list = kept.get("list").isTable() ? kept.get("list") : engine::Value::table();
    list.push(std::move(row));
    kept.set("list", std::move(list));
    kept.set("next", double(key + 1));
    store(kept);
    return [key] { drop(key); };
}

std::vector<Entry> All() {
    std::vector<Entry> entries;
    const engine::Value kept = load();
    const engine::Value& list = kept.get("list");
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        entries.push_back(entryOf(list[static_cast<double>(i)]));
    }
    return entries;
}

void PostAgain(const std::string& account) {
    // All() gives entries of its own, so a drop inside the loop does not disturb the iteration.
    for (const Entry& entry : All()) {
        // An empty account posts nothing, not even entries that were kept under an empty account.
        if (entry.account != account || account.empty()) {
            continue;
        }
        std::shared_ptr<google::protobuf::Message> body =
            MakeRequestMessage(td::toInt(entry.id), entry.fields);
        if (!body) {
            engine::log::warn("kept results: message {} cannot be made; dropped",
                              td::toInt(entry.id));
            // An entry whose message cannot be built would otherwise come up again at each login.
            drop(entry.key);
            continue;
        }
        engine::log::info("kept results: message {} of an earlier session is posted again",
                          td::toInt(entry.id));
        MsgRecord record{entry.id, std::move(body), {}};
        // The key is captured by value, because the entry is gone when the answer arrives.
        record.onAnswered = [key = entry.key] { drop(key); };
        TDHttpRequest::getInstance()->Send(std::move(record), true);
    }
}

}  // namespace kept_results
