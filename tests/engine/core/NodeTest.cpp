/*
 * Checks Node without a renderer or a Director: transforms between local, parent and world space,
 * draw order, lookup by tag and name, entering and leaving, and the cascade of colour, opacity and
 * visibility. Trees are built by hand, then visited with a null renderer, which is enough to
 * refresh cached world transforms and sort children. Probe nodes append to a shared log, so the
 * order of visits and of lifecycle calls can be compared as one list. Running state is driven by
 * calling onEnter and onExit on the root directly.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Compares with an absolute tolerance, because scaling and rotating in float leave small errors.
// The labels tell which axis failed, which helps as the failure is reported inside this helper and
// not at the caller.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
}

// Builds a box whose anchor, given as a fraction of its size, is placed at pos. With anchor {0, 0}
// the lower-left corner itself sits at pos.
Ptr<Node> makeBox(float w, float h, Vec2 anchor, Vec2 pos) {
    auto n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    n->setPosition(pos);
    return n;
}

/// Records the order in which nodes are drawn (through visit with a null renderer we cannot
/// see draw calls, so this node logs from visit itself).
class Probe : public Node {
public:
    explicit Probe(std::vector<std::string>* log) : m_log(log) {}
    // Logs before the base call goes on to the children, so a parent is listed ahead even of
    // children with a negative z.
    void visit(Renderer* r, const AffineTransform& t, bool dirty) override {
        // The name is logged before the base class can skip a hidden node, so the probe has to
        // test visibility itself.
        if (isVisible()) {
            m_log->push_back(getName());
        }
        Node::visit(r, t, dirty);
    }
    void onEnter() override {
        Node::onEnter();
        m_log->push_back("enter:" + getName());
    }
    void onExit() override {
        m_log->push_back("exit:" + getName());
        Node::onExit();
    }

private:
    std::vector<std::string>* m_log;
};

}  // namespace

TEST(NodeTransform, AnchorPlacesThePointAtThePosition) {
    auto n = makeBox(100, 50, {0.5f, 0.5f}, {200, 100});
    // The anchor is the local point (100 * 0.5, 50 * 0.5) = (50, 25), which lands on the position
    // (200, 100). Local (0, 0) is therefore at (150, 75).
    expectNear(n->convertToWorldSpace({50, 25}), {200, 100});
    expectNear(n->convertToWorldSpace({0, 0}), {150, 75});
    expectNear(n->convertToWorldSpaceAR({0, 0}), {200, 100});
    // The AR variants measure from the anchor instead of the corner: 210 - 200 = 10.
    expectNear(n->convertToNodeSpaceAR({210, 100}), {10, 0});
    Rect bb = n->getBoundingBox();
    EXPECT_NEAR(bb.origin.x, 150, 1e-3);
    EXPECT_NEAR(bb.origin.y, 75, 1e-3);
    EXPECT_NEAR(bb.size.width, 100, 1e-3);
    EXPECT_NEAR(bb.size.height, 50, 1e-3);
}

TEST(NodeTransform, NegativeScaleMirrorsAroundTheAnchor) {
    auto n = makeBox(100, 50, {0.5f, 0.f}, {300, 0});
    // World x is now 300 - (x - 50), as the anchor lies at local x 50. So x = 100 gives 250 and x
    // = 0 gives 350.
    n->setScaleX(-1.f);
    // The right edge of the content now lies on the left of the anchor.
    expectNear(n->convertToWorldSpace({100, 0}), {250, 0});
    expectNear(n->convertToWorldSpace({0, 0}), {350, 0});
    Rect bb = n->getBoundingBox();
    // The mirrored box still reports its smallest x as origin and a positive width.
    EXPECT_NEAR(bb.origin.x, 250, 1e-3);
    EXPECT_NEAR(bb.size.width, 100, 1e-3);
    // The inverse of the mirrored mapping: 50 - (340 - 300) = 10.
    expectNear(n->convertToNodeSpace({340, 10}), {10, 10});
}

TEST(NodeTransform, RotationIsClockwiseInDegrees) {
    auto n = makeBox(10, 10, {0, 0}, {0, 0});
    n->setRotation(90.f);
    // Clockwise in a y-up space: +x goes to -y, +y goes to +x.
    expectNear(n->convertToWorldSpace({1, 0}), {0, -1});
    expectNear(n->convertToWorldSpace({0, 1}), {1, 0});
}

TEST(NodeTransform, NestedScalesAnchorsAndRoundTrips) {
    auto root = makeBox(0, 0, {0, 0}, {0, 0});
    auto parent = makeBox(200, 200, {0.5f, 0.5f}, {500, 300});
    parent->setScale(2.f);
    auto child = makeBox(20, 10, {1.f, 1.f}, {100, 100});  // parent's centre
    // Mirrors x and halves it, and triples y. With the parent's scale of 2 on top, one local unit
    // becomes -1 in world x and 6 in world y.
    child->setScale(-0.5f, 3.f);
    root->addChild(parent);
    parent->addChild(child);
    // Child anchor (its upper-right corner) sits at the parent's centre, i.e. at (500, 300).
    expectNear(child->convertToWorldSpace({20, 10}), {500, 300});
    // One unit along the child's x: mirrored (-0.5) then doubled: -1 in world.
    expectNear(child->convertToWorldSpace({21, 10}), {499, 300});
    expectNear(child->convertToWorldSpace({20, 11}), {500, 306});
    Vec2 p{123.f, 456.f};
    // Going to node space and back must return the same point, which tests the inverse through
    // both levels, negative scale included.
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
    expectNear(child->convertToWorldSpaceAR({0, 0}), {500, 300});
    // Bounding box in the parent's space: 10 wide (mirrored), 30 high, upper-right... mirrored.
    Rect bb = child->getBoundingBox();
    // The anchor is the corner (20, 10), placed at (100, 100) in the parent. Local x 0 maps to 100
    // + (0 - 20) * -0.5 = 110 and local y 0 to 100 + (0 - 10) * 3 = 70, so the box spans 100 to
    // 110 and 70 to 100. The parent's own scale is not part of it.
    EXPECT_NEAR(bb.origin.x, 100, 1e-3);
    EXPECT_NEAR(bb.origin.y, 70, 1e-3);
    EXPECT_NEAR(bb.size.width, 10, 1e-3);
    EXPECT_NEAR(bb.size.height, 30, 1e-3);
}

TEST(NodeTransform, VisitCachesWorldTransformsAndFollowsChanges) {
    auto root = Node::create();
    auto a = makeBox(0, 0, {0, 0}, {10, 0});
    auto b = makeBox(0, 0, {0, 0}, {0, 5});
    root->addChild(a);
    a->addChild(b);
    // The visit fills the cached world transforms that getWorldTransform returns: 10 + 0 and 0 + 5
    // for b.
    root->visit(nullptr, AffineTransform::identity(), false);
    expectNear(b->getWorldTransform().apply({0, 0}), {10, 5});
    a->setPosition(20, 0);  // only the parent moves: the clean child must still follow
    root->visit(nullptr, AffineTransform::identity(), false);
    expectNear(b->getWorldTransform().apply({0, 0}), {20, 5});
    a->setVisible(false);
    // Moved while hidden, so the next visit skips the subtree. The change must stay pending until
    // a visit that does reach it, or b would keep showing x = 20 after a is visible again.
    a->setPosition(30, 0);
    root->visit(nullptr, AffineTransform::identity(), false);
    a->setVisible(true);
    root->visit(nullptr, AffineTransform::identity(), false);
    expectNear(b->getWorldTransform().apply({0, 0}), {30, 5});
}

TEST(NodeTransform, SkewShearsX) {
    auto n = makeBox(10, 10, {0, 0}, {0, 0});
    // The tangent of 45 degrees is 1, so a point one unit up moves one unit to the right while its
    // y stays.
    n->setSkewX(45.f);
    expectNear(n->convertToWorldSpace({0, 1}), {1, 1});
}

TEST(NodeTree, ZOrderTiesDrawInOrderOfArrival) {
    std::vector<std::string> log;
    auto root = make<Probe>(&log);
    root->setName("root");
    // Names each child after its z, so the expected order below can be read from the names alone.
    auto add = [&](const char* name, int z) {
        auto p = make<Probe>(&log);
        root->addChild(p, z, std::string(name));
        return p;
    };
    add("a0", 0);
    add("b1", 1);
    add("c0", 0);
    add("d-1", -1);
    auto e = add("e1", 1);
    add("f-1", -1);
    root->visit(nullptr, AffineTransform::identity(), false);
    // Sorted by z first. Within one z the earlier child comes first: d-1 before f-1, a0 before c0,
    // b1 before e1.
    std::vector<std::string> expected{"root", "d-1", "f-1", "a0", "c0", "b1", "e1"};
    EXPECT_EQ(log, expected);
    // Re-ordering makes the child the newest of its z.
    log.clear();
    root->getChildByName("b1")->setLocalZOrder(1);  // unchanged: stays in place
    root->visit(nullptr, AffineTransform::identity(), false);
    EXPECT_EQ(log, expected);
    log.clear();
    // Unlike setLocalZOrder with an unchanged value, reorderChild counts as a new arrival even at
    // the same z, so b1 moves behind e1.
    root->reorderChild(root->getChildByName("b1"), 1);
    root->visit(nullptr, AffineTransform::identity(), false);
    expected = {"root", "d-1", "f-1", "a0", "c0", "e1", "b1"};
    EXPECT_EQ(log, expected);
    // Invisible nodes are skipped with their children.
    log.clear();
    e->setVisible(false);
    root->visit(nullptr, AffineTransform::identity(), false);
    expected = {"root", "d-1", "f-1", "a0", "c0", "b1"};
    EXPECT_EQ(log, expected);
}

/// A crowd (a family far above the small-family size) keeps draw order by z, then arrival,
/// whether a few members moved a row or the whole order changed.
TEST(NodeTree, CrowdSortsByZThenArrival) {
    auto root = Node::create();
    std::vector<Node*> members;
    for (int i = 0; i < 500; ++i) {
        auto child = Node::create();
        // Spreads 500 children over 50 z values, ten in each, and adds them interleaved, so
        // arrival order alone is not the draw order.
        root->addChild(child, i % 50);
        members.push_back(child.get());
    }
    // Sorts a separate list of the members by z and then arrival with the standard library, and
    // compares the tree's own result with it. The label names the stage that failed.
    const auto expectDrawOrder = [&](const char* when) {
        // Asks for the sort directly, because the children are read below without a visit.
        root->sortAllChildren();
        std::vector<Node*> expected = members;
        std::stable_sort(expected.begin(), expected.end(), [](Node* a, Node* b) {
            return a->getLocalZOrder() < b->getLocalZOrder() ||
                   (a->getLocalZOrder() == b->getLocalZOrder() &&
                    a->getOrderOfArrival() < b->getOrderOfArrival());
        });
        std::vector<Node*> drawn;
        for (const Ptr<Node>& child : root->getChildren()) {
            drawn.push_back(child.get());
        }
        EXPECT_EQ(drawn, expected) << when;
    };
    expectDrawOrder("as added");
    for (int i = 0; i < 500; i += 37) {  // a few walk a row or two
        // i % 3 - 1 is -1, 0 or 1: member 0 goes down a row, 37 keeps its z but arrives anew, and
        // 74 goes up a row.
        root->reorderChild(members[std::size_t(i)],
                           members[std::size_t(i)]->getLocalZOrder() + i % 3 - 1);
    }
    expectDrawOrder("after a few moves");
    for (std::size_t i = 0; i < members.size(); ++i) {  // every one to a new row
        // Scatters the members over z -50 to 50, for example 7919 % 101 - 50 = -9 for member 1.
        // The cast comes before the subtraction, since unsigned arithmetic would wrap below zero.
        root->reorderChild(members[i], int((i * 7919) % 101) - 50);
    }
    expectDrawOrder("after every member moved");
    EXPECT_EQ(root->getChildrenCount(), 500u);
}

TEST(NodeTree, FindByTagNameAndRecursively) {
    auto root = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto deep = Node::create();
    root->addChild(a, 0, 7);
    root->addChild(b, 0, std::string("panel"));
    b->addChild(deep, 0, std::string("RedPoint"));
    EXPECT_EQ(root->getChildByTag(7), a.get());
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("panel"), b.get());
    // Lookup by name sees direct children only; the recursive search below goes down the tree.
    EXPECT_EQ(root->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(root->findChildRecursive("RedPoint"), deep.get());
    EXPECT_EQ(deep->getRoot(), root.get());
    deep->removeFromParent();
    // The local pointer still owns the node, so it can be examined after it has left the tree.
    EXPECT_EQ(deep->getParent(), nullptr);
    EXPECT_EQ(root->findChildRecursive("RedPoint"), nullptr);
}

TEST(NodeTree, EnterAndExitFollowTheRunningTree) {
    std::vector<std::string> log;
    auto root = make<Probe>(&log);
    root->setName("root");
    auto child = make<Probe>(&log);
    child->setName("child");
    root->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Called by hand in place of a director. It makes the root running and carries its children
    // along.
    root->onEnter();
    EXPECT_TRUE(child->isRunning());
    auto late = make<Probe>(&log);
    late->setName("late");
    root->addChild(late);  // joins a running tree: enters at once
    EXPECT_TRUE(late->isRunning());
    late->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    root->onExit();
    // The probe logs after the base onEnter (which enters the children) and before the base
    // onExit (which exits them).
    std::vector<std::string> expected{"enter:child", "enter:root", "enter:late",
                                      "exit:late",   "exit:root",  "exit:child"};
    EXPECT_EQ(log, expected);
}

TEST(NodeTree, RemovingAChildFromItsOwnExitIsSafe) {
    auto root = Node::create();
    root->onEnter();
    // Calls back into its parent in the middle of the parent's own removal loop, so that loop must
    // cope with a child list that changes under it.
    struct SelfRemover : Node {
        void onExit() override {
            Node::onExit();
            removeFromParent();
        }
    };
    auto n = make<SelfRemover>();
    root->addChild(n);
    WeakPtr<Node> weak = n;
    // The tree now holds the only owning reference, so the expired check below proves that removal
    // really lets the node go.
    n.reset();
    root->removeAllChildren();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST(NodeColor, OpacityAndColourCascadeOnlyWhenEnabled) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64. Turning the cascade on updates children that are already
    // attached, with no further setter call.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
    parent->setCascadeColorEnabled(true);
    // Each channel is multiplied and divided by 255: 255 * 128 gives 128, 0 * 255 gives 0 and 128
    // * 255 gives 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    auto grandChild = Node::create();
    // The flag belongs to each node and covers only its direct children, so the child needs it too
    // for the parent's opacity to reach the grandchild.
    child->setCascadeOpacityEnabled(true);
    child->addChild(grandChild);
    parent->setOpacity(0);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 0);
}

TEST(NodeVisibility, AncestorCheck) {
    auto root = Node::create();
    auto mid = Node::create();
    auto leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(leaf->isVisibleInTree());
    mid->setVisible(false);
    // isVisible reads the node's own flag; only isVisibleInTree looks at the ancestors.
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInTree());
}
