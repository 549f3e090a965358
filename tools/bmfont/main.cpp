// bmfont: builds one of the game's bitmap fonts from a TrueType font.
//   bmfont FONT.ttf SIZE OUT_BASE [--chars TEXT] [--color RRGGBB] [--outline N]
//          [--outline-color RRGGBB]
// writes OUT_BASE.fnt and OUT_BASE.png (default characters: the digits and "+-/:%.,").
#include "engine/text/BMFontWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads exactly six hex digits into an opaque colour and leaves `out` untouched when it returns
// false.
bool parseColor(const std::string& hex, engine::Color4B& out) {
    if (hex.size() != 6) {
        return false;
    }
    char* end = nullptr;
    unsigned long v = std::strtoul(hex.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit, so "12G456" ends after two and is
    // refused.
    if (end != hex.c_str() + 6) {
        return false;
    }
    // The cast to uint8_t keeps the low byte of each shift: "FF8000" gives 255, 128, 0.
    out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: bmfont FONT.ttf SIZE OUT_BASE [--chars TEXT] [--color RRGGBB] "
                 "[--outline N] [--outline-color RRGGBB]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return usage();
    }
    std::string font = argv[1];
    engine::BitmapFontStyle style;
    // Text that is no number becomes 0 here, which the range check after the options refuses.
    style.size = std::atoi(argv[2]);
    std::string outBase = argv[3];
    std::string chars = "0123456789+-/:%.,";
    // Options are read in pairs, a name and its value, so the index moves by two.
    for (int i = 4; i + 1 < argc; i += 2) {
        std::string opt = argv[i], value = argv[i + 1];
        bool ok = true;
        if (opt == "--chars") {
            chars = value;
        } else if (opt == "--color") {
            ok = parseColor(value, style.color);
        } else if (opt == "--outline") {
            style.outlineWidth = std::atoi(value.c_str());
        } else if (opt == "--outline-color") {
            ok = parseColor(value, style.outlineColor);
        } else {
            ok = false;
        }
        if (!ok) {
            return usage();
        }
    }
    // Checked after the loop, once both numbers are known; an outline of 0 is allowed.
    if (style.size <= 0 || style.size > 512 || style.outlineWidth < 0) {
        return usage();
    }
    return engine::writeBitmapFont(font, chars, style, outBase) ? 0 : 1;
}
