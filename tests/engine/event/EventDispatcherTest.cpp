/*
 * Sends custom events, touches and keys through the Director's dispatcher and compares the order
 * in which listeners run. Listeners either have a fixed priority or follow a node's place in the
 * scene, and those bound to a node depend on it being alive and not paused. A touch is offered in
 * its began step; the listeners that claim it there get its later steps, and a claimer that
 * swallows it ends the offer. Several tests change the listeners or nodes from within a callback,
 * so the dispatcher has to cope with changes during delivery.
 */
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        // Fetched after the reset, since the dispatcher belongs to the Director and an older
        // pointer would not refer to the new one.
        dispatcher = director->getEventDispatcher();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }

    /// A touch listener on `node` that logs "<name> began/moved/ended/cancelled".
    Ptr<EventListenerTouchOneByOne> touchLogger(Node* node, const std::string& name, bool claim,
                                                bool swallow) {
        // The listener is registered only when a node is given. With a null node the caller
        // registers it later, by fixed priority or after replacing a callback.
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the callbacks run long after
        // this function has returned. The fixture, captured as this, outlives them.
        l->onTouchBegan = [this, name, claim](Touch&, EventTouch&) {
            log.push_back(name + " began");
            // This return value is the claim. Whether the touch is also kept from others is
            // decided by the swallow flag, and that flag counts only with a claim.
            return claim;
        };
        l->onTouchMoved = [this, name](Touch&, EventTouch&) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch&, EventTouch&) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch&, EventTouch&) {
            log.push_back(name + " cancelled");
        };
        if (node) {
            dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        }
        return l;
    }

    std::vector<std::string> log;
    Director* director = nullptr;
    EventDispatcher* dispatcher = nullptr;
    Ptr<Scene> scene;
};

}  // namespace

TEST_F(EventTest, CustomEventsCarryTheirPayloadInPriorityOrder) {
    // Registered without a priority. The default lies between -5 and 3, so this one and p1b run in
    // the middle, in the order they were added.
    dispatcher->addCustomEventListener(
        "FIGHT_WIN", [&](EventCustom& e) { log.push_back("p1a " + e.getPayload()); });
    dispatcher->addCustomEventListener(
        "FIGHT_WIN", [&](EventCustom& e) { log.push_back("p-5 " + e.getPayload()); }, -5);
    dispatcher->addCustomEventListener(
        "FIGHT_WIN", [&](EventCustom& e) { log.push_back("p3 " + e.getPayload()); }, 3);
    dispatcher->addCustomEventListener(
        "FIGHT_WIN", [&](EventCustom& e) { log.push_back("p1b " + e.getPayload()); });
    // Listens to another name, so it must stay silent here.
    dispatcher->addCustomEventListener("OTHER", [&](EventCustom&) { log.push_back("other"); });
    dispatcher->dispatchCustomEvent("FIGHT_WIN", "{star=3}");
    EXPECT_EQ(log, (std::vector<std::string>{"p-5 {star=3}", "p1a {star=3}", "p1b {star=3}",
                                             "p3 {star=3}"}));
}

TEST_F(EventTest, NestedDeliveryIsSynchronous) {
    dispatcher->addCustomEventListener("outer", [&](EventCustom&) {
        log.push_back("outer in");
        // The inner event is delivered in full before this call returns, so its entry falls
        // between the two outer ones.
        dispatcher->dispatchCustomEvent("inner", "x");
        log.push_back("outer out");
    });
    dispatcher->addCustomEventListener(
        "inner", [&](EventCustom& e) { log.push_back("inner " + e.getPayload()); });
    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(log, (std::vector<std::string>{"outer in", "inner x", "outer out"}));
}

