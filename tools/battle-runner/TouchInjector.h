// Touches as a player gives them, for the automatic player and the tests: a tap on a node of the
// running scene found by its layout name, a drag from such a node to a point of the battle map,
// and a tap on a map point. Each goes through the event dispatcher as real touches (began, moved,
// ended), so whatever listens to touches (buttons, the map, the guide) answers as it would to a
// finger.
#pragma once

#include "engine/base/Types.h"

#include <string>

namespace engine {
class Node;
}

namespace runner {

class TouchInjector {
public:
    /// The node named `name` below the running scene (the first found, depth first), or null.
    static engine::Node* FindNode(const std::string& name);
    /// The screen point of the middle of a node.
    static engine::Vec2 CentreOf(const engine::Node& node);
    /// The screen point of a point of the battle map; nothing without a map.
    static bool MapToScreen(const engine::Vec2& mapPoint, engine::Vec2& screen);

    /// Taps the middle of the node named `name`; false when there is none.
    bool TapNode(const std::string& name);
    /// Presses the node named `name`, drags to the map point and lets go there.
    bool DragToMap(const std::string& name, const engine::Vec2& mapPoint, int steps = 4);
    /// The same from the middle of `node` (a control without a name of its own).
    bool DragToMap(const engine::Node& node, const engine::Vec2& mapPoint, int steps = 4);
    /// Taps a point of the battle map.
    bool TapMap(const engine::Vec2& mapPoint);
    /// Taps a screen point.
    void Tap(const engine::Vec2& screen);
    /// Presses a screen point, moves to another and lets go there (a drag of the map pans it).
    void Drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4);

private:
    int m_finger = 1;
};

}  // namespace runner
