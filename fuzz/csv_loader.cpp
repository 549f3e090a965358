// Feeds arbitrary bytes to the data-table reader; it must never crash or hang.
#include "app/utils/CSVLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto records = CSVLoader::parseCSV(text);
    (void)records;
    return 0;
}
