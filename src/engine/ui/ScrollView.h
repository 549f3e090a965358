// ScrollView: a clipping panel whose inner container (holding the content) the player drags,
// with inertia after a fling, bounce at the edges and timed scrolls. ListView and PageView
// build on it.
//
// Touches: the scroll view claims touches on its box, and widgets inside its content pass
// their own touches on to it (Widget::interceptTouch), so dragging works over buttons too. A
// touch that moves more than kDragDistance starts a drag, which cancels the press of the
// widget under the finger. A dialog may also call touchBegan/Moved/Ended by hand.
//
// Notifications (addEventListener): "moved" on every drag step, then, when the content comes
// to rest against an edge, "nextPage" at the end (bottom or right) and "perPage" at the start
// (top or left). Subclasses add their own ("clicked", "pageTurned").
#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal, Both };
    /// sender, notification name, item or page index (-1 when none applies).
    using EventCallback = std::function<void(Widget*, const std::string&, int)>;
    static constexpr float kDragDistance = 10.f;

    ScrollView();
    static Ptr<ScrollView> create() { return make<ScrollView>(); }

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    /// The content box; never smaller than the view. Resizing shows the start (top / left).
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Layout* getInnerContainer() const { return m_inner.get(); }
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertia; }

    /// Moves the content so that `offset` (the inner container's position, clamped to the
    /// scroll range) shows; over `time` seconds with an ease-out, or at once when 0.
    void scrollToOffset(const Vec2& offset, float time);
    void jumpToTop() { scrollToOffset({getInnerOffset().x, minOffset().y}, 0.f); }
    void jumpToBottom() { scrollToOffset({getInnerOffset().x, 0.f}, 0.f); }
    void scrollToTop(float time) { scrollToOffset({getInnerOffset().x, minOffset().y}, time); }
    void scrollToBottom(float time) { scrollToOffset({getInnerOffset().x, 0.f}, time); }
    void jumpToLeft() { scrollToOffset({0.f, getInnerOffset().y}, 0.f); }
    void jumpToRight() { scrollToOffset({minOffset().x, getInnerOffset().y}, 0.f); }
    /// The inner container's position. Its range is minOffset() .. (0, 0): y = 0 shows the
    /// bottom of the content and minOffset().y its top; x = 0 shows the left end.
    Vec2 getInnerOffset() const;
    /// (view width - inner width, view height - inner height), each at most 0.
    Vec2 minOffset() const;
    bool isScrolling() const { return m_autoScroll || m_flinging || m_dragging; }

    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    bool touchBegan(const Vec2& worldPoint) override;
    void touchMoved(const Vec2& worldPoint) override;
    void touchEnded(const Vec2& worldPoint) override;
    void touchCancelled() override;

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void update(float dt) override;

protected:
    void interceptTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;
    /// A touch ended without a drag (a tap) at `worldPoint`.
    virtual void onTap(const Vec2& worldPoint) {}
    /// A drag ended; the default flings (inertia) or bounces back.
    virtual void onDragEnded(const Vec2& velocity);
    /// The content came to rest (after a drag, fling or timed scroll).
    virtual void onScrollStopped();
    void notify(const std::string& name, int index = -1);
    void setInnerOffset(Vec2 offset);
    Vec2 clampOffset(Vec2 offset) const;
    bool isDragging() const { return m_dragging; }

private:
    void beginSession(const Vec2& worldPoint, Widget* sender);
    void moveSession(const Vec2& worldPoint);
    void endSession(const Vec2& worldPoint);
    void cancelSession();
    Vec2 filterByDirection(Vec2 v) const;
    void stopMotion();

    Ptr<Layout> m_inner;
    Direction m_direction = Direction::Vertical;
    bool m_bounce = true;
    bool m_inertia = true;
    EventCallback m_eventCallback;

    // The touch in progress.
    bool m_session = false;
    bool m_dragging = false;
    bool m_ownSession = false;  ///< through this view's own listener, not a content widget
    WeakPtr<Node> m_sender;     ///< the content widget the touch began on
    Vec2 m_sessionStart, m_lastPoint;
    struct Sample {
        float time;       ///< of the move
        float sinceLast;  ///< since the previous move (or the touch began)
        Vec2 delta;
    };
    float m_sessionTime = 0.f;
    std::vector<Sample> m_samples;
    float m_clock = 0.f;

    // Motion without a finger.
    bool m_flinging = false;
    Vec2 m_velocity;
    bool m_autoScroll = false;
    Vec2 m_autoFrom, m_autoTo;
    float m_autoTime = 0.f, m_autoElapsed = 0.f;
};

}  // namespace engine::ui
