// Feeds arbitrary bytes to the notice decoding: what it gives a label is always valid UTF-8,
// and valid UTF-8 that was form-encoded comes back as it was.
#include "app/layers/NoticeDlg.h"
#include "app/utils/TextUtils.h"
#include "engine/net/UrlEncode.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = NoticeDlg::DecodeNotice(text);
    if (td::ValidUtf8(shown) != shown) {
        std::abort();  // something a label would get raw
    }
    if (td::ValidUtf8(text) == text && NoticeDlg::DecodeNotice(engine::urlEncode(text)) != text) {
        std::abort();
    }
    return 0;
}
