// Fuzzes the text .fnt reader: any bytes must parse or be refused without a crash.
#include "engine/text/BMFont.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto font = engine::parseBMFont(std::string_view(reinterpret_cast<const char*>(data), size));
    if (font) {
        volatile std::size_t n = font->chars.size() + font->kernings.size();
        (void)n;
    }
    return 0;
}