TEST_F(EventTest, RemovingAndAddingDuringDispatchIsSafe) {
    // Captured by reference and filled in after the first listener is registered but before the
    // event is sent, so the handler sees the real listeners.
    Ptr<EventListenerCustom> second, third;
    dispatcher->addCustomEventListener("CLOSE_MODULE", [&](EventCustom&) {
        log.push_back("first");
        // The second and third listeners are due in this same delivery, yet once removed they must
        // not be called.
        dispatcher->removeEventListener(second);  // a dialog closes inside the handler
        dispatcher->removeEventListener(third);
        // A listener added during a delivery is not part of it, so "late" is missing from the log.
        dispatcher->addCustomEventListener("CLOSE_MODULE",
                                           [&](EventCustom&) { log.push_back("late"); });
    });
    second = dispatcher->addCustomEventListener("CLOSE_MODULE",
                                                [&](EventCustom&) { log.push_back("second"); });
    third = dispatcher->addCustomEventListener("CLOSE_MODULE",
                                               [&](EventCustom&) { log.push_back("third"); });
    dispatcher->dispatchCustomEvent("CLOSE_MODULE");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // Removes all listeners of that name, including the one added during the delivery.
    dispatcher->removeCustomEventListeners("CLOSE_MODULE");
    dispatcher->dispatchCustomEvent("CLOSE_MODULE");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ListenersBoundToANodeGoWithIt) {
    auto dialog = Node::create();
    scene->addChild(dialog);
    auto child = Node::create();
    dialog->addChild(child);
    // Binds the custom listener to the dialog, which makes it go when the dialog is cleaned up.
    dispatcher->addCustomEventListener(
        "E", [&](EventCustom&) { log.push_back("dialog"); }, 1, dialog.get());
    touchLogger(child.get(), "child", true, true);
    EXPECT_EQ(dispatcher->listenerCount(), 2u);
    // Takes both listeners away: the one bound to the dialog and the touch listener of its child.
    dialog->removeFromParent();  // cleanup of the subtree
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
    dispatcher->dispatchCustomEvent("E");
    dispatcher->dispatchTouchBegan(0, {1, 1});
    EXPECT_TRUE(log.empty());

    // A node dropped without cleanup: its listener is skipped, not called.
    {
        auto gone = Node::create();
        scene->addChild(gone);
        dispatcher->addCustomEventListener(
            "E", [&](EventCustom&) { log.push_back("gone"); }, 1, gone.get());
        // With false no cleanup runs, so the listener stays registered while the node itself dies
        // at the end of the block.
        scene->removeChild(gone.get(), false);
    }
    dispatcher->dispatchCustomEvent("E");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, AListenerMayRemoveItsOwnNode) {
    auto node = Node::create();
    scene->addChild(node);
    Node* raw = node.get();
    dispatcher->addCustomEventListener(
        "E",
        [&, raw](EventCustom&) {
            // Drops the scene's reference, the last one outside the dispatcher. The next line
            // still uses the node, so the dispatcher has to keep it alive until the callback
            // returns.
            raw->removeFromParent();
            raw->setName("alive during the callback");
            log.push_back("removed");
        },
        1, raw);
    auto l = touchLogger(nullptr, "", true, true);
    auto touched = Node::create();
    scene->addChild(touched);
    Node* rawTouched = touched.get();
    // Replaces only the began callback. The ended one still logs, so its absence from the log
    // shows that the removed listener heard nothing more.
    l->onTouchBegan = [rawTouched](Touch&, EventTouch&) {
        rawTouched->removeFromParent();
        rawTouched->setTag(3);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, rawTouched);
    WeakPtr<Node> weak = node, weakTouched = touched;
    // Leaves the scene as the owner of both nodes, so removing them in the callbacks really ends
    // them.
    node.reset();
    touched.reset();
    dispatcher->dispatchCustomEvent("E");
    // The first delivery removed the node and its listener with it, so this one finds nobody to
    // call.
    dispatcher->dispatchCustomEvent("E");
    dispatcher->dispatchTouchBegan(0, {1, 1});
    dispatcher->dispatchTouchEnded(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weakTouched.expired());
}

