/*
 * Runs the touch state of a widget and places it by its layout rule. Listener callbacks end in the
 * four touch methods, which update the flags first, then tell the nearest scroll view, then the
 * touch callback. m_tracking says a claimed touch is running, m_pressCancelled that it no longer
 * counts as a press, and m_pressed that it shows as pressed. Handlers may cancel or remove the
 * widget midway, so the flags are read again after calls out and a local pointer keeps the object
 * alive.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

namespace engine::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    // A dialog fades and tints as a whole.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    updateListener();
}

// The value is stored even without a listener; updateListener hands it to the next one it creates.
void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener) {
        m_listener->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    // m_enabled is already false here, so a handler of the Canceled event sees the widget as
    // disabled. The listener stays registered; touchBegan refuses new touches instead.
    if (!enabled) {
        cancelPress();
    }
    // Enabling or disabling overwrites whatever setBright chose before.
    m_bright = enabled;
    onBrightStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright == m_bright) {
        return;
    }
    m_bright = bright;
    onBrightStateChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    // Runs after Node::onEnter because the listener depends on isRunning().
    updateListener();
}

void Widget::onExit() {
    touchCancelled();  // a scroll view above must not wait for this touch's end
    Node::onExit();
    updateListener();  // no longer running: the listener goes, and comes back on the next entry
}

// The listener lives only while the widget is running with touch on, so a widget that left the
// tree (or was cleaned up) is never called.
void Widget::updateListener() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    bool want = m_touchEnabled && isRunning();
    if (!want) {
        if (m_listener) {
            dispatcher->removeEventListener(m_listener);
            m_listener.reset();
        }
        return;
    }
    // An existing listener is kept, so repeated calls don't register a second one.
    if (m_listener) {
        return;
    }
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(m_swallow);
    Widget* self = this;  // the dispatcher drops the listener with the node
    m_listener->onTouchBegan = [self](Touch& t, EventTouch&) {
        return self->touchBegan(t.getLocation());
    };
    m_listener->onTouchMoved = [self](Touch& t, EventTouch&) { self->touchMoved(t.getLocation()); };
    m_listener->onTouchEnded = [self](Touch& t, EventTouch&) { self->touchEnded(t.getLocation()); };
    m_listener->onTouchCancelled = [self](Touch&, EventTouch&) { self->touchCancelled(); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!isVisibleInTree()) {
        return false;
    }
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(p)) {
        return false;
    }
    // A point inside this widget can still be cut off by a clipping Layout at any depth above, so
    // the walk goes up to the root.
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->containsWorldPoint(worldPoint)) {
            return false;
        }
    }
    return true;
}

// Finds the nearest scroll view. The search starts at the parent, so a scroll view doesn't find
// itself.
ScrollView* Widget::scrollParent() const {
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* sv = dynamic_cast<ScrollView*>(n)) {
            return sv;
        }
    }
    return nullptr;
}

bool Widget::touchBegan(const Vec2& worldPoint) {
    if (!m_enabled || !isVisibleInTree() || !hitTest(worldPoint)) {
        return false;
    }
    auto keep = getPtr();  // a handler may remove this widget
    m_tracking = true;
    m_pressCancelled = false;
    m_pressed = true;
    m_touchBegan = m_touchMoved = worldPoint;
    onPressStateChanged();
    // Held as a Widget pointer because interceptTouch is a protected hook, which this class can
    // call through its own type. The scroll view hears of the touch before the callback and may
    // cancel the press, hence the check that follows.
    if (Widget* sv = scrollParent()) {
        sv->interceptTouch(TouchEventType::Began, this, worldPoint);
    }
    if (m_tracking && !m_pressCancelled) {
        fireTouchEvent(TouchEventType::Began);
    }
    // The touch stays claimed even if the press was cancelled meanwhile, so its moves and end
    // still arrive here.
    return true;
}

// After a scroll view cancelled the press, the touch still runs through this widget (it
// claimed it), so the moves and the end keep reaching the scroll view.
void Widget::touchMoved(const Vec2& worldPoint) {
    if (!m_tracking) {
        return;
    }
    auto keep = getPtr();
    m_touchMoved = worldPoint;
    if (!m_pressCancelled) {
        bool inside = hitTest(worldPoint);
        // Sliding off the widget drops the pressed look and sliding back restores it; the hook
        // runs just on a change.
        if (inside != m_pressed) {
            m_pressed = inside;
            onPressStateChanged();
        }
    }
    if (Widget* sv = scrollParent()) {
        sv->interceptTouch(TouchEventType::Moved, this, worldPoint);
    }
    if (m_tracking && !m_pressCancelled) {
        fireTouchEvent(TouchEventType::Moved);
    }
}

void Widget::touchEnded(const Vec2& worldPoint) {
    if (!m_tracking) {
        return;
    }
    auto keep = getPtr();
    // Cleared before any call out, so a cancelPress made by a handler during the end does nothing.
    m_tracking = false;
    m_touchEnded = worldPoint;
    // Both results are fixed now, before m_pressed is reset and before handlers can move or
    // disable the widget. A cancelled press yields neither Ended nor a click, but the scroll view
    // still hears the end.
    bool live = !m_pressCancelled;
    bool click = live && m_pressed && m_enabled && hitTest(worldPoint);
    if (m_pressed) {
        m_pressed = false;
        onPressStateChanged();
    }
    if (Widget* sv = scrollParent()) {
        sv->interceptTouch(TouchEventType::Ended, this, worldPoint);
    }
    if (live) {
        fireTouchEvent(TouchEventType::Ended);
    }
    if (click) {
        fireClick();
    }
}

void Widget::touchCancelled() {
    if (!m_tracking) {
        return;
    }
    auto keep = getPtr();
    if (Widget* sv = scrollParent()) {
        // A cancel carries no position, so the last known one is passed.
        sv->interceptTouch(TouchEventType::Canceled, this, m_touchMoved);
    }
    // Must come before m_tracking is cleared, since cancelPress ignores a widget without a running
    // touch and the Canceled event would not be sent.
    cancelPress();
    m_tracking = false;
}

void Widget::cancelPress() {
    // The second test limits a touch to one Canceled event. m_tracking is left set so that later
    // moves still reach the scroll view.
    if (!m_tracking || m_pressCancelled) {
        return;
    }
    m_pressCancelled = true;
    m_pressed = false;
    onPressStateChanged();
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (m_touchCallback) {
        auto callback = m_touchCallback;  // the handler may replace itself
        callback(this, type);
    }
}

void Widget::fireClick() {
    if (m_clickCallback) {
        auto callback = m_clickCallback;
        callback(this);
    }
}

// ---- layout ---------------------------------------------------------------------------------

void Widget::applyLayoutRule(const Size& parentSize) {
    const LayoutRule& r = m_layoutRule;
    if (r.empty()) {
        return;
    }
    // The size is settled first because the edge positions below depend on it.
    Size size = getContentSize();
    if (r.percentWidth > 0.f) {
        size.width = parentSize.width * r.percentWidth;
    }
    if (r.percentHeight > 0.f) {
        size.height = parentSize.height * r.percentHeight;
    }
    if (!(size == getContentSize())) {
        setContentSize(size);
    }
    // The box as placed on screen (scale applies around the anchor).
    float w = size.width * std::fabs(getScaleX());
    float h = size.height * std::fabs(getScaleY());
    const Vec2& a = getAnchorPoint();
    Vec2 pos = getPosition();
    switch (r.alignX) {
        case LayoutRule::AlignX::None:
            break;
        case LayoutRule::AlignX::Left:
            pos.x = r.marginLeft + a.x * w;
            break;
        case LayoutRule::AlignX::Right:
            // The anchor point is placed so that the box's right edge meets the margin. Parent
            // 400, margin 10, box 100, anchor 0.5: 400 - 10 - 50 = 340, so the box spans 290 to
            // 390.
            pos.x = parentSize.width - r.marginRight - (1.f - a.x) * w;
            break;
        case LayoutRule::AlignX::Center:
            // Margins shift the box off centre. Parent 400, box 100, anchor 0, left margin 20: 200
            // - 50 + 20 = 170, so the box spans 170 to 270.
            pos.x = parentSize.width * 0.5f + (a.x - 0.5f) * w + r.marginLeft - r.marginRight;
            break;
    }
    switch (r.alignY) {
        case LayoutRule::AlignY::None:
            break;
        case LayoutRule::AlignY::Bottom:
            pos.y = r.marginBottom + a.y * h;
            break;
        case LayoutRule::AlignY::Top:
            pos.y = parentSize.height - r.marginTop - (1.f - a.y) * h;
            break;
        case LayoutRule::AlignY::Center:
            // As on the x axis: a bottom margin pushes the box up and a top margin pushes it down.
            pos.y = parentSize.height * 0.5f + (a.y - 0.5f) * h + r.marginBottom - r.marginTop;
            break;
    }
    setPosition(pos);
}

void Widget::doLayoutPass(Node& root) {
    for (const auto& child : root.getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child.get())) {
            // The child gets its size before the recursion, so percentages further down use the
            // new one. Plain nodes are walked through too, and their content size serves as the
            // parent size for their children.
            w->applyLayoutRule(root.getContentSize());
        }
        doLayoutPass(*child);
    }
    // Runs after the whole subtree is placed, so a container's hook sees the final sizes of its
    // children. The root gets this call too, although its own rule isn't applied.
    if (auto* w = dynamic_cast<Widget*>(&root)) {
        w->onLayoutPassed();
    }
}

}  // namespace engine::ui
