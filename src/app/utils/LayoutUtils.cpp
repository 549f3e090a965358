/*
 * Fits layouts to the visible screen, converts between anchors and positions, and finds nodes by
 * name or by a path of steps. Scaling and placing work together: the scaled design size decides
 * how much of the screen is left over, and placeX and placeY share that out. For the guide,
 * GetGuideTarget walks from a named node down its steps, and GetGuideArea turns the result, or a
 * bare map point, into a world position and size. Most helpers accept null nodes and then do
 * nothing or return an empty result.
 */
#include "app/utils/LayoutUtils.h"

#include "app/widgets/PagedGridView.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace td {

namespace {
engine::Size screenSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// `used` is the width after scaling, and the result is the left edge of the layout. On a screen
// 1200 wide with 900 used, Left gives 0, Right 300 and the centre 150.
float placeX(UIPosHorizontal h, float screen, float used) {
    switch (h) {
        case UIPosHorizontal::Left:
            return 0;
        case UIPosHorizontal::Right:
            return screen - used;
        default:
            return (screen - used) / 2;
    }
}

// The y axis points up, so Top is the one that leaves the spare height below the layout.
float placeY(UIPosVertical v, float screen, float used) {
    switch (v) {
        case UIPosVertical::Top:
            return screen - used;
        case UIPosVertical::Bottom:
            return 0;
        default:
            return (screen - used) / 2;
    }
}

// A number picks a list item, a grid cell or a page by its position, counted from 1 as the guide table does.
engine::Node* stepDown(engine::Node* node, const std::variant<int, std::string>& step) {
    // The containers are tested before the general case because they are nodes too, and a plain
    // tag lookup would not count their entries. Inside them a name, or a number below 1, gives
    // null.
    if (auto* list = dynamic_cast<engine::ui::ListView*>(node)) {
        const int* index = std::get_if<int>(&step);
        return index && *index >= 1 ? list->getItem(static_cast<std::size_t>(*index - 1)) : nullptr;
    }
    if (auto* grid = dynamic_cast<PagedGridView*>(node)) {
        const int* index = std::get_if<int>(&step);
        return index && *index >= 1 ? grid->GetItem(static_cast<std::size_t>(*index - 1))
                                    : nullptr;
    }
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(node)) {
        const int* index = std::get_if<int>(&step);
        return index && *index >= 1 ? pages->getPage(static_cast<std::size_t>(*index - 1))
                                    : nullptr;
    }
    // On any other node a name is searched through the whole subtree, while a number is the tag of
    // a direct child.
    if (const std::string* name = std::get_if<std::string>(&step)) {
        return node->findChildRecursive(*name);
    }
    return node->getChildByTag(std::get<int>(step));
}
}  // namespace

float GetAutoScale(float designWidth, float designHeight) {
    engine::Size screen = screenSize();
    // The smaller ratio keeps the whole design on screen. For 1136 x 640 on 1280 x 720 the ratios
    // are about 1.127 and 1.125, so 1.125 is used and 2 units of width stay free.
    return std::min(screen.width / designWidth, screen.height / designHeight);
}

engine::Vec2 SetAutoScale(engine::Node* root, UIPosHorizontal h, UIPosVertical v,
                          float designWidth, float designHeight) {
    float s = GetAutoScale(designWidth, designHeight);
    engine::Size screen = screenSize();
    const engine::Vec2 place(placeX(h, screen.width, designWidth * s),
                             placeY(v, screen.height, designHeight * s));
    if (root) {
        // The factor multiplies the scale the root already has, so a second call on the same root
        // scales it again. The place is returned even when there is no root.
        root->setScale(root->getScaleX() * s, root->getScaleY() * s);
        root->setPosition(place);
    }
    return place;
}

void StretchScale(engine::Node* root, UIPosHorizontal h, UIPosVertical v, float designWidth,
                  float designHeight) {
    if (!root) {
        return;
    }
    engine::Size screen = screenSize();
    float sx = screen.width / designWidth;
    float sy = screen.height / designHeight;
    // The scale is replaced here, not multiplied as in SetAutoScale, so calling this again on the
    // same screen changes nothing.
    root->setScale(sx, sy);
    // The place is measured with the layout size, whatever design size was given.
    root->setPosition(placeX(h, screen.width, 1136 * sx), placeY(v, screen.height, 640 * sy));
}

void AddRelaPos(engine::Node* parent, const engine::Ptr<engine::Node>& child, int zOrder,
                engine::Vec2 relative) {
    if (!parent || !child) {
        return;
    }
    const engine::Size& size = parent->getContentSize();
    // `relative` is a fraction of the parent's size: {0.5, 0.5} is its middle, and the child's
    // anchor point lands there.
    child->setPosition(size.width * relative.x, size.height * relative.y);
    parent->addChild(child, zOrder);
}

