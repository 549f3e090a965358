/*
 * Both nodes bracket Node::visit between a push and a pop on the renderer, so whatever the subtree
 * draws falls under the clip. The rectangle node pushes a world-space rectangle. The stencil node
 * first draws its stencil between beginStencilMask and endStencilMask, then its subtree, then pops
 * the mask. The stencil is held apart from the children, so enter and exit are forwarded to it by
 * hand.
 */
#include "engine/nodes/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

Ptr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& region) {
    auto node = make<ClippingRectangleNode>();
    node->setClippingRegion(region);
    return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                                  bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    // Decided once, so push and pop stay paired even if m_enabled changes while the children are
    // visited.
    bool clip = renderer != nullptr && m_enabled;
    if (clip) {
        AffineTransform world = getNodeToParentTransform().concat(parentTransform);
        renderer->pushClipRect(world.applyRect(m_region));
    }
    Node::visit(renderer, parentTransform, parentDirty);
    if (clip) {
        renderer->popClipRect();
    }
}

Ptr<ClippingNode> ClippingNode::create(const Ptr<Node>& stencil) {
    auto node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(const Ptr<Node>& stencil) {
    // The old stencil exits before the assignment, which may drop the last reference to it.
    if (m_stencil && isRunning()) {
        m_stencil->onExit();
    }
    m_stencil = stencil;
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) {
        m_stencil->onEnter();
    }
}

void ClippingNode::onExit() {
    if (m_stencil) {
        m_stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                         bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    AffineTransform world = getNodeToParentTransform().concat(parentTransform);
    if (renderer == nullptr || !m_stencil) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    renderer->beginStencilMask(m_alphaThreshold);
    m_stencil->visit(renderer, world, true);
    renderer->endStencilMask();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer->popStencilMask();
}

}  // namespace engine
