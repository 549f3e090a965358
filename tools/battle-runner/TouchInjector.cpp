/*
 * Turns node names, nodes and map points into screen points and sends them to the director's event
 * dispatcher as touches. Every gesture is dispatched whole within one call, so no finger stays
 * down between frames. Lookups come first: when a node or the map is missing, the call returns
 * false and no touch is sent.
 */
#include "TouchInjector.h"

#include "app/GameDataManager.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

namespace runner {

namespace {

engine::EventDispatcher& input() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

// The scene's own name is compared first, so a scene can be found as well as its descendants.
engine::Node* TouchInjector::FindNode(const std::string& name) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    return scene->getName() == name ? scene : scene->findChildRecursive(name);
}

engine::Vec2 TouchInjector::CentreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Without a map `screen` keeps its old value, so check the result before using it.
bool TouchInjector::MapToScreen(const engine::Vec2& mapPoint, engine::Vec2& screen) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return false;
    }
    screen = map->convertToWorldSpace(mapPoint);
    return true;
}

void TouchInjector::Tap(const engine::Vec2& screen) {
    // Each gesture takes a fresh finger id, so its touches are not mixed up with an earlier one's.
    const int finger = m_finger++;
    input().dispatchTouchBegan(finger, screen);
    input().dispatchTouchEnded(finger, screen);
}

void TouchInjector::Drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    const int finger = m_finger++;
    input().dispatchTouchBegan(finger, from);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from (0, 0) to (100, 40) the moves go to (25, 10), (50, 20), (75, 30) and
        // (100, 40). With 0 steps the loop is skipped and nothing is divided.
        input().dispatchTouchMoved(finger, from + (to - from) * (float(i) / float(steps)));
    }
    input().dispatchTouchEnded(finger, to);
}

// Visibility is not checked, so a hidden node is tapped too.
bool TouchInjector::TapNode(const std::string& name) {
    engine::Node* node = FindNode(name);
    if (!node) {
        return false;
    }
    Tap(CentreOf(*node));
    return true;
}

bool TouchInjector::DragToMap(const std::string& name, const engine::Vec2& mapPoint, int steps) {
    engine::Node* node = FindNode(name);
    return node && DragToMap(*node, mapPoint, steps);
}

bool TouchInjector::DragToMap(const engine::Node& node, const engine::Vec2& mapPoint, int steps) {
    engine::Vec2 to;
    if (!MapToScreen(mapPoint, to)) {
        return false;
    }
    const engine::Vec2 from = CentreOf(node);
    const int finger = m_finger++;
    input().dispatchTouchBegan(finger, from);
    for (int i = 1; i <= steps; ++i) {
        input().dispatchTouchMoved(finger, from + (to - from) * (float(i) / float(steps)));
    }
    input().dispatchTouchEnded(finger, to);
    return true;
}

bool TouchInjector::TapMap(const engine::Vec2& mapPoint) {
    engine::Vec2 screen;
    if (!MapToScreen(mapPoint, screen)) {
        return false;
    }
    Tap(screen);
    return true;
}

}  // namespace runner
