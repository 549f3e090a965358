// The look of a screen, checked as a player would see it: what a screen in front (a dialog, a
// HUD, the home screen) shows over the running scene, and a contact sheet of many screens.
//
// A screen is at fault when
//   - a text runs outside its box (its wrapping area, or the button, picture or panel its
//     anchor lies on) or off the screen;
//   - two texts overlap (unless something opaque is drawn between them), or two words of two
//     texts on one line run together without a space;
//   - a named control or a text is not the topmost drawing where it shows: something covers it;
//   - a text shows a raw text code (a code of the text table's shape, or a family's joined
//     code), markup (rich-text or colour tags), an unfilled placeholder (%d, %s) or a character
//     the game's language does not use (Chinese characters in English);
//   - a picture is a missing picture's stand-in;
//   - a panel (a nine-slice picture) lets another screen show through it, or a window's text
//     stands on no panel of its own (straight on the dimmed screen below it).
// Each fault is one line that names the screen's node path of what is at fault.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace testsupport {

/// What a check may let pass, for the rare screen that means it.
struct ScreenCheckAllowance {
    /// A fault line that contains one of these texts is not reported.
    std::vector<std::string> faults;
};

/// The faults of what `front` shows over the running scene (its texts, controls and pictures;
/// whatever the scene draws over them counts as covering). Call after a frame.
std::vector<std::string> FindScreenFaults(engine::Node& front,
                                          const ScreenCheckAllowance& allowance = {});

/// The node's name path from the running scene down ("Layer/Panel_bg/Button_ok"), unnamed
/// nodes by their kind, and a text by its string in quotes.
std::string DescribeNode(const engine::Node& node);

/// The subtree below `root`, one node a line (kind, name, text, world box, hidden), indented by
/// depth: for finding out what a fault names.
std::string DescribeTree(const engine::Node& root);

/// Whether a text breaks a rule of what texts may show (raw code, markup, placeholder, a
/// character of another language); the reason, or "" when it is fine.
std::string TextContentFault(const std::string& text);

/// Many screens on one picture, a row of small copies with their names beneath.
class ContactSheet {
public:
    explicit ContactSheet(int columns = 6, float scale = 0.25f);
    /// Keeps a small copy of `image` (a screen) under `name`.
    void Add(const std::string& name, const engine::Image& image);
    std::size_t size() const { return m_shots.size(); }
    /// Writes the sheet as PNG; false when it cannot.
    bool Save(const std::filesystem::path& path) const;

private:
    struct Shot {
        std::string name;
        engine::Image image;
    };
    int m_columns;
    float m_scale;
    std::vector<Shot> m_shots;
};

}  // namespace testsupport
