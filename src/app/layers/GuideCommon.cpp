/*
 * Decides whether a guide target can be touched and gives the guide layers their shared steps for
 * being added, removed and pausing the scene. For the mask test, IsCoveredByMask records the
 * target's path from its topmost ancestor once, then anyMaskAbove walks that whole tree and
 * compares masks against the path with drawnAbove.
 */
#include "app/layers/GuideCommon.h"

#include "app/layers/BaseDlg.h"
#include "app/layers/MaskLayer.h"
#include "app/scenes/GameSceneBase.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"

#include <cmath>
#include <vector>

namespace guide {

namespace {

/// The node and its ancestors, from the topmost down.
std::vector<const engine::Node*> pathFromTop(const engine::Node& node) {
    // The node itself is included, so the path is never empty and IsCoveredByMask may take its
    // front.
    std::vector<const engine::Node*> path;
    for (const engine::Node* n = &node; n; n = n->getParent()) {
        path.insert(path.begin(), n);
    }
    return path;
}

/// Whether `node` is drawn after (above) `target`: below their nearest common ancestor, the
/// branch of `node` comes later in draw order (local z, then order of arrival). A node on the
/// target's own line (an ancestor or a descendant) is not above it.
bool drawnAbove(const engine::Node& node, const std::vector<const engine::Node*>& target) {
    const std::vector<const engine::Node*> path = pathFromTop(node);
    std::size_t i = 0;
    // Stops at the first index where the paths differ. For root/A/B against root/C that is 1, so A
    // and C, children of the same parent, decide the order.
    while (i < path.size() && i < target.size() && path[i] == target[i]) {
        ++i;
    }
    if (i == 0 || i == path.size() || i == target.size()) {
        return false;  // another tree, or one line
    }
    const engine::Node& mine = *path[i];
    const engine::Node& theirs = *target[i];
    if (mine.getLocalZOrder() != theirs.getLocalZOrder()) {
        return mine.getLocalZOrder() > theirs.getLocalZOrder();
    }
    return mine.getOrderOfArrival() > theirs.getOrderOfArrival();
}

bool anyMaskAbove(const engine::Node& node, const std::vector<const engine::Node*>& target) {
    for (const auto& child : node.getChildren()) {
        if (dynamic_cast<const MaskLayer*>(child.get()) && child->isRunning() &&
            drawnAbove(*child, target)) {
            return true;
        }
        // A child that is no covering mask is still searched, since a mask may lie deeper in its
        // subtree.
        if (anyMaskAbove(*child, target)) {
            return true;
        }
    }
    return false;
}

/// The node is not scaled to nothing on the screen (its world transform, its ancestors' with it).
bool hasSize(const engine::Node& node) {
    // Subtracting the origin removes the translation and leaves the length of each unit axis. A
    // scale of 0.5 gives 0.5; a zero scale on one axis, here or in an ancestor, already fails the
    // test.
    const engine::Vec2 origin = node.convertToWorldSpace({0, 0});
    const engine::Vec2 x = node.convertToWorldSpace({1, 0}) - origin;
    const engine::Vec2 y = node.convertToWorldSpace({0, 1}) - origin;
    return std::hypot(x.x, x.y) > 1e-3f && std::hypot(y.x, y.y) > 1e-3f;
}

}  // namespace

bool IsCoveredByMask(const engine::Node& target) {
    const std::vector<const engine::Node*> path = pathFromTop(target);
    return anyMaskAbove(*path.front(), path);
}

bool CanBeTouched(const engine::Node& target, engine::Vec2 screenPoint) {
    // These tests come first because the mask test walks the whole tree. A point exactly on the
    // screen's border passes.
    if (!target.isRunning() || !target.isVisibleInTree() || !hasSize(target)) {
        return false;
    }
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > screen.width ||
        screenPoint.y > screen.height) {
        return false;
    }
    return !IsCoveredByMask(target);
}

engine::Node* AddContentPanel(engine::Node& layer) {
    engine::Ptr<engine::ui::Widget> root = LoadScreenLayout("EmptyLayer");
    layer.addChild(root);
    engine::Node* panel = engine::ui::LayoutLoader::find(*root, "Panel_content");
    if (!panel) {
        panel = root.get();  // the loader has said why
    }
    td::SetAutoScale(panel, td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    // The panel is returned without ownership; it lives on through the layer's child list.
    return panel;
}

td::GuideTarget TargetOf(const config::GuideStep& step) {
    td::GuideTarget target;
    target.nodeName = step.nodeName;
    // Without a childId the target keeps its default value.
    if (step.childId) {
        target.childId = *step.childId;
    }
    target.offset = step.offset;
    target.size = step.size;
    if (!step.pos.empty()) {
        target.pos = step.pos.front();
    }
    return target;
}

engine::Node* RunningScene() {
    if (GameSceneBase* game = GameSceneBase::GetRunningScene()) {
        return game;
    }
    return engine::Director::getInstance()->getRunningScene();
}

bool AddToRunningScene(const engine::Ptr<engine::Node>& layer, bool found, td::ZORDER zOrder) {
    engine::Node* scene = RunningScene();
    if (!found || !scene) {
        return false;
    }
    scene->addChild(layer, td::toInt(zOrder));
    return true;
}

void RemoveAndReport(engine::Node& layer, GuideManager::StepTicket ticket, double delay) {
    auto finish = [&layer, ticket] {
        // Removal may drop the last other reference to the layer, so this one holds it until the
        // step is reported. The layer has left the scene by the time UpdateGuide runs.
        auto keep = layer.getPtr();
        layer.removeFromParent();
        GuideManager::GetInstance()->UpdateGuide(ticket);
    };
    if (delay > 0) {
        layer.scheduleOnce(finish, float(delay));
    } else {
        finish();
    }
}

void ScenePause::Take() {
    // A second Take adds no second pause, so one Release is enough to balance it.
    if (m_held) {
        return;
    }
    if (GameSceneBase* scene = GameSceneBase::GetRunningScene()) {
        scene->SetPause(true);
        m_scene = scene->getPtr();
    }
    // Set even when no game scene runs; Release then finds no scene and only clears the state.
    m_held = true;
}

void ScenePause::Release() {
    if (!m_held) {
        return;
    }
    m_held = false;
    if (engine::Ptr<engine::Node> scene = m_scene.lock()) {
        // The cast holds because Take stores nothing but a GameSceneBase in m_scene.
        static_cast<GameSceneBase*>(scene.get())->SetPause(false);
    }
    m_scene.reset();
}

}  // namespace guide
