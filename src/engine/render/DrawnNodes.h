// What the nodes of a tree draw, node by node: each node's own drawing (not its children's) in
// draw order, where it lies on the screen, whether it comes from a missing picture's stand-in,
// and which drawing is topmost at a point. For checks of how a screen looks (a text outside its
// box, a control something covers, a stand-in picture) without reading pixels back.
//
// The tree is walked as a visit draws it (children below z 0, the node, the others; hidden
// subtrees left out; clipping containers cut what lies below them) with the transforms of the
// last visit, so call it after a frame. Each node's draw goes through a renderer of its own that
// keeps the triangles, so a text's bounds are those of its glyphs and a point is covered only
// where a drawn texel is opaque enough.
#pragma once

#include "engine/base/Types.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Node;
class Texture;

class DrawnNodes {
public:
    struct Entry {
        Node* node = nullptr;
        /// World rectangle of what the node draws itself, cut by the clips above it.
        Rect bounds;
        /// The clip in force (the whole world when none).
        Rect clip;
        /// The file of a missing picture it draws the stand-in of; empty when none.
        std::string placeholder;
    };

    /// Takes the drawing of `root`'s subtree now. Nodes that draw nothing visible (no triangle
    /// with any opacity, or wholly clipped away) are not listed.
    explicit DrawnNodes(Node& root);
    ~DrawnNodes();
    DrawnNodes(const DrawnNodes&) = delete;
    DrawnNodes& operator=(const DrawnNodes&) = delete;

    /// In draw order: a later entry is drawn over an earlier one.
    const std::vector<Entry>& entries() const { return m_entries; }
    /// The entry of a node, or null when it draws nothing.
    const Entry* find(const Node* node) const;
    /// The position of an entry in draw order.
    std::size_t orderOf(const Entry& entry) const {
        return static_cast<std::size_t>(&entry - m_entries.data());
    }

    /// The opacity (0..1) with which the entry's drawing covers `worldPoint`: the texel's alpha
    /// times the vertex colour's, at the most opaque triangle over the point; 0 outside.
    float coverageAt(const Entry& entry, Vec2 worldPoint) const;
    /// The last drawn entry that covers `worldPoint` with at least `minOpacity`, or null.
    const Entry* topmostAt(Vec2 worldPoint, float minOpacity = 0.25f) const;
    /// The world rectangle of the entry's texels at least `minOpacity` opaque (a text's ink,
    /// without the clear margins of its glyph boxes), cut by its clip; empty when none is.
    Rect inkBounds(const Entry& entry, float minOpacity = 0.25f) const;

    /// A world triangle with its texture coordinates and vertex opacities.
    struct Triangle {
        Vec2 p[3];
        Vec2 uv[3];
        float alpha[3] = {};
        const Texture* texture = nullptr;
    };

private:
    void walk(Node& node, const Rect& clip);
    void take(Node& node, const Rect& clip);

    std::vector<Entry> m_entries;
    std::vector<std::vector<Triangle>> m_triangles;  ///< per entry
};

}  // namespace engine
