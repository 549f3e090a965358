/*
 * Turns a string into textured quads in node space and draws them. Changes to the text, font, box,
 * alignment or effects go through updateLayout, which throws away m_quads and rebuilds them with
 * either the TrueType or the bitmap path; both break lines with breakLines and position them with
 * place and lineStartX. draw only reads the quads, applies colours and the world transform, and
 * sends one batch per pass and page. Quads hold plain page pointers, so m_bmFont has to live as
 * long as the quads made from it.
 */
#include "engine/text/Label.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/BMFont.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TtfFont.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Characters the label's own font lacks (Chinese under a Latin font) come from here.
constexpr const char* kFallbackFont = "fonts/wqy-microhei.ttc";

struct Placement {
    float contentW = 0, contentH = 0;
    float topY = 0;  ///< top of the first line, node space
};

// Node space has y pointing up, so topY is measured from the bottom edge. In a box 100 high,
// centred text 40 high gets topY 70 and covers 70 down to 30. With no set height all three
// alignments agree: text 40 and margin 2 give a content height of 44 and topY 42.
Placement place(const Size& dims, float textW, float textH, float margin, TextVAlignment v) {
    Placement p;
    p.contentW = dims.width > 0 ? dims.width : textW + 2 * margin;
    p.contentH = dims.height > 0 ? dims.height : textH + 2 * margin;
    switch (v) {
        case TextVAlignment::Top:
            p.topY = p.contentH - margin;
            break;
        case TextVAlignment::Center:
            p.topY = (p.contentH + textH) * 0.5f;
            break;
        case TextVAlignment::Bottom:
            p.topY = textH + margin;
            break;
    }
    return p;
}

float lineStartX(TextHAlignment h, float contentW, float lineW, float margin) {
    switch (h) {
        case TextHAlignment::Left:
            return margin;
        case TextHAlignment::Center:
            // Rounded down so that glyphs start on a whole unit: (101 - 50) * 0.5 = 25.5 becomes
            // 25. A line wider than the content gets a negative start and sticks out on both
            // sides.
            return std::floor((contentW - lineW) * 0.5f);
        case TextHAlignment::Right:
            return contentW - margin - lineW;
    }
    return margin;
}

}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                                TextVAlignment vAlignment) {
    auto label = make<Label>();
    label->m_text = text;
    label->m_fontFile = fontFile;
    label->m_fontSize = fontSize;
    label->m_dimensions = dimensions;
    label->m_hAlignment = hAlignment;
    label->m_vAlignment = vAlignment;
    // The fields are set directly instead of through the setters, so the text is laid out once.
    label->updateLayout();
    return label;
}

Ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment, float maxLineWidth) {
    auto label = make<Label>();
    label->m_text = text;
    label->m_fntFile = fntFile;
    label->m_bmFont = BMFont::get(fntFile);
    label->m_hAlignment = hAlignment;
    // Height 0 lets the label grow with its lines; maxLineWidth 0 turns wrapping off.
    label->m_dimensions = {maxLineWidth, 0};
    label->updateLayout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        updateLayout();
    }
}

void Label::setTTFFont(const std::string& fontFile, float fontSize) {
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    // An empty m_fntFile is what makes updateLayout choose the TrueType path.
    m_fntFile.clear();
    m_bmFont.reset();
    updateLayout();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    // The path is kept even if loading gives null; updateLayout then still takes the bitmap path,
    // which leaves the label without quads.
    m_fntFile = fntFile;
    m_bmFont = BMFont::get(fntFile);
    updateLayout();
}

void Label::setFontSize(float size) {
    m_fontSize = size;
    updateLayout();
}

void Label::setTextColor(const Color4B& color) {
    // No new layout is needed: quads carry no colour, and draw reads this value each time.
    m_textColor = color;
}

void Label::enableOutline(const Color4B& color, int width) {
    m_outlineColor = color;
    // A negative width counts as no outline. The width is also the layout margin, so changing it
    // moves the glyphs and can change the line breaks.
    m_outlineWidth = std::max(0, width);
    updateLayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    m_shadow = true;
    m_shadowColor = color;
    // The offset is built into the shadow quads, so it takes effect only through a new layout.
    m_shadowOffset = offset;
    updateLayout();
}

void Label::disableEffect() {
    m_shadow = false;
    m_outlineWidth = 0;
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    // Zero means automatic size in that direction, and negative values are treated the same.
    m_dimensions = {std::max(0.f, width), std::max(0.f, height)};
    updateLayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    m_hAlignment = alignment;
    updateLayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    m_vAlignment = alignment;
    updateLayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_hAlignment = h;
    m_vAlignment = v;
    updateLayout();
}