TEST_F(EventTest, TouchesGoTopmostFirstWithSeparateClaimAndSwallow) {
    auto bottom = Node::create();
    auto middle = Node::create();
    auto top = Node::create();
    // Touches run in reverse draw order. This child is drawn just before bottom and after middle,
    // so it is asked after bottom and before middle.
    auto below = Node::create();  // z -1 under `bottom`: drawn before it
    scene->addChild(top, 5);
    scene->addChild(middle, 1);
    scene->addChild(bottom, 1);  // same z as middle, later: above it
    bottom->addChild(below, -1);
    touchLogger(below.get(), "below", true, false);
    // The only one that both claims and swallows, but it is last in line, so it keeps the touch
    // from nobody.
    touchLogger(middle.get(), "middle", true, true);
    touchLogger(bottom.get(), "bottom", true, false);  // claims, does not swallow
    // Its swallow flag has no effect without a claim, so the touch goes on to the others, and top
    // hears nothing after began.
    touchLogger(top.get(), "top", false, true);        // observes began, never claims
    dispatcher->dispatchTouchBegan(1, {10, 10});
    dispatcher->dispatchTouchMoved(1, {12, 10});
    dispatcher->dispatchTouchEnded(1, {12, 10});
    EXPECT_EQ(log,
              (std::vector<std::string>{"top began", "bottom began", "below began", "middle began",
                                        "bottom moved", "below moved", "middle moved",
                                        "bottom ended", "below ended", "middle ended"}));
}

TEST_F(EventTest, SwallowingClaimerStopsTheRestAndCancelGoesToClaimers) {
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    touchLogger(a.get(), "a", true, true);
    touchLogger(b.get(), "b", true, true);
    auto fixedLow = touchLogger(nullptr, "fixed-1", true, false);
    // A negative fixed priority comes before the listeners that follow the scene, and a positive
    // one after them.
    dispatcher->addEventListenerWithFixedPriority(fixedLow, -1);
    auto fixedLast = touchLogger(nullptr, "fixed+1", true, true);
    dispatcher->addEventListenerWithFixedPriority(fixedLast, 1);
    dispatcher->dispatchTouchBegan(7, {0, 0});
    // A cancel goes to the claimers only: fixed-1, which let the touch pass on, and a, which
    // swallowed it. Neither b nor fixed+1 was ever asked.
    dispatcher->dispatchTouchCancelled(7, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1 began", "a began", "fixed-1 cancelled",
                                             "a cancelled"}));
    log.clear();
    // A paused node's listener is skipped; hidden nodes still get touches.
    a->pause();
    b->setVisible(false);
    // With a skipped, the touch reaches b although b is hidden. b then swallows it, so fixed+1 is
    // again left out.
    dispatcher->dispatchTouchBegan(8, {0, 0});
    dispatcher->dispatchTouchEnded(8, {0, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"fixed-1 began", "b began", "fixed-1 ended", "b ended"}));
}

