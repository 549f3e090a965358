// Feeds arbitrary bytes to the table-literal reader; whatever it accepts must write back to a
// literal that reads again and writes back to the same text (numbers keep 14 digits, so the
// text, not the first record, is the fixed point).
#include "app/utils/TableLiteral.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::log::setLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::Value> record = td::toTable(text);
    if (record) {
        std::string written = td::toString(*record);
        std::optional<engine::Value> again = td::toTable(written);
        if (!again || td::toString(*again) != written) {
            std::abort();
        }
    }
    return 0;
}