// Returns, in the parent's coordinates, the point at fraction `anchor` of the node's scaled but
// unrotated box. At position (100, 50) with anchor point (20, 10), size 40 x 20 and scale 2, the
// corner is (60, 30), and {1, 1} gives (140, 70).
engine::Vec2 CalOffsetByAnchor(const engine::Node* node, engine::Vec2 anchor) {
    if (!node) {
        return {0, 0};
    }
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    const engine::Vec2& a = node->getAnchorPointInPoints();
    const engine::Size& size = node->getContentSize();
    engine::Vec2 corner{node->getPositionX() - a.x * sx, node->getPositionY() - a.y * sy};
    return {corner.x + size.width * sx * anchor.x, corner.y + size.height * sy * anchor.y};
}

void ChangeAnchor(engine::Node* node, engine::Vec2 anchor) {
    if (!node) {
        return;
    }
    // This has to be worked out before setAnchorPoint, because it reads the old anchor. Setting
    // the position afterwards keeps the node where it was on screen.
    engine::Vec2 position = CalOffsetByAnchor(node, anchor);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
}

bool IsVisible(const engine::Node* node) {
    // A node without a parent counts as not visible, even if its own flag is set.
    if (!node || !node->getParent()) {
        return false;
    }
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::Node* GetGuideTarget(const GuideTarget& target, engine::Node* root) {
    if (!target.nodeName || !root) {
        return nullptr;
    }
    // The root itself may be the named node. Each step then starts from the node the last one
    // found, and the walk ends with null at the first step that fails.
    engine::Node* node =
        root->getName() == *target.nodeName ? root : root->findChildRecursive(*target.nodeName);
    for (const auto& step : target.childId) {
        if (!node) {
            break;
        }
        node = stepDown(node, step);
    }
    return node;
}

GuideArea GetGuideArea(const GuideTarget& target, engine::Node* root) {
    if (!target.nodeName) {
        GuideArea area;
        area.size = target.size;
        area.found = true;
        engine::Vec2 point = target.pos.value_or(engine::Vec2{0, 0});
        // The link is tested before it is called, since calling an empty std::function throws.
        // With no map the point is taken as a world position already.
        engine::Node* map = GuideTileMapLink() ? GuideTileMapLink()() : nullptr;
        area.position = map ? map->convertToWorldSpace(point) : point;
        return area;
    }
    engine::Node* node = GetGuideTarget(target, root);
    if (!node) {
        return {};
    }
    engine::Vec2 position = node->getPosition();
    if (target.offset) {
        position = position + *target.offset;
    }
    GuideArea area;
    engine::Node* parent = node->getParent();
    // A node's position is in its parent's space, so the parent does the conversion. The offset
    // was added before it and is therefore measured in the parent's units.
    area.position = parent ? parent->convertToWorldSpace(position) : position;
    area.size = target.size ? *target.size : node->getBoundingBox().size;
    area.found = true;
    return area;
}

std::function<engine::Node*()>& GuideTileMapLink() {
    // The static is returned by reference, so the same function serves to set the link and to read
    // it. It starts empty.
    static std::function<engine::Node*()> link;
    return link;
}

engine::Node* FindNode(engine::Node* root, const std::string& name) {
    return root ? engine::ui::LayoutLoader::find(*root, name) : nullptr;
}

void SetText(engine::Node* root, const std::string& name, const std::string& text) {
    // A missing node and a node that is not a Text both give null here, and the call then changes
    // nothing.
    if (auto* label = dynamic_cast<engine::ui::Text*>(FindNode(root, name))) {
        label->setString(text);
    }
}

void LoadKeepingSize(engine::ui::ImageView* view, const std::string& file) {
    if (!view) {
        return;
    }
    // The size is copied before loading, as loadTexture may change it. A view without a size of
    // its own keeps what the load gave it.
    const engine::Size size = view->getContentSize();
    view->loadTexture(file);
    if (size.width > 0 && size.height > 0) {
        view->setContentSize(size);
    }
}

bool IsWorldPointInNode(const engine::Node& node, engine::Vec2 world) {
    return isTouchInNode(node, node.convertToNodeSpace(world));
}

}  // namespace td

bool isTouchInNode(const engine::Node& node, engine::Vec2 point) {
    const engine::Size& size = node.getContentSize();
    // The point is in the node's own space, with the origin at its lower left corner and the edges
    // included. For a size of 100 x 40, (100, 40) is inside and (101, 20) is not.
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}
