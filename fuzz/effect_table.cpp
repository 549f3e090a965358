// Feeds arbitrary bytes to the effect-table reader and validator: the input is the first
// table, a NUL byte, then the second table. Whatever is accepted must be walkable: each entry's
// copy and its preloading list come back without an endless walk, and refused entries are gone.
#include "app/config/EffectConfig.h"
#include "app/effect/EffectManager.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::log::setLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\0');
    std::string_view first = input.substr(0, split);
    std::string_view second = split == std::string_view::npos ? "[]" : input.substr(split + 1);

    std::vector<std::string> errors;
    EffectConfig::Table one = EffectConfig::Read(first, "first", false, errors);
    EffectConfig::Table two = EffectConfig::Read(second, "second", true, errors);
    for (const auto& [id, entry] : one) {
        if (id != entry.id || id > EffectConfig::kLastOfFirstTable) {
            std::abort();
        }
    }
    for (const auto& [id, entry] : two) {
        if (id != entry.id || id <= EffectConfig::kLastOfFirstTable) {
            std::abort();
        }
    }
    EffectConfig::Use(first, second);
    for (const EffectConfig::Table* table : {&one, &two}) {
        for (const auto& [id, entry] : *table) {
            if (std::optional<EffectInfo> copy = GetEffectConfig(id)) {
                EffectManager::EffectRes res = EffectManager::GetEffectRes(id);
                if (res.resources.empty() || res.resources.front().file != copy->file) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
