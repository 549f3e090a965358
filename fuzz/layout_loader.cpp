// Fuzzes the layout loader with arbitrary file contents: it must never crash, hang or leak,
// whatever the JSON says (bad types, huge numbers, deep nesting, odd element lists).
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::log::setLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto root = engine::ui::LayoutLoader::loadFromText(text, "fuzz.json");
    if (root) {
        engine::ui::Widget::doLayoutPass(*root);
    }
    return 0;
}
