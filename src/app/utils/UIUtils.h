// The small UI functions every dialog, widget and scene uses: label and rich-text builders,
// skinned buttons with the one common touch handler, red points, skeletal UI effects, showing a
// dialog, the toast stack and the common error report.
#pragma once

#include "app/utils/constants/UiEnums.h"
#include "app/utils/constants/UiResources.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"
#include "engine/text/Label.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SkeletonNode;
namespace ui {
class Button;
class RichText;
class Widget;
}  // namespace ui
}  // namespace engine

namespace td {

/// A label in DEFAULT_FONT. `dimensions`: the box in which the text wraps. `adjust`: 0.8 of the
/// size in a language other than Chinese.
engine::Ptr<engine::Label> CreateLabel(const std::string& text, engine::Color3B color = WHITE,
                                       float size = 20,
                                       std::optional<engine::Color4B> outlineColor = {},
                                       int outlineWidth = 1,
                                       std::optional<engine::Size> dimensions = {},
                                       bool adjust = false);

/// The record form of CreateLabel, with alignments and without size adjustment.
struct LabelParams {
    std::string str;
    engine::Color3B color = WHITE;
    float size = 20;
    std::optional<engine::Color4B> olColor;
    int olSize = 1;
    std::optional<engine::Size> dimen;
    engine::TextHAlignment align = engine::TextHAlignment::Left;
    engine::TextVAlignment valign = engine::TextVAlignment::Top;
};
engine::Ptr<engine::Label> CreateLabel2(const LabelParams& params);

/// A bitmap-font label at `scale` (0.8 of it with `adjust` outside Chinese); a TrueType label
/// in LabelFont while the font file is not shipped.
engine::Ptr<engine::Label> CreateBMF(const std::string& text, const std::string& fntFile,
                                     float scale = 1, bool adjust = false);

/// Gives a label the bitmap font `bmpFont` when given and shipped, else the label font at
/// `size` in `color` (the widgets that are labels themselves: counters, countdowns).
void SetLabelFont(engine::Label& label, const std::optional<std::string>& bmpFont,
                  engine::Color3B color = WHITE, float size = 20);

/// Shrinks `node` (a label, mostly) so that it is no wider than `width`, keeping its
/// proportions; a node that fits keeps its scale. A long name then stays inside its box.
void FitToWidth(engine::Node& node, float width);

/// One element of RichText: type 1 text, 2 image, 3 node, anything else a line break.
struct RichItem {
    int type = 1;
    std::string str;  ///< text
    engine::Color3B color = WHITE;
    float size = 20;                 ///< text; adjusted in place with bAjust
    bool bAjust = false;             ///< text
    std::string file;                ///< image
    float scale = 1;                 ///< image
    engine::Ptr<engine::Node> node;  ///< node
};
/// The elements in order; with `fixedSize` the node takes that size and the text wraps in it.
engine::Ptr<engine::ui::RichText> RichText(std::vector<RichItem>& elements,
                                           std::optional<engine::Size> fixedSize = {});

/// A button with the three images of the skin of `type` (GreenShort for any unknown value).
engine::Ptr<engine::ui::Button> CreateBtn(BtnType type);
/// Sets the text of the button's child "title", or makes that child: a centred label at
/// z-order 1 at `relative` of the button's size.
engine::Node* BtnSetTitle(engine::Node* button, const std::string& text, float size = 20,
                          engine::Color3B color = WHITE, engine::Vec2 relative = {0.5f, 0.5f});
/// The common touch handler. On a release on the button: removes its red point and stamps the
/// operation time; then, unless a press effect of this button still runs, UI input is off, or
/// another node alone may react, calls `action` (with the press effect when given) and plays
/// `sound` once.
/// Whether a button heeds the router's input limits (the UI lock and the guide's one-button
/// limit). The message boxes do not: they stand above the guide (a lost session's notice must be
/// answerable while a pointer holds every other button).
enum class InputLimits { Heeded, Ignored };
void BtnAddTouch(engine::ui::Widget* button, std::function<void(engine::ui::Widget*)> action,
                 std::optional<int> sound = 53, std::optional<ButtonEffectType> effect = {},
                 InputLimits limits = InputLimits::Heeded);
/// Disables the widget for `seconds` (a button that must not be tapped twice in a row).
void DisableFor(engine::ui::Widget* widget, float seconds);
/// Switches the look of a layout button whose name ends in its skin number ("Button_start_1").
/// Only the look changes; the button stays tappable.
void EnableButton(engine::ui::Button* button, bool enabled);
/// Shows or removes the child "RedPoint"; does nothing while the forced tutorial runs.
void ShowRP(engine::Node* node, bool show, engine::Vec2 relative = {0.95f, 0.95f},
            engine::Ptr<engine::Node> redPoint = nullptr);

struct UIEffectOptions {
    std::optional<engine::Vec2> pos;  ///< default the centre of the parent's content size
    int zorder = 1;
    float rotation = 0;
    float scale = 1;
    std::string ani = "animation";
    bool loop = false;         ///< plays `ani` looped for good
    bool random = false;       ///< plays "animation" once every 3 to 6 s
    std::function<void()> cb;  ///< play-once mode: after the effect has removed itself
};
/// A skeletal effect on `parent`, looped, at random intervals, or once (then removed). A
/// skeleton that cannot be loaded gives an empty node that ends at once in play-once mode.
engine::Ptr<engine::Node> CreateUIEffect(engine::Node* parent, const std::string& file,
                                         const UIEffectOptions& options = {});
/// The skeletal node of `file`, or null when it cannot be loaded.
engine::Ptr<engine::SkeletonNode> CreateSpine(const std::string& file);

/// Adds the dialog to the running scene at ZORDER Min, anchored at its centre without moving,
/// with its entry animation when asked.
void popView(const engine::Ptr<engine::Node>& dialog, bool animate);

/// The toast: a message rising over a green box (red with `warning`) at 70 % of the screen
/// height, pushing earlier toasts up; it lives 1.9 s. Nothing while toasts are off.
void alert(const std::string& message, bool warning = false);
/// A developer message: to the platform log, and as a toast in a debug build.
void alertDebug(const std::string& message);
/// What the player sees for an error code or a server error id.
void alertErrorMsg(int code);
/// A two-button question: the first opens `module`, the second only closes it.
void ShowAskToupDlg(UIModule module, const std::string& question);

/// The font file labels use: DEFAULT_FONT, or the shipped stand-in while it is not there.
const std::string& LabelFont();

}  // namespace td
