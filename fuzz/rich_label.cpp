// Feeds arbitrary bytes to the rich-label markup parser, and checks that escaped text can never
// turn into markup: it parses to plain text only (no images, no touchable spans). The bytes
// also become a chat line's name and message: the line keeps the one touchable name, no image
// but the leading rank emblem, and only the chat's own colours and size.
#include "app/layers/chat/ChatDlg.h"
#include "engine/platform/Log.h"
#include "native/RichLabel.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

    engine::Value record = engine::Value::table();
    record.set("uid", "1000_x");
    record.set("uname", text.substr(0, size / 2));
    record.set("messages", text.substr(size / 2));
    record.set("isSelfSend", false);
    for (ChannelType channel : {ChannelType::World, ChannelType::Friend}) {
        const auto elements = native::RichLabel::Parse(ChatDlg::makeMessage(record, channel));
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const native::RichElement& e = elements[i];
            const bool ownColour = e.color == engine::Color3B{0xff, 0xff, 0xff} ||
                                   e.color == engine::Color3B{0x66, 0xee, 0xff};
            // The rank emblem leads the line (when the tables are there); no other image.
            if ((e.kind == native::RichElement::Kind::Image && i != 0) || e.span > 1 ||
                (e.kind == native::RichElement::Kind::Text && (!ownColour || e.fontSize != 16))) {
                std::fprintf(stderr, "kind %d span %d size %g text [%s] colour %d %d %d\n",
                             static_cast<int>(e.kind), e.span, e.fontSize, e.text.c_str(),
                             e.color.r, e.color.g, e.color.b);
                std::abort();
            }
        }
    }
    return 0;
}