TEST_F(EventTest, AClaimerRemovedInItsOwnBeganStillSwallowsThatTouch) {
    // One way for a listener to vanish within its own began callback, with the log expected from a
    // full touch afterwards.
    struct Case {
        const char* what;
        bool swallow;
        bool byNode;  ///< removed with its node rather than on its own
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"swallowing, removed itself", true, false, {"top began", "top gone"}},
        {"swallowing, its node removed", true, true, {"top began", "top gone"}},
        {"claims without swallowing", false, false,
         {"top began", "top gone", "under began", "under moved", "under ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        auto under = Node::create();
        auto top = Node::create();
        scene->addChild(under, 1);
        scene->addChild(top, 2);
        touchLogger(under.get(), "under", true, true);
        Ptr<EventListenerTouchOneByOne> l = touchLogger(top.get(), "top", true, c.swallow);
        Node* raw = top.get();
        // Captures the listener as a raw pointer, because an owning one stored in its own callback
        // would form a cycle and leak. The moved and ended callbacks from the logger remain, so a
        // late call to them would show in the log.
        l->onTouchBegan = [&, raw, listener = l.get(), byNode = c.byNode](Touch&, EventTouch&) {
            log.push_back("top began");
            if (byNode) {
                raw->removeFromParent();
            } else {
                dispatcher->removeEventListener(listener);
            }
            log.push_back("top gone");
            // The claim counts although the listener is already gone. A swallowing one still keeps
            // this touch from under, while one that does not swallow lets it through.
            return true;
        };
        dispatcher->dispatchTouchBegan(1, {0, 0});
        dispatcher->dispatchTouchMoved(1, {2, 0});
        dispatcher->dispatchTouchEnded(1, {2, 0});
        EXPECT_EQ(log, c.log);
        // The touch is closed at its end even when its only claimer has been removed.
        EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
        // Clears the scene for the next case. Where the callback removed the node, top has already
        // left it and the call below finds no parent.
        under->removeFromParent();
        top->removeFromParent();
    }
}

TEST_F(EventTest, TouchEndStillReachesAClaimerWhoseNodeWasPaused) {
    auto a = Node::create();
    scene->addChild(a);
    touchLogger(a.get(), "a", true, true);
    dispatcher->dispatchTouchBegan(0, {0, 0});
    a->pause();
    // The move is held back from the paused node, but the end below still arrives, so a claimer
    // can let go of what it began.
    dispatcher->dispatchTouchMoved(0, {1, 0});
    dispatcher->dispatchTouchEnded(0, {1, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended"}));
}

TEST_F(EventTest, TouchPointsAndDirectorPause) {
    auto a = Node::create();
    scene->addChild(a);
    auto l = EventListenerTouchOneByOne::create();
    Vec2 start, delta;
    l->onTouchBegan = [](Touch&, EventTouch&) { return true; };
    l->onTouchMoved = [&](Touch& t, EventTouch&) { delta = t.getDelta(); };
    l->onTouchEnded = [&](Touch& t, EventTouch&) { start = t.getStartLocation(); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, a.get());
    director->pause();  // input still arrives while the director is paused
    dispatcher->dispatchTouchBegan(0, {5, 5});
    dispatcher->dispatchTouchMoved(0, {8, 1});
    dispatcher->dispatchTouchEnded(0, {9, 1});
    // The delta runs from the previous point to the present one: (8 - 5, 1 - 5) = (3, -4). The end
    // at (9, 1) does not change it, as only the move callback writes it.
    EXPECT_EQ(delta, (Vec2{3, -4}));
    // The start location stays at the first point through all later steps.
    EXPECT_EQ(start, (Vec2{5, 5}));
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(EventTest, BackKeyAndTransitionsBlockInput) {
    int backs = 0;
    auto node = Node::create();
    scene->addChild(node);
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerKeyboard::createBackKey([&] { ++backs; }), node.get());
    // The press alone does nothing; the callback fires on release, and only for Back, so the three
    // calls give one count.
    dispatcher->dispatchKeyPressed(KeyCode::Back);
    dispatcher->dispatchKeyReleased(KeyCode::Escape);
    dispatcher->dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(backs, 1);
    director->replaceSceneWithFade(Scene::create());
    // The frame starts the fade, and from then on input is blocked, so the release below is not
    // counted.
    director->mainLoop(0.1f);
    dispatcher->dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(backs, 1);
    // Six more frames of 0.1 s take the fade past its 0.5 s, after which input is open again.
    for (int i = 0; i < 6; ++i) {
        director->mainLoop(0.1f);
    }
    EXPECT_TRUE(dispatcher->isInputEnabled());
    // The test still owns the node and the fixture the old scene, so it was their cleanup, not
    // their destruction, that removed the listener.
    EXPECT_EQ(dispatcher->listenerCount(), 0u);  // the old scene's listener left with it
}
