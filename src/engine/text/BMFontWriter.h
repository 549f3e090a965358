// Builds a bitmap font (a page image and its text .fnt) from a TrueType font: the engine side
// of tools/bmfont, also used by tests and the render sample to make fonts on the fly.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

struct BitmapFontStyle {
    int size = 24;
    Color4B color = Color4B::WHITE;
    int outlineWidth = 0;
    Color4B outlineColor = Color4B::BLACK;
};

struct BitmapFontBuild {
    std::string fntText;
    Image page;
};

/// Renders every character of `characters` (UTF-8) from `ttfFile` onto one page; the .fnt
/// names `pageFile` as its page. Nothing when the font cannot be opened.
std::optional<BitmapFontBuild> buildBitmapFont(const std::string& ttfFile,
                                               const std::string& characters,
                                               const BitmapFontStyle& style,
                                               const std::string& pageFile);

/// buildBitmapFont written to `outBase`.fnt and `outBase`.png; false with a log line.
bool writeBitmapFont(const std::string& ttfFile, const std::string& characters,
                     const BitmapFontStyle& style, const std::string& outBase);

}  // namespace engine