void Label::updateLayout() {
    // Cleared before either path runs, since both can return early without a font and must not
    // leave old quads behind.
    m_quads.clear();
    m_lineCount = 0;
    if (!m_fntFile.empty()) {
        layoutBMFont();
    } else {
        layoutTtf();
    }
}

void Label::layoutTtf() {
    int size = int(std::lround(m_fontSize));
    TtfFont* font = TtfFont::get(m_fontFile, size);
    if (font == nullptr) {
        setContentSize(m_dimensions);
        return;
    }
    TtfFont* fallback = nullptr;
    auto fontFor = [&](char32_t c) {
        // ASCII stays with the label's own font even when a glyph is lacking, so plain Latin text
        // never loads the fallback. A character that neither font provides also goes to the own
        // font.
        if (font->provides(c) || c < 0x80) {
            return font;
        }
        if (fallback == nullptr) {
            fallback = TtfFont::get(kFallbackFont, size);
        }
        return fallback != nullptr && fallback->provides(c) ? fallback : font;
    };
    std::u32string text = decodeUtf8(m_text);
    float margin = float(m_outlineWidth);
    auto advance = [&](char32_t c) { return float(fontFor(c)->glyph(c).advance); };
    auto kerning = [&](char32_t a, char32_t b) {
        TtfFont* f = fontFor(a);
        // Kerning values hold within one font, so a pair split between the own font and the
        // fallback gets none.
        return f == fontFor(b) ? float(f->kerning(a, b)) : 0.f;
    };
    // Dimensions narrower than the outline still wrap: one character per line.
    float wrap = m_dimensions.width > 0 ? std::max(1.f, m_dimensions.width - 2 * margin) : 0.f;
    auto lines = breakLines(text, wrap, advance, kerning);
    float lineHeight = float(font->lineHeight());
    float textW = 0;
    for (const TextLine& l : lines) {
        textW = std::max(textW, l.width);
    }
    float textH = float(lines.size()) * lineHeight;
    Placement p = place(m_dimensions, textW, textH, margin, m_vAlignment);
    setContentSize({p.contentW, p.contentH});
    m_lineCount = int(lines.size());

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float pen = lineStartX(m_hAlignment, p.contentW, line.width, margin);
        float top = p.topY - float(li) * lineHeight;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            char32_t c = text[k];
            TtfFont* f = fontFor(c);
            // Same sum as the measuring in breakLines, kerning included, so the pen ends at
            // line.width and the alignment holds.
            if (k > line.begin) {
                pen += kerning(text[k - 1], c);
            }
            const TtfFont::Glyph& g = f->glyph(c);
            // Glyphs without a page, which have nothing to draw, add no quad but still move the
            // pen. The rectangle starts at its lower edge, hence yTop minus the height.
            auto add = [&](Pass pass, const TtfFont::Glyph& gl, float x, float yTop) {
                if (gl.page != nullptr) {
                    m_quads.push_back({pass,
                                       gl.page,
                                       {x, yTop - float(gl.h), float(gl.w), float(gl.h)},
                                       {float(gl.x), float(gl.y), float(gl.w), float(gl.h)}});
                }
            };
            // The outlined glyph must come from the same font file as the fill. Its image is
            // larger by the margin on each side, so it starts that much further left and higher. A
            // shadow then takes the outlined shape instead of the plain one.
            if (m_outlineWidth > 0) {
                TtfFont* outlined =
                    TtfFont::get(f == font ? m_fontFile : kFallbackFont, size, m_outlineWidth);
                if (outlined != nullptr) {
                    const TtfFont::Glyph& og = outlined->glyph(c);
                    add(Pass::Outline, og, pen - margin, top + margin);
                    if (m_shadow) {
                        add(Pass::Shadow, og, pen - margin + m_shadowOffset.width,
                            top + margin + m_shadowOffset.height);
                    }
                }
            } else if (m_shadow) {
                add(Pass::Shadow, g, pen + m_shadowOffset.width, top + m_shadowOffset.height);
            }
            add(Pass::Fill, g, pen, top);
            pen += float(g.advance);
        }
    }
}

