// Children show only inside a rectangle of this node (scrolling lists, conveyors, bars).
#pragma once

#include "engine/core/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    ClippingRectangleNode() = default;
    /// `region` is in this node's space.
    static Ptr<ClippingRectangleNode> create(const Rect& region);

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;

private:
    Rect m_region;
    bool m_enabled = true;
};

/// Children show only where a stencil node's pixels are more opaque than a threshold (round
/// portraits, shaped masks; the game uses 0.3). The stencil itself is not shown.
class ClippingNode : public Node {
public:
    ClippingNode() = default;
    static Ptr<ClippingNode> create(const Ptr<Node>& stencil = nullptr);

    /// The stencil is drawn in this node's space, like a child.
    void setStencil(const Ptr<Node>& stencil);
    const Ptr<Node>& getStencil() const { return m_stencil; }
    /// Pixels count when their alpha is above this (0..1); 1 counts every drawn pixel.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;

private:
    Ptr<Node> m_stencil;
    float m_alphaThreshold = 1.f;
};

}  // namespace engine
