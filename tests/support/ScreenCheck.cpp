#include "support/ScreenCheck.h"

#include "app/utils/LanguageManager.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DrawnNodes.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <typeinfo>

namespace testsupport {

namespace {

using engine::DrawnNodes;
using engine::Rect;
using engine::Vec2;

/// How far a text's glyphs may reach past its box (outlines and rounding).
constexpr float kSlack = 2.5f;
/// Two texts overlap when their glyphs share at least this much in both directions.
constexpr float kOverlap = 2.5f;
/// Two texts on one line closer than this run together.
constexpr float kWordGap = 2.5f;
/// A drawing at least this opaque hides what lies below it.
constexpr float kOpaque = 0.75f;
/// A drawing at least this opaque at a control's centre takes its look.
constexpr float kVisible = 0.25f;
/// A nine-slice picture at least this large is a panel that other things stand on.
constexpr engine::Size kPanelSize{160, 100};

std::string kindOf(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    std::string kind = status == 0 && name ? name.get() : typeid(node).name();
    if (auto at = kind.rfind("::"); at != std::string::npos) {
        kind = kind.substr(at + 2);
    }
    return kind;
}

std::string quoted(const std::string& text) {
    std::string shown = text.size() > 40 ? text.substr(0, 37) + "..." : text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return "\"" + shown + "\"";
}

bool isInside(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

Rect worldBox(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    return node.getNodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

/// How far `inner` reaches past `outer` on its worst side (0 when inside).
float overreach(const Rect& inner, const Rect& outer) {
    return std::max({outer.getMinX() - inner.getMinX(), inner.getMaxX() - outer.getMaxX(),
                     outer.getMinY() - inner.getMinY(), inner.getMaxY() - outer.getMaxY(), 0.f});
}

std::string textOf(const engine::Node& node) {
    auto* label = dynamic_cast<const engine::Label*>(&node);
    return label ? label->getString() : std::string();
}

/// The box a text means to stay in besides the screen: its own wrapping area, else the nearest
/// holder around it (a button, a picture or a sized panel) on which its anchor lies.
std::optional<std::pair<Rect, const engine::Node*>> boxOf(const engine::Label& label,
                                                          const engine::Node& front) {
    if (label.getDimensions().width > 0) {
        return std::pair{worldBox(label), static_cast<const engine::Node*>(&label)};
    }
    const Vec2 anchor = label.convertToWorldSpace(label.getAnchorPointInPoints());
    for (const engine::Node* n = label.getParent(); n && n != front.getParent();
         n = n->getParent()) {
        const bool holder = dynamic_cast<const engine::ui::Widget*>(n) ||
                            dynamic_cast<const engine::Sprite*>(n) ||
                            dynamic_cast<const engine::Scale9Sprite*>(n);
        const engine::Size& s = n->getContentSize();
        if (!holder || s.width <= 0 || s.height <= 0) {
            continue;
        }
        const Rect box = worldBox(*n);
        if (box.containsPoint(anchor)) {
            return std::pair{box, n};
        }
    }
    return std::nullopt;
}

bool allowed(const std::string& fault, const ScreenCheckAllowance& allowance) {
    for (const std::string& text : allowance.faults) {
        if (fault.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// The code points of a UTF-8 text (a broken byte as U+FFFD).
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += std::size_t(length);
    }
    return out;
}

bool isChinese(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace

std::string DescribeNode(const engine::Node& node) {
    std::vector<std::string> parts;
    const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    for (const engine::Node* n = &node; n && n != scene; n = n->getParent()) {
        if (!n->getName().empty()) {
            parts.push_back(n->getName());
        } else if (n == &node || n->getParent() == scene) {
            parts.push_back(kindOf(*n));
        }
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        path += (path.empty() ? "" : "/") + *it;
    }
    if (const std::string text = textOf(node); !text.empty()) {
        path += " " + quoted(text);
    }
    return path;
}

std::string DescribeTree(const engine::Node& root) {
    std::string out;
    std::function<void(const engine::Node&, int)> walk = [&](const engine::Node& node, int depth) {
        const Rect box = worldBox(node);
        char where[96];
        std::snprintf(where, sizeof where, " [%.0f,%.0f %.0fx%.0f] z%d", box.getMinX(),
                      box.getMinY(), box.size.width, box.size.height, node.getLocalZOrder());
        out += std::string(std::size_t(depth) * 2, ' ') + kindOf(node) + " " + node.getName();
        if (const std::string text = textOf(node); !text.empty()) {
            out += " " + quoted(text);
        }
        out += where;
        out += node.isVisible() ? "\n" : " hidden\n";
        for (const auto& child : node.getChildren()) {
            walk(*child, depth + 1);
        }
    };
    walk(root, 0);
    return out;
}

std::string TextContentFault(const std::string& text) {
    // Codes of the text table (and ones shaped like them) and the joined codes of its families.
    static const std::regex code(R"((^|[^A-Za-z0-9_])([a-z]{1,3}\d{5}|(errormsg|tipmsg|prop|starlvl|career)\d+)($|[^A-Za-z0-9_]))");
    static const std::regex markup(
        R"(#(color|size|image)\[|#b#|#e#|</?[A-Za-z][A-Za-z0-9]*(\s[^>]*)?>|\[/?(color|b|i|font|size)[=\]])");
    static const std::regex placeholder(R"(%(\d+\$)?[-+0#]*\d*(\.\d+)?[dsfiuxg](?![A-Za-z]))");
    std::smatch found;
    if (std::regex_search(text, found, code)) {
        return "a raw text code " + found[2].str();
    }
    if (std::regex_search(text, found, markup)) {
        return "markup " + found[0].str();
    }
    if (std::regex_search(text, found, placeholder)) {
        return "an unfilled placeholder " + found[0].str();
    }
    if (LanguageManager::GetInstance().Language == LanguageManager::LanguageType::English) {
        for (char32_t cp : codePoints(text)) {
            if (isChinese(cp)) {
                return "Chinese characters in English";
            }
            if (cp == 0xFFFD) {
                return "a broken character";
            }
        }
    }
    return {};
}

std::vector<std::string> FindScreenFaults(engine::Node& front,
                                          const ScreenCheckAllowance& allowance) {
    engine::Director* director = engine::Director::getInstance();
    engine::Node* scene = director->getRunningScene();
    const DrawnNodes drawn(scene ? *scene : front);
    const engine::Size size = director->getVisibleSize();
    const Rect screen(0, 0, size.width, size.height);
    std::vector<std::string> faults;
    auto report = [&](std::string fault) {
        if (!allowed(fault, allowance) &&
            std::find(faults.begin(), faults.end(), fault) == faults.end()) {
            faults.push_back(std::move(fault));
        }
    };

    // The texts and pictures the screen shows, in draw order.
    std::vector<const DrawnNodes::Entry*> texts;
    std::map<const DrawnNodes::Entry*, Rect> ink;  // a text's glyphs without their clear margins
    for (const DrawnNodes::Entry& entry : drawn.entries()) {
        if (!isInside(entry.node, &front)) {
            continue;
        }
        if (!entry.placeholder.empty()) {
            report("a stand-in picture for " + entry.placeholder + ": " + DescribeNode(*entry.node));
        }
        auto* label = dynamic_cast<const engine::Label*>(entry.node);
        if (!label) {
            // A panel (a nine-slice picture of some size) is opaque or clear inside, never
            // half see-through.
            const Rect& b = entry.bounds;
            if (dynamic_cast<const engine::Scale9Sprite*>(entry.node) &&
                b.size.width >= kPanelSize.width && b.size.height >= kPanelSize.height) {
                // What lies under its middle, down to the first drawing of another screen:
                // how much of that still shows through the screen's own drawings.
                const Vec2 middle{b.getMidX(), b.getMidY()};
                float through = 1;
                bool other = false;
                for (std::size_t k = drawn.orderOf(entry) + 1; k-- > 0 && !other;) {
                    const DrawnNodes::Entry& below = drawn.entries()[k];
                    const float cover = drawn.coverageAt(below, middle);
                    if (isInside(below.node, &front)) {
                        through *= 1 - cover;
                    } else {
                        other = cover >= kVisible;
                    }
                }
                const float inside = drawn.coverageAt(entry, middle);
                if (other && inside > 0.3f && through > 0.03f) {
                    report("a panel is see-through: " + DescribeNode(*entry.node));
                }
            }
            continue;
        }
        const std::string who = DescribeNode(*label);
        if (const std::string fault = TextContentFault(label->getString()); !fault.empty()) {
            report("a text shows " + fault + ": " + who);
        }
        const Rect glyphs = drawn.inkBounds(entry);
        if (glyphs.size.width <= 0 || !glyphs.intersectsRect(screen)) {
            continue;  // nothing shown, or wholly off the screen (waiting to slide in)
        }
        texts.push_back(&entry);
        ink[&entry] = glyphs;
        if (overreach(glyphs, screen) > kSlack) {
            report("a text runs off the screen: " + who);
        }
        if (auto box = boxOf(*label, front); box && overreach(glyphs, box->first) > kSlack) {
            report("a text runs outside its box" +
                   (box->second == label ? std::string() : " " + DescribeNode(*box->second)) +
                   ": " + who);
        }
    }

    // A text of a window stands on something of the window: not straight on the dimmed screen
    // below it (a screen-wide see-through mask) or on another screen.
    for (const DrawnNodes::Entry* text : texts) {
        const Rect& b = ink[text];
        const Vec2 middle{b.getMidX(), b.getMidY()};
        for (std::size_t k = drawn.orderOf(*text); k-- > 0;) {
            const DrawnNodes::Entry& below = drawn.entries()[k];
            const float cover = drawn.coverageAt(below, middle);
            if (cover < 0.5f) {
                continue;
            }
            const bool screenWide = below.bounds.size.width >= screen.size.width - 1 &&
                                    below.bounds.size.height >= screen.size.height - 1;
            if (!isInside(below.node, &front) || (screenWide && cover < 0.97f)) {
                report("a text stands on no panel: " + DescribeNode(*text->node));
            }
            break;
        }
    }

    // Nothing but another text may lie over a text: a few points along its middle line, from
    // its first letter to its last.
    for (const DrawnNodes::Entry* text : texts) {
        const Rect& b = ink[text];
        for (float share : {0.04f, 0.5f, 0.96f}) {
            const Vec2 point{b.getMinX() + b.size.width * share, b.getMidY()};
            const DrawnNodes::Entry* top = drawn.topmostAt(point, kOpaque);
            if (top && drawn.orderOf(*top) > drawn.orderOf(*text) &&
                !dynamic_cast<const engine::Label*>(top->node)) {
                report("a text is covered: " + DescribeNode(*text->node) + " under " +
                       DescribeNode(*top->node));
                break;
            }
        }
    }

    // Two texts on one another, unless something opaque lies between them.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Rect& a = ink[texts[i]];
            const Rect& b = ink[texts[j]];
            // Two texts on one line with no room for a space between them read as one word.
            const float shared = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
            const float gap = std::max(b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX());
            const std::string& left = textOf(*(a.getMinX() <= b.getMinX() ? texts[i] : texts[j])->node);
            const std::string& right = textOf(*(a.getMinX() <= b.getMinX() ? texts[j] : texts[i])->node);
            const bool wordsMeet = !left.empty() && !right.empty() &&
                                   std::isalnum(static_cast<unsigned char>(left.back())) &&
                                   std::isalnum(static_cast<unsigned char>(right.front()));
            if (wordsMeet && shared >= 0.6f * std::min(a.size.height, b.size.height) &&
                gap > -kOverlap && gap < kWordGap) {
                report("texts run together: " + DescribeNode(*texts[i]->node) + " and " +
                       DescribeNode(*texts[j]->node));
                continue;
            }
            const Rect both = a.intersection(b);
            if (both.size.width < kOverlap || both.size.height < kOverlap) {
                continue;
            }
            const Vec2 middle{both.getMidX(), both.getMidY()};
            bool hidden = false;
            for (std::size_t k = drawn.orderOf(*texts[i]) + 1; k < drawn.orderOf(*texts[j]); ++k) {
                const DrawnNodes::Entry& between = drawn.entries()[k];
                if (!dynamic_cast<const engine::Label*>(between.node) &&
                    drawn.coverageAt(between, middle) >= kOpaque) {
                    hidden = true;
                    break;
                }
            }
            if (!hidden) {
                report("texts overlap: " + DescribeNode(*texts[i]->node) + " and " +
                       DescribeNode(*texts[j]->node));
            }
        }
    }

    // Every named control the screen shows must be the topmost drawing at its centre.
    std::vector<engine::Node*> pending{&front};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (!node->isVisible()) {
            continue;
        }
        for (const auto& child : node->getChildren()) {
            pending.push_back(child.get());
        }
        auto* control = dynamic_cast<engine::ui::Widget*>(node);
        if (!control || !control->isTouchEnabled() || control->getName().empty()) {
            continue;
        }
        const engine::Size& s = control->getContentSize();
        const Vec2 centre = control->convertToWorldSpace({s.width / 2, s.height / 2});
        bool shows = false;  // the control draws there (else it is an unseen touch area)
        for (const DrawnNodes::Entry& entry : drawn.entries()) {
            if (isInside(entry.node, control) && drawn.coverageAt(entry, centre) >= kVisible) {
                shows = true;
                break;
            }
        }
        if (!shows) {
            continue;
        }
        if (!screen.containsPoint(centre)) {
            report("a control lies off the screen: " + DescribeNode(*control));
            continue;
        }
        const DrawnNodes::Entry* top = drawn.topmostAt(centre, kVisible);
        if (!top || isInside(top->node, control)) {
            continue;
        }
        // A caption laid on the control from beside it is part of its look.
        if (dynamic_cast<const engine::Label*>(top->node) &&
            overreach(top->bounds, worldBox(*control)) <= kSlack) {
            continue;
        }
        report("a control is covered: " + DescribeNode(*control) + " under " +
               DescribeNode(*top->node));
    }
    return faults;
}

ContactSheet::ContactSheet(int columns, float scale) : m_columns(columns), m_scale(scale) {}

void ContactSheet::Add(const std::string& name, const engine::Image& image) {
    // Kept small: each copy's pixel is the mean of step x step pixels of the screen.
    const int step = std::max(1, int(std::lround(1 / m_scale)));
    engine::Image small(image.width() / step, image.height() / step);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < step; ++dy) {
                for (int dx = 0; dx < step; ++dx) {
                    const engine::Color4B c = image.pixelAt(x * step + dx, y * step + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            const int n = step * step;
            small.setPixel(x, y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255});
        }
    }
    m_shots.push_back({name, std::move(small)});
}

bool ContactSheet::Save(const std::filesystem::path& path) const {
    if (m_shots.empty()) {
        return false;
    }
    constexpr int kCaption = 18;
    constexpr int kGap = 6;
    const int cellW = m_shots.front().image.width();
    const int cellH = m_shots.front().image.height();
    const int columns = std::min<int>(m_columns, int(m_shots.size()));
    const int rows = (int(m_shots.size()) + columns - 1) / columns;
    const int width = columns * (cellW + kGap) + kGap;
    const int height = rows * (cellH + kCaption + kGap) + kGap;

    auto root = engine::Node::create();
    for (std::size_t i = 0; i < m_shots.size(); ++i) {
        const int column = int(i) % columns;
        const int row = int(i) / columns;
        const float left = float(kGap + column * (cellW + kGap));
        const float top = float(height - kGap - row * (cellH + kCaption + kGap));
        auto picture = engine::Sprite::createWithTexture(
            std::make_shared<engine::Texture>(m_shots[i].image));
        picture->setAnchorPoint({0, 1});
        picture->setPosition(left, top);
        root->addChild(picture);
        auto caption = engine::Label::createWithTTF(m_shots[i].name, "fonts/DejaVuSans.ttf", 13);
        caption->setAnchorPoint({0, 1});
        caption->setPosition(left, top - float(cellH) - 2);
        root->addChild(caption);
    }
    return engine::renderNodeToImage(*root, width, height, {}, {40, 40, 40, 255})
        .savePng(path.string());
}

}  // namespace testsupport
