// Feeds arbitrary bytes to the rich-label markup parser, and checks that escaped text can never
// turn into markup: it parses to plain text only (no images, no touchable spans).
#include "engine/platform/Log.h"
#include "native/RichLabel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::log::setLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)native::RichLabel::Parse(text);
    for (const native::RichElement& e : native::RichLabel::Parse(native::RichLabel::Escape(text))) {
        if (e.kind == native::RichElement::Kind::Image || e.span != 0) {
            std::abort();
        }
    }
    return 0;
}