void Label::layoutBMFont() {
    if (!m_bmFont) {
        setContentSize(m_dimensions);
        return;
    }
    const BMFont& font = *m_bmFont;
    std::u32string text = decodeUtf8(m_text);
    auto advance = [&](char32_t c) {
        const BMFontChar* ch = font.find(c);
        return ch ? float(ch->xAdvance) : 0.f;
    };
    auto kerning = [&](char32_t a, char32_t b) { return float(font.kerning(a, b)); };
    auto lines = breakLines(text, m_dimensions.width, advance, kerning);
    float lineHeight = float(font.data().lineHeight);
    float textW = 0;
    for (const TextLine& l : lines) {
        textW = std::max(textW, l.width);
    }
    float textH = float(lines.size()) * lineHeight;
    // Bitmap fonts are laid out with no margin and get only Fill quads, so outline and shadow
    // settings have no effect here.
    Placement p = place(m_dimensions, textW, textH, 0.f, m_vAlignment);
    setContentSize({p.contentW, p.contentH});
    m_lineCount = int(lines.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float pen = lineStartX(m_hAlignment, p.contentW, line.width, 0.f);
        float top = p.topY - float(li) * lineHeight;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const BMFontChar* ch = font.find(text[k]);
            // A character the font lacks is skipped without moving the pen, matching the zero
            // advance used for measuring.
            if (ch == nullptr) {
                continue;
            }
            if (k > line.begin) {
                pen += kerning(text[k - 1], text[k]);
            }
            const Texture* page = font.page(ch->page);
            if (page != nullptr && ch->width > 0 && ch->height > 0) {
                float x = pen + float(ch->xOffset);
                // yOffset counts downwards from the line top while node y points up: top 40,
                // yOffset 5 and height 20 cover 35 down to 15.
                float yTop = top - float(ch->yOffset);
                m_quads.push_back(
                    {Pass::Fill,
                     page,
                     {x, yTop - float(ch->height), float(ch->width), float(ch->height)},
                     {float(ch->x), float(ch->y), float(ch->width), float(ch->height)}});
            }
            pen += float(ch->xAdvance);
        }
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (m_quads.empty()) {
        return;
    }
    Color4B node = displayedColor4B(*this);
    // Shadow and outline keep their own RGB and take only the node's opacity; the fill is tinted
    // as well. A shadow alpha of 128 under a node alpha of 128 ends up as 64.
    auto mul = [&](Color4B c, bool tint) {
        if (tint) {
            c.r = uint8_t(c.r * node.r / 255);
            c.g = uint8_t(c.g * node.g / 255);
            c.b = uint8_t(c.b * node.b / 255);
        }
        c.a = uint8_t(c.a * node.a / 255);
        return c;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // Whole passes go from back to front, so the outline or shadow of one letter cannot cover the
    // fill of its neighbour.
    for (Pass pass : {Pass::Shadow, Pass::Outline, Pass::Fill}) {
        Color4B color = pass == Pass::Shadow    ? mul(m_shadowColor, false)
                        : pass == Pass::Outline ? mul(m_outlineColor, false)
                                                : mul(m_textColor, true);
        // Quads of one pass go out page by page (usually a single page, one batch).
        std::vector<const Texture*> pages;
        for (const Quad& q : m_quads) {
            if (q.pass == pass && std::find(pages.begin(), pages.end(), q.page) == pages.end()) {
                pages.push_back(q.page);
            }
        }
        for (const Texture* page : pages) {
            vertices.clear();
            indices.clear();
            float tw = float(page->width()), th = float(page->height());
            for (const Quad& q : m_quads) {
                // Indices are 16 bits wide, and the size check keeps base + 3 within that range.
                // They count from zero again for each page.
                if (q.pass != pass || q.page != page || vertices.size() + 4 > 0xFFFF) {
                    continue;
                }
                auto base = uint16_t(vertices.size());
                float u0 = q.src.getMinX() / tw, u1 = q.src.getMaxX() / tw;
                // Page rows run downwards, so v0 is the glyph's top; the lower corners of dst
                // therefore take v1.
                float v0 = q.src.getMinY() / th, v1 = q.src.getMaxY() / th;
                vertices.push_back(
                    {worldTransform.apply({q.dst.getMinX(), q.dst.getMinY()}), {u0, v1}, color});
                vertices.push_back(
                    {worldTransform.apply({q.dst.getMaxX(), q.dst.getMinY()}), {u1, v1}, color});
                vertices.push_back(
                    {worldTransform.apply({q.dst.getMinX(), q.dst.getMaxY()}), {u0, v0}, color});
                vertices.push_back(
                    {worldTransform.apply({q.dst.getMaxX(), q.dst.getMaxY()}), {u1, v0}, color});
                // Two triangles sharing the diagonal: base 4 gives 4, 5, 6 and 6, 5, 7.
                indices.insert(indices.end(),
                               {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                uint16_t(base + 1), uint16_t(base + 3)});
            }
            renderer.drawTriangles(page, vertices.data(), vertices.size(), indices.data(),
                                   indices.size(), BlendMode::Alpha);
        }
    }
}

}  // namespace engine
