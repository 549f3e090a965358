// Widget: the base of the UI kit. A node with a touch area (its content rectangle), touch
// events, "clicked" on a release inside, enabled and bright states, and a relative-layout rule
// that the layout pass applies after the parent's size changes. Dialogs and the layout loader
// build on it.
//
// Touch: while touch is enabled and the widget is running, it owns a one-by-one listener of
// the EventDispatcher (scene-graph order, swallowing by default). The listener only forwards
// to touchBegan/Moved/Ended/Cancelled, which a dialog may also call by hand with world points.
// A widget inside a ScrollView passes its touches on to that scroll view too, so a list of
// buttons still scrolls; when the scroll view starts dragging it cancels the widget's press.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace engine::ui {

class ScrollView;

enum class TouchEventType { Began, Moved, Ended, Canceled };

/// Where a widget sits inside its parent after a layout pass. Edges are measured from the
/// parent's sides to the widget's box; None keeps the position as set.
struct LayoutRule {
    enum class AlignX { None, Left, Center, Right };
    enum class AlignY { None, Bottom, Center, Top };
    AlignX alignX = AlignX::None;
    AlignY alignY = AlignY::None;
    float marginLeft = 0.f, marginTop = 0.f, marginRight = 0.f, marginBottom = 0.f;
    /// A share (0..1) of the parent's width / height; 0 keeps the size as set.
    float percentWidth = 0.f, percentHeight = 0.f;

    bool empty() const {
        return alignX == AlignX::None && alignY == AlignY::None && percentWidth <= 0.f &&
               percentHeight <= 0.f;
    }
};

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    using ClickCallback = std::function<void(Widget*)>;

    Widget();
    ~Widget() override;
    static Ptr<Widget> create() { return make<Widget>(); }

    // ---- touch --------------------------------------------------------------------------------
    /// Off by default for plain widgets, panels, images and texts; on for controls.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// A swallowing widget keeps the touches it claims from the listeners below it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    /// A disabled widget takes no touches and shows its disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// Bright is the normal look; not bright is the dimmed (disabled) look.
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    bool isHighlighted() const { return m_pressed; }
    /// A touch claimed by this widget is in progress and its press was not cancelled.
    bool isTouchActive() const { return m_tracking && !m_pressCancelled; }

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    /// Called on a release inside the widget ("clicked").
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    /// True when `worldPoint` is inside the content rectangle, the widget and its ancestors
    /// are visible, and no clipping ancestor cuts the point away.
    virtual bool hitTest(const Vec2& worldPoint) const;

    /// The touch entry points (world space). touchBegan returns whether the widget claims the
    /// touch; the others act only on a claimed touch.
    virtual bool touchBegan(const Vec2& worldPoint);
    virtual void touchMoved(const Vec2& worldPoint);
    virtual void touchEnded(const Vec2& worldPoint);
    virtual void touchCancelled();
    /// Ends the press without a click (a scroll view took the touch over); the rest of the
    /// touch still reaches the scroll view.
    void cancelPress();
    const Vec2& getTouchBeganPosition() const { return m_touchBegan; }
    const Vec2& getTouchMovePosition() const { return m_touchMoved; }
    const Vec2& getTouchEndPosition() const { return m_touchEnded; }

    // ---- layout -------------------------------------------------------------------------------
    void setLayoutRule(const LayoutRule& rule) { m_layoutRule = rule; }
    const LayoutRule& getLayoutRule() const { return m_layoutRule; }
    /// Applies the layout rule of every widget below `root` (root itself not moved), parents
    /// before children, so relative positions follow a new root size.
    static void doLayoutPass(Node& root);
    /// Applies this widget's rule inside a parent of `parentSize`.
    void applyLayoutRule(const Size& parentSize);

    void onEnter() override;
    void onExit() override;

protected:
    /// Hooks for subclasses: the press look changed, or the enabled/bright look changed.
    virtual void onPressStateChanged() {}
    virtual void onBrightStateChanged() {}
    /// Called after the layout pass placed this widget (containers lay out their content).
    virtual void onLayoutPassed() {}
    /// Claims touches for the whole subtree of a scroll view (ScrollView overrides).
    virtual void interceptTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint) {}

    void fireTouchEvent(TouchEventType type);
    void fireClick();

private:
    void updateListener();
    ScrollView* scrollParent() const;

    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_pressed = false;
    bool m_tracking = false;        ///< a claimed touch is in progress
    bool m_pressCancelled = false;  ///< ... but no longer counts as a press
    Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    LayoutRule m_layoutRule;
    Ptr<EventListenerTouchOneByOne> m_listener;
};

}  // namespace engine::ui
