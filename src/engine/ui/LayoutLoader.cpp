/*
 * Builds a widget tree from a JSON layout file. LayoutLoader reads and parses the text, then
 * Builder walks it recursively: it creates a widget by type name, applies its properties in three
 * passes and attaches its children. NodeReader checks each property, logs what is wrong and
 * remembers the keys asked for, so that leftovers can be reported as unknown. A node with a bad
 * property is dropped together with its subtree, while its siblings still load; a bad root makes
 * the whole load return null.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/core/Director.h"
#include "engine/net/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace engine::ui {

namespace {

using nlohmann::json;

// Values above these limits are refused with an error, not clamped.
constexpr float kMaxFontSize = 512.f;
constexpr int kMaxOutline = 16;

/// Reads the properties of one node object, remembering which keys were used and whether any
/// had the wrong type. Every problem is logged with the file and the node path.
class NodeReader {
public:
    // Keeps references to the JSON object and the file name, so both must outlive the reader; the
    // path and type are its own copies.
    NodeReader(const json& object, const std::string& file, std::string path, std::string type)
        : m_obj(object), m_file(file), m_path(std::move(path)), m_type(std::move(type)) {}

    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }
    const std::string& file() const { return m_file; }

    /// Logs one error about this node and marks it bad.
    void fail(const std::string& message) {
        // Logging doesn't stop the reading: later properties are still checked, so one load can
        // report several mistakes in a node. Once cleared, m_ok is never set again.
        log::error("layout {}: node '{}' ({}): {}", m_file, m_path, m_type, message);
        m_ok = false;
    }

    // The base of all the readers. A key counts as used even if it is absent or later proves bad,
    // which keeps warnUnused from reporting it as unknown. The pointer refers into the parsed
    // document.
    const json* raw(const std::string& key) {
        m_used.insert(key);
        auto it = m_obj.find(key);
        return it == m_obj.end() ? nullptr : &*it;
    }

    // As in the other typed readers, an empty result means either that the key is absent, which is
    // fine, or that its type is wrong, which has been logged and has marked the node bad. Callers
    // can thus simply skip an empty result.
    std::optional<std::string> text(const std::string& key) {
        const json* v = raw(key);
        if (!v) {
            return std::nullopt;
        }
        if (!v->is_string()) {
            return bad(key, "a string");
        }
        return v->get<std::string>();
    }
    std::optional<bool> flag(const std::string& key) {
        const json* v = raw(key);
        if (!v) {
            return std::nullopt;
        }
        if (!v->is_boolean()) {
            return bad(key, "true or false");
        }
        return v->get<bool>();
    }
    std::optional<float> number(const std::string& key, float min = -1e6f, float max = 1e6f) {
        const json* v = raw(key);
        if (!v) {
            return std::nullopt;
        }
        // The range is tested on the double, before narrowing to float.
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            return bad(key, fmt::format("a number from {} to {}", min, max));
        }
        return v->get<float>();
    }
    std::optional<int> integer(const std::string& key, int min, int max) {
        const json* v = raw(key);
        if (!v) {
            return std::nullopt;
        }
        // A number written as 3.0 is refused, since JSON parsing stores it as floating point.
        // Comparing as 64-bit means that 5000000000 is rejected instead of being cut down to some
        // int within the range.
        if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max) {
            return bad(key, fmt::format("a whole number from {} to {}", min, max));
        }
        return static_cast<int>(v->get<int64_t>());
    }
    /// [a, b] of numbers.
    std::optional<Vec2> pair(const std::string& key) {
        auto v = numbers(key, 2, "[x, y]");
        return v ? std::optional<Vec2>(Vec2{(*v)[0], (*v)[1]}) : std::nullopt;
    }
    std::optional<Size> size(const std::string& key) {
        auto v = numbers(key, 2, "[width, height] of numbers from 0");
        // Runs only when the array itself was good; numbers has already logged any other mistake,
        // so nothing is reported twice.
        if (v && ((*v)[0] < 0.f || (*v)[1] < 0.f)) {
            return bad(key, "[width, height] of numbers from 0");
        }
        return v ? std::optional<Size>(Size{(*v)[0], (*v)[1]}) : std::nullopt;
    }
    /// [x, y, width, height] (cap insets, in the picture's pixels from its top-left).
    std::optional<Rect> rect(const std::string& key) {
        // Only the count and magnitude are checked, so negative entries pass; the "margin"
        // property uses this reader as well.
        auto v = numbers(key, 4, "[x, y, width, height]");
        return v ? std::optional<Rect>(Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]}) : std::nullopt;
    }
    /// "#RRGGBB" or [r, g, b] with 0..255.
    std::optional<Color3B> color(const std::string& key) {
        const json* v = raw(key);
        if (!v) {
            return std::nullopt;
        }
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            if (s.size() == 7 && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                // The checks above leave exactly six hex digits, so stoul can't throw. For
                // "#FF8000" the shifts and byte casts give 255, 128 and 0.
                unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
                return Color3B{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb)};
            }
        } else if (v->is_array() && v->size() == 3) {
            Color3B c;
            uint8_t* out[3] = {&c.r, &c.g, &c.b};
            bool good = true;
            for (std::size_t i = 0; i < 3; ++i) {
                const json& e = (*v)[i];
                // Once good is false it stays false, and the short-circuit keeps a non-integer
                // entry from being converted.
                good = good && e.is_number_integer() && e.get<int64_t>() >= 0 &&
                       e.get<int64_t>() <= 255;
                if (good) {
                    *out[i] = static_cast<uint8_t>(e.get<int64_t>());
                }
            }
            if (good) {
                return c;
            }
        }
        return bad(key, "\"#RRGGBB\" or [r, g, b] of 0..255");
    }
    /// One of `choices` (case as written).
    std::optional<std::string> choice(const std::string& key,
                                      std::initializer_list<const char*> choices) {
        // The comparison is case-sensitive, so "Left" is refused where "left" is listed. Callers
        // rely on getting only a listed word and let their last branch stand for the remaining
        // one.
        auto v = text(key);
        if (!v) {
            return std::nullopt;
        }
        for (const char* c : choices) {
            if (*v == c) {
                return v;
            }
        }
        std::string list;
        for (const char* c : choices) {
            // Builds the list for the message, for example "left", "right" with the quotes
            // included.
            list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
        }
        return bad(key, "one of " + list);
    }

    /// Warns about keys no reader asked for (typing mistakes in a layout).
    void warnUnused() const {
        // Gives a true answer only after all the readers for this node have run, since any key not
        // yet asked for looks unknown. It only warns; the node stays good.
        for (const auto& [key, value] : m_obj.items()) {
            if (!m_used.count(key)) {
                log::warn("layout {}: node '{}' ({}): unknown property '{}' ignored", m_file,
                          m_path, m_type, key);
            }
        }
    }

private:
    // The nullopt_t result converts to any std::optional, so readers of every type can log and
    // leave in one return.
    std::nullopt_t bad(const std::string& key, const std::string& expected) {
        fail(fmt::format("property '{}' must be {}", key, expected));
        return std::nullopt;
    }
    std::optional<std::vector<float>> numbers(const std::string& key, std::size_t count,
                                              const char* expected) {
        const json* v = raw(key);
        if (!v) {
            return std::nullopt;
        }
        if (!v->is_array() || v->size() != count) {
            return bad(key, expected);
        }
        std::vector<float> out;
        for (const json& e : *v) {
            // One bad entry rejects the whole array, so callers never see a partly filled one.
            if (!e.is_number() || std::fabs(e.get<double>()) > 1e6) {
                return bad(key, expected);
            }
            out.push_back(e.get<float>());
        }
        return out;
    }

    const json& m_obj;
    const std::string& m_file;
    std::string m_path;
    std::string m_type;
    std::set<std::string> m_used;
    bool m_ok = true;
};

class Builder {
public:
    // The readers made during the build refer to this copy of the file name, so the builder must
    // live until the build ends.
    explicit Builder(std::string file) : m_file(std::move(file)) {}

    /// The widget for one node object, or nullptr (logged) when the node is bad.
    Ptr<Widget> build(const json& node, const std::string& parentPath, std::size_t index,
                      int depth);

private:
    Ptr<Widget> create(const std::string& type);
    void readKind(NodeReader& r, Widget& w, const std::string& type);
    void readCommon(NodeReader& r, Widget& w);
    void readLate(NodeReader& r, Widget& w, const std::string& type);
    void readRichElements(NodeReader& r, RichText& rich, int depth);
    void readText(NodeReader& r, Text& t);
    void addChildren(NodeReader& r, Widget& parent, const std::string& type, int depth);

    std::string m_file;
};

// Looks the type up in a table built on first use and returns a new widget without properties, or
// null for an unknown name. "Node" and "Widget" make the same class, as do "Layout" and "Panel". A
// new type needs an entry here, plus a branch in readKind or readLate if it has properties of its
// own.
Ptr<Widget> Builder::create(const std::string& type) {
    static const std::map<std::string, std::function<Ptr<Widget>()>> kinds = {
        {"Node", [] { return Widget::create(); }},
        {"Widget", [] { return Widget::create(); }},
        {"Layout", [] { return Layout::create(); }},
        {"Panel", [] { return Layout::create(); }},
        {"ImageView", [] { return ImageView::create(); }},
        {"Button", [] { return make<Button>(); }},
        {"CheckBox", [] { return make<CheckBox>(); }},
        {"Text", [] { return make<Text>(); }},
        {"TextBMFont", [] { return make<TextBMFont>(); }},
        {"TextField", [] { return make<TextField>(); }},
        {"LoadingBar", [] { return make<LoadingBar>(); }},
        {"Slider", [] { return make<Slider>(); }},
        {"ScrollView", [] { return ScrollView::create(); }},
        {"ListView", [] { return ListView::create(); }},
        {"PageView", [] { return PageView::create(); }},
        {"RichText", [] { return RichText::create(); }},
    };
    auto it = kinds.find(type);
    return it == kinds.end() ? nullptr : it->second();
}

// Checks the node's shape, nesting and type before creating anything, then reads the properties
// and finally the children. Null means that the problem has been logged and the caller should
// leave this node out.
Ptr<Widget> Builder::build(const json& node, const std::string& parentPath, std::size_t index,
                           int depth) {
    // The path names the node in log lines: names where given, else the child's number.
    std::string label = "#" + std::to_string(index);
    // Finds a label before the node is validated, so even a broken node can be named in the log.
    // The third child of "dialog", if unnamed, becomes "dialog/#2".
    if (node.is_object()) {
        auto name = node.find("name");
        if (name != node.end() && name->is_string() && !name->get<std::string>().empty()) {
            label = name->get<std::string>();
        }
    }
    std::string path = parentPath.empty() ? label : parentPath + "/" + label;
    if (!node.is_object()) {
        log::error("layout {}: node '{}': a node must be an object {{...}}", m_file, path);
        return nullptr;
    }
    // The root has depth 0. The limit stops the recursion before a widget is created for the node
    // that is too deep.
    if (depth > LayoutLoader::kMaxDepth) {
        log::error("layout {}: node '{}': nested deeper than {} levels", m_file, path,
                   LayoutLoader::kMaxDepth);
        return nullptr;
    }
    auto typeIt = node.find("type");
    if (typeIt == node.end() || !typeIt->is_string()) {
        log::error("layout {}: node '{}': property 'type' (a string) is missing", m_file, path);
        return nullptr;
    }
    const std::string type = typeIt->get<std::string>();
    Ptr<Widget> widget = create(type);
    if (!widget) {
        log::error("layout {}: node '{}': unknown node type '{}'", m_file, path, type);
        return nullptr;
    }
    NodeReader r(node, m_file, path, type);
    // The type was read straight from the JSON above; asking for it here marks it as used, or
    // warnUnused would report it on every node.
    r.raw("type");
    // The order matters: readKind loads pictures that may set the size, readCommon can override
    // that size, and readLate comes after both.
    readKind(r, *widget, type);
    readCommon(r, *widget);
    readLate(r, *widget, type);
    // Checked only after all three passes, so every property they read has been reported.
    // Returning here also skips the children of a bad node.
    if (!r.ok()) {
        return nullptr;
    }
    addChildren(r, *widget, type, depth);
    // Must follow addChildren, which is what marks "children" as used.
    r.warnUnused();
    return widget;
}

// Applies the keys of a Text node; an absent key leaves the widget's own default in place.
void Builder::readText(NodeReader& r, Text& t) {
    if (auto v = r.text("font")) {
        t.setFontName(*v);
    }
    if (auto v = r.number("fontSize", 1.f, kMaxFontSize)) {
        t.setFontSize(*v);
    }
    if (auto v = r.color("textColor")) {
        t.setTextColor(Color4B(*v, 255));
    }
    // Both keys are read before either is used, so a bad colour is reported even without a width.
    // The outline appears only for a width above 0, in black if no colour is given.
    auto outlineColor = r.color("outlineColor");
    auto outlineWidth = r.integer("outlineWidth", 0, kMaxOutline);
    if (outlineWidth && *outlineWidth > 0) {
        t.enableOutline(Color4B(outlineColor.value_or(Color3B::BLACK), 255), *outlineWidth);
    }
    if (auto v = r.size("areaSize")) {
        t.setTextAreaSize(*v);
    }
    if (auto v = r.choice("hAlign", {"left", "center", "right"})) {
        t.setTextHorizontalAlignment(*v == "left"     ? TextHAlignment::Left
                                     : *v == "center" ? TextHAlignment::Center
                                                      : TextHAlignment::Right);
    }
    if (auto v = r.choice("vAlign", {"top", "center", "bottom"})) {
        t.setTextVerticalAlignment(*v == "top"      ? TextVAlignment::Top
                                   : *v == "center" ? TextVAlignment::Center
                                                    : TextVAlignment::Bottom);
    }
    if (auto v = r.text("text")) {
        t.setString(*v);
    }
}

// Pictures and texts first: they give a widget its natural size, which "size" may then change.
void Builder::readKind(NodeReader& r, Widget& w, const std::string& type) {
    // Missing insets become an empty rectangle.
    auto capInsets = [&r] { return r.rect("capInsets").value_or(Rect()); };
    // Tested by class and not by type name, so any widget derived from Layout also accepts
    // "clipping".
    if (auto* layout = dynamic_cast<Layout*>(&w)) {
        if (auto v = r.flag("clipping")) {
            layout->setClippingEnabled(*v);
        }
    }
    if (type == "ImageView") {
        auto& v = static_cast<ImageView&>(w);
        // Mode and insets go in before the picture: with no file set, switching the mode builds
        // nothing, and loadTexture then builds the child once with the final settings.
        if (auto s9 = r.flag("scale9")) {
            v.setScale9Enabled(*s9);
        }
        v.setCapInsets(capInsets());
        if (auto file = r.text("image")) {
            v.loadTexture(*file);
        }
    } else if (type == "Button") {
        auto& b = static_cast<Button&>(w);
        if (auto s9 = r.flag("scale9")) {
            b.setScale9Enabled(*s9);
        }
        b.setCapInsets(capInsets());
        auto normal = r.text("normal");
        auto pressed = r.text("pressed");
        auto disabled = r.text("disabled");
        // The three files are passed in one call, so the faces are built once. An empty name means
        // no picture for that state.
        b.loadTextures(normal.value_or(""), pressed.value_or(""), disabled.value_or(""));
        if (auto v = r.flag("pressedZoom")) {
            b.setPressedActionEnabled(*v);
        }
        if (auto v = r.number("zoomScale", -0.9f, 1.f)) {
            b.setZoomScale(*v);
        }
        // Font, size and colour are read even without a title, so they are checked and count as
        // known. They are applied only when "title" is present, because each of those setters
        // would otherwise create the title child.
        auto font = r.text("titleFont");
        auto fontSize = r.number("titleFontSize", 1.f, kMaxFontSize);
        auto color = r.color("titleColor");
        if (auto title = r.text("title")) {
            if (font) {
                b.setTitleFontName(*font);
            }
            if (fontSize) {
                b.setTitleFontSize(*fontSize);
            }
            if (color) {
                b.setTitleColor(*color);
            }
            b.setTitleText(*title);
        }
    } else if (type == "CheckBox") {
        auto& c = static_cast<CheckBox&>(w);
        auto box = r.text("box");
        auto cross = r.text("cross");
        // Called even when both names are missing, since this is what creates the box and cross
        // sprites.
        c.loadTextures(box.value_or(""), cross.value_or(""));
        if (auto v = r.flag("selected")) {
            c.setSelected(*v);
        }
    } else if (type == "Text") {
        readText(r, static_cast<Text&>(w));
    } else if (type == "TextBMFont") {
        auto& t = static_cast<TextBMFont&>(w);
        auto text = r.text("text");
        if (text) {
            t.setString(*text);
        }
        if (auto fnt = r.text("fnt")) {
            t.setFntFile(*fnt);
        }
    } else if (type == "TextField") {
        auto& f = static_cast<TextField&>(w);
        if (auto v = r.text("font")) {
            f.setFontName(*v);
        }
        if (auto v = r.number("fontSize", 1.f, kMaxFontSize)) {
            f.setFontSize(*v);
        }
        if (auto v = r.color("textColor")) {
            f.setTextColor(Color4B(*v, 255));
        }
        if (auto v = r.color("placeholderColor")) {
            f.setPlaceHolderColor(Color4B(*v, 255));
        }
        if (auto v = r.text("placeholder")) {
            f.setPlaceHolder(*v);
        }
        if (auto v = r.integer("maxLength", 0, 100000)) {
            f.setMaxLength(*v);
        }
        if (auto v = r.flag("password")) {
            f.setPasswordEnabled(*v);
        }
        if (auto v = r.text("passwordChar")) {
            f.setPasswordStyleText(*v);
        }
        // The text is set last, when the length limit and password mode are already in place.
        if (auto v = r.text("text")) {
            f.setString(*v);
        }
    } else if (type == "LoadingBar") {
        auto& bar = static_cast<LoadingBar&>(w);
        if (auto v = r.text("image")) {
            bar.loadTexture(*v);
        }
        if (auto v = r.choice("direction", {"left", "right"})) {
            bar.setDirection(*v == "left" ? LoadingBar::Direction::Left
                                          : LoadingBar::Direction::Right);
        }
        if (auto v = r.number("percent", 0.f, 100.f)) {
            bar.setPercent(*v);
        }
    } else if (type == "Slider") {
        auto& s = static_cast<Slider&>(w);
        auto bar = r.text("bar");
        auto progress = r.text("progress");
        auto thumb = r.text("thumb");
        // All three names go in together; absent ones are passed as empty strings.
        s.loadTextures(bar.value_or(""), progress.value_or(""), thumb.value_or(""));
        if (auto v = r.number("percent", 0.f, 100.f)) {
            s.setPercent(*v);
        }
    }
}

// Applies the properties shared by every widget type. A key that is absent changes nothing, so the
// results of readKind stand unless the file overrides them.
void Builder::readCommon(NodeReader& r, Widget& w) {
    if (auto v = r.text("name")) {
        w.setName(*v);
    }
    if (auto v = r.integer("tag", -1, 1 << 30)) {
        w.setTag(*v);
    }
    if (auto v = r.pair("anchor")) {
        w.setAnchorPoint(*v);
    }
    // Replaces the size taken from a picture: a plain ImageView stretches to it, while a plain
    // Button only centres its faces in it.
    if (auto v = r.size("size")) {
        w.setContentSize(*v);
    }
    if (auto v = r.pair("position")) {
        w.setPosition(*v);
    }
    // Accepts one number for both axes or a pair, so 2 and [2, 2] scale alike. Anything else,
    // including a single number beyond 1000, falls through to pair, which logs the error.
    if (const json* s = r.raw("scale")) {
        if (s->is_number() && std::fabs(s->get<double>()) <= 1e3) {
            w.setScale(s->get<float>());
        } else if (auto v = r.pair("scale")) {
            w.setScale(v->x, v->y);
        }
    }
    if (auto v = r.number("rotation")) {
        w.setRotation(*v);
    }
    if (auto v = r.flag("visible")) {
        w.setVisible(*v);
    }
    if (auto v = r.integer("opacity", 0, 255)) {
        w.setOpacity(static_cast<uint8_t>(*v));
    }
    if (auto v = r.color("color")) {
        w.setColor(*v);
    }
    if (auto v = r.integer("zOrder", -100000, 100000)) {
        w.setLocalZOrder(*v);
    }
    if (auto v = r.flag("touchEnabled")) {
        w.setTouchEnabled(*v);
    }
    if (auto v = r.flag("swallowTouches")) {
        w.setSwallowTouches(*v);
    }
    if (auto v = r.flag("enabled")) {
        w.setEnabled(*v);
    }
    if (auto v = r.flag("bright")) {
        w.setBright(*v);
    }
    // Keep this block last in the method: its early returns would skip any property read after it.
    if (const json* rule = r.raw("layout")) {
        if (!rule->is_object()) {
            r.fail("property 'layout' must be an object {...}");
            return;
        }
        // The nested object gets its own reader, so its unknown keys and errors are reported under
        // a path ending in " layout".
        NodeReader lr(*rule, r.file(), r.path() + " layout", "layout");
        LayoutRule out;
        if (auto v = lr.choice("alignX", {"none", "left", "center", "right"})) {
            out.alignX = *v == "left"     ? LayoutRule::AlignX::Left
                         : *v == "center" ? LayoutRule::AlignX::Center
                         : *v == "right"  ? LayoutRule::AlignX::Right
                                          : LayoutRule::AlignX::None;
        }
        if (auto v = lr.choice("alignY", {"none", "top", "center", "bottom"})) {
            out.alignY = *v == "top"      ? LayoutRule::AlignY::Top
                         : *v == "center" ? LayoutRule::AlignY::Center
                         : *v == "bottom" ? LayoutRule::AlignY::Bottom
                                          : LayoutRule::AlignY::None;
        }
        if (auto v = lr.rect("margin")) {
            // The four numbers are left, top, right and bottom, not a rectangle: [10, 20, 30, 40]
            // gives a right margin of 30 and a bottom margin of 40.
            out.marginLeft = v->origin.x;
            out.marginTop = v->origin.y;
            out.marginRight = v->size.width;
            out.marginBottom = v->size.height;
        }
        if (auto v = lr.pair("percentSize")) {
            out.percentWidth = v->x;
            out.percentHeight = v->y;
        }
        // The inner reader's result doesn't reach the outer one by itself, so it is passed on
        // here. The rule is applied whole or not at all.
        if (!lr.ok()) {
            r.fail("property 'layout' is bad (see above)");
            return;
        }
        lr.warnUnused();
        w.setLayoutRule(out);
    }
}

// Properties that depend on the size set by readCommon.
void Builder::readLate(NodeReader& r, Widget& w, const std::string& type) {
    if (auto* layout = dynamic_cast<Layout*>(&w)) {
        // The opacity is checked even without a colour, but takes effect only together with one;
        // if it is absent, the colour is fully opaque.
        auto color = r.color("backgroundColor");
        auto opacity = r.integer("backgroundOpacity", 0, 255);
        if (color) {
            layout->setBackgroundColor(*color, static_cast<uint8_t>(opacity.value_or(255)));
        }
        if (auto image = r.text("backgroundImage")) {
            // The insets are looked up only beside an image; on their own they are reported as an
            // unknown property.
            layout->setBackgroundImage(*image, r.rect("backgroundCapInsets").value_or(Rect()));
        }
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(&w)) {
        if (auto v = r.flag("bounce")) {
            scroll->setBounceEnabled(*v);
        }
        if (auto v = r.flag("inertia")) {
            scroll->setInertiaScrollEnabled(*v);
        }
        // Only a plain ScrollView takes these two keys. ListView reads "direction" itself below,
        // without "both", and on a PageView the key is reported as unknown.
        if (type == "ScrollView") {
            if (auto v = r.choice("direction", {"vertical", "horizontal", "both"})) {
                scroll->setDirection(*v == "vertical"     ? ScrollView::Direction::Vertical
                                     : *v == "horizontal" ? ScrollView::Direction::Horizontal
                                                          : ScrollView::Direction::Both);
            }
            if (auto v = r.size("innerSize")) {
                scroll->setInnerContainerSize(*v);
            }
        }
    }
    if (type == "ListView") {
        auto& list = static_cast<ListView&>(w);
        if (auto v = r.choice("direction", {"vertical", "horizontal"})) {
            list.setDirection(*v == "vertical" ? ScrollView::Direction::Vertical
                                               : ScrollView::Direction::Horizontal);
        }
        if (auto v = r.number("itemsMargin", 0.f, 1e4f)) {
            list.setItemsMargin(*v);
        }
        if (auto v = r.choice("gravity", {"left", "right", "center", "top", "bottom"})) {
            // "center" means the axis across the scrolling, so the direction has to be set before
            // this point. A vertical list centres its items horizontally, a horizontal one
            // vertically.
            bool vertical = list.getDirection() == ScrollView::Direction::Vertical;
            list.setGravity(*v == "left"     ? ListView::Gravity::Left
                            : *v == "right"  ? ListView::Gravity::Right
                            : *v == "top"    ? ListView::Gravity::Top
                            : *v == "bottom" ? ListView::Gravity::Bottom
                            : vertical       ? ListView::Gravity::CenterHorizontal
                                             : ListView::Gravity::CenterVertical);
        }
        if (auto v = r.text("itemTemplate")) {
            // The closure holds its own copy of the name, because v ends with this block. Each
            // call loads the template file again and gives a separate widget, or null if loading
            // fails.
            std::string name = *v;
            list.setItemModel([name] { return LayoutLoader::load(name); });
        }
    } else if (type == "PageView") {
        if (auto v = r.number("turnThreshold", 0.f, 1e4f)) {
            static_cast<PageView&>(w).setTurnThreshold(*v);
        }
    } else if (type == "RichText") {
        auto& rich = static_cast<RichText&>(w);
        if (auto v = r.number("wrapWidth", 0.f, 1e4f)) {
            rich.setWrapWidth(*v);
        }
        if (auto v = r.number("lineSpacing", 0.f, 1e3f)) {
            rich.setLineSpacing(*v);
        }
        readRichElements(r, rich, 0);
    }
}

// Appends the elements in file order. The kind is chosen by the first key found among text, image,
// node and newline; with both "text" and "image", the text wins and "image" is warned about as
// unknown. The first bad element marks the whole RichText node bad and ends the loop.
void Builder::readRichElements(NodeReader& r, RichText& rich, int depth) {
    const json* elements = r.raw("elements");
    if (!elements) {
        return;
    }
    if (!elements->is_array()) {
        r.fail("property 'elements' must be a list [...]");
        return;
    }
    std::size_t i = 0;
    for (const json& e : *elements) {
        // The reader stores a reference, so a non-object element needs a lasting empty object to
        // point to; this one also lets the error be logged in the usual form.
        static const json kEmpty = json::object();
        NodeReader er(e.is_object() ? e : kEmpty, r.file(),
                      r.path() + " element " + std::to_string(i), "rich element");
        if (!e.is_object()) {
            er.fail("an element must be an object {...}");
        } else if (auto text = er.text("text")) {
            RichElement el = RichElement::makeText(*text);
            // Defaults for a text run are white, size 20, full opacity and the font that makeText
            // chose.
            el.color = er.color("color").value_or(Color3B::WHITE);
            el.fontSize = er.number("fontSize", 1.f, kMaxFontSize).value_or(20.f);
            el.font = er.text("font").value_or(el.font);
            el.opacity = static_cast<uint8_t>(er.integer("opacity", 0, 255).value_or(255));
            if (er.ok()) {
                rich.pushBackElement(std::move(el));
            }
        } else if (auto image = er.text("image")) {
            float scale = er.number("scale", -100.f, 100.f).value_or(1.f);
            if (er.ok()) {
                rich.pushBackElement(RichElement::makeImage(*image, scale));
            }
        } else if (const json* node = er.raw("node")) {
            // A nested widget that fails to build is left out after its own log line; the element
            // isn't marked bad, so the rest of the text stays.
            if (auto built = build(*node, r.path(), i, depth + 1)) {
                rich.pushBackElement(RichElement::makeNode(built));
            }
        } else if (auto newline = er.flag("newline")) {
            // "newline": false is valid and adds nothing.
            if (*newline) {
                rich.pushBackElement(RichElement::makeNewLine());
            }
        } else if (er.ok()) {
            er.fail("an element needs \"text\", \"image\", \"node\" or \"newline\"");
        }
        if (!er.ok()) {
            r.fail("property 'elements' is bad (see above)");
            return;
        }
        er.warnUnused();
        ++i;
    }
}

// Builds each child and attaches it in the way its container expects. Mistakes here never mark the
// parent bad: a wrong "children" value is logged and ignored, and a failed child is skipped.
void Builder::addChildren(NodeReader& r, Widget& parent, const std::string& type, int depth) {
    const json* children = r.raw("children");
    if (!children) {
        return;
    }
    if (!children->is_array()) {
        log::error(
            "layout {}: node '{}' ({}): property 'children' must be a list [...]; "
            "children left out",
            m_file, r.path(), type);
        return;
    }
    std::size_t index = 0;
    for (const json& c : *children) {
        // The index also advances for children that fail, so the number in a log path matches the
        // position in the file.
        Ptr<Widget> child = build(c, r.path(), index++, depth + 1);
        if (!child) {
            continue;
        }
        // Lists and pages are matched by type name before the general ScrollView test, so their
        // children go in as items or pages and not straight into the inner container.
        if (type == "ListView") {
            static_cast<ListView&>(parent).pushBackCustomItem(child);
        } else if (type == "PageView") {
            // The cast yields null for any other widget, which is then dropped while the remaining
            // pages are still added.
            auto page = std::dynamic_pointer_cast<Layout>(child);
            if (!page) {
                log::error(
                    "layout {}: node '{}/{}': a page of a PageView must be a Layout; "
                    "left out",
                    m_file, r.path(), child->getName());
                continue;
            }
            static_cast<PageView&>(parent).addPage(page);
        } else if (auto* scroll = dynamic_cast<ScrollView*>(&parent)) {
            // Children go into the inner container and not the view itself, so they belong to the
            // content that scrolls.
            scroll->getInnerContainer()->addChild(child);
        } else {
            parent.addChild(child);
        }
    }
}

}  // namespace

// The name is given without folder or extension: "shop" reads "layouts/shop.json". Null is
// returned, after a log line, if the file can't be read or its content fails.
Ptr<Widget> LayoutLoader::load(const std::string& name) {
    std::string file = "layouts/" + name + ".json";
    auto data = FileUtils::getInstance().getDataFromFile(file);
    if (!data) {
        log::error("layout {}: cannot read the file", file);
        return nullptr;
    }
    return loadFromText(std::string(data->begin(), data->end()), file);
}

// The same path for text already in memory; fileName serves only to label log lines.
Ptr<Widget> LayoutLoader::loadFromText(const std::string& text, const std::string& fileName) {
    auto doc = parseJson(text);
    if (!doc) {
        log::error("layout {}: not valid JSON", fileName);
        return nullptr;
    }
    Builder builder(fileName);
    // The empty parent path makes the root's label the start of every path, either its name or
    // "#0".
    Ptr<Widget> root = builder.build(*doc, "", 0, 0);
    if (!root) {
        log::error("layout {}: the root node is bad; nothing loaded", fileName);
    }
    return root;
}

// The size is set before the layout pass, so that the pass works from the new screen-sized root.
void LayoutLoader::fitToScreen(Widget& root) {
    root.setContentSize(Director::getInstance()->getVisibleSize());
    Widget::doLayoutPass(root);
}

}  // namespace engine::ui
