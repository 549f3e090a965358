// The one layout scale of the game and the fitting of a layout root to the screen, relative
// placement, anchor changes that keep a node in place, two node tests, and the lookup that turns
// a guide step's target into a screen position and size.
#pragma once

#include "app/utils/constants/UiEnums.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::ui {
class ImageView;
}  // namespace engine::ui

namespace td {

/// min(screen width / design width, screen height / design height).
float GetAutoScale(float designWidth = 1136, float designHeight = 640);
/// Where the design area, scaled by the layout scale, stands at the given edges (or in the
/// middle): x 0, screen width - scaled width or half of that; y screen height - scaled height,
/// 0 or half of that. With a root (anchored at its lower left corner), also multiplies its
/// scale by the layout scale and moves it there. Returns the place.
engine::Vec2 SetAutoScale(engine::Node* root, UIPosHorizontal h, UIPosVertical v,
                          float designWidth = 1136, float designHeight = 640);
/// Stretches the root to the screen on each axis and places it (by the 1136 x 640 layout size).
void StretchScale(engine::Node* root, UIPosHorizontal h, UIPosVertical v, float designWidth = 1136,
                  float designHeight = 640);
/// Places `child` at the fraction `relative` of the parent's content size and adds it.
void AddRelaPos(engine::Node* parent, const engine::Ptr<engine::Node>& child, int zOrder = 0,
                engine::Vec2 relative = {0.5f, 0.5f});
/// The position `node` must take to stay in place under `anchor`; (0, 0) for no node.
engine::Vec2 CalOffsetByAnchor(const engine::Node* node, engine::Vec2 anchor);
/// Sets the anchor and moves the node so that it stays where it is on screen.
void ChangeAnchor(engine::Node* node, engine::Vec2 anchor);
/// True when the node has a parent and neither it nor any ancestor is hidden.
bool IsVisible(const engine::Node* node);

/// A guide step's description of its target.
struct GuideTarget {
    std::optional<std::string> nodeName;  ///< a node of the dialog's layout
    /// Steps from that node down: an item position in a list or page view (from 1), else a
    /// name (text) or a direct child's tag (number).
    std::vector<std::variant<int, std::string>> childId;
    std::optional<engine::Vec2> offset;  ///< added to the node's position
    std::optional<engine::Size> size;    ///< the area's size
    std::optional<engine::Vec2> pos;     ///< a point of the battle map, without nodeName
};

struct GuideArea {
    std::optional<engine::Vec2> position;  ///< on the screen
    std::optional<engine::Size> size;
    bool found = false;
};

/// Where the guide's target is on the screen, and how large.
GuideArea GetGuideArea(const GuideTarget& target, engine::Node* root);
/// The node the target's nodeName and childId lead to, or null.
engine::Node* GetGuideTarget(const GuideTarget& target, engine::Node* root);

/// The tile-map node of the battle map being played (set by the battle's data manager); a guide
/// target without nodeName converts its map point through it.
std::function<engine::Node*()>& GuideTileMapLink();

/// The node of that name in the layout below `root` (root included), or null; a null root finds
/// nothing, so a dialog whose layout did not load still builds.
engine::Node* FindNode(engine::Node* root, const std::string& name);
/// Sets the text of the Text node of that name below `root`; nothing when there is none.
void SetText(engine::Node* root, const std::string& name, const std::string& text);
/// Shows `file` in the picture at the size the layout gave it (a picture without a size takes
/// the file's); nothing for a null picture.
void LoadKeepingSize(engine::ui::ImageView* view, const std::string& file);
/// True when a point in world coordinates lies in the node's content rectangle.
bool IsWorldPointInNode(const engine::Node& node, engine::Vec2 world);

}  // namespace td

/// True when `point`, in the node's own coordinates, lies in its content rectangle.
bool isTouchInNode(const engine::Node& node, engine::Vec2 point);
