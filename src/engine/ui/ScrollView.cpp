/*
 * Moves an inner container behind a clipped view by changing its position. A touch becomes a
 * session, begun either by the view's own touch or by a content widget through interceptTouch, and
 * turns into a drag once it has gone far enough. Its end leads to onTap or onDragEnded, and the
 * latter may start a fling or a timed scroll. Both are advanced by update, which also runs the
 * clock that times the drag samples, and both finish in onScrollStopped. Starting a session or a
 * new scroll stops the motion in progress.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float kBounceResistance = 0.5f;  // content follows half the finger past an edge
constexpr float kBounceBackTime = 0.25f;
constexpr float kInertiaDecay = 4.f;  // velocity falls by e^-4 per second
// A release at or below this speed does not fling, and a running fling ends when it drops below
// it.
constexpr float kMinFlingSpeed = 30.f;
constexpr float kSampleWindow = 0.1f;  // seconds of moves that make the fling velocity
constexpr float kEdgeEpsilon = 0.5f;
}  // namespace

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_inner = Layout::create();
    addChild(m_inner);
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (m_inner) {
        setInnerContainerSize(m_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Content smaller than the view is enlarged to it, so the scroll range becomes zero, not
    // positive. A view 300 high with content 1000 high gives a lowest y of -700, which shows the
    // top.
    m_inner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    stopMotion();
    setInnerOffset({0.f, minOffset().y});
}

Size ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

Vec2 ScrollView::getInnerOffset() const {
    return m_inner->getPosition();
}

Vec2 ScrollView::minOffset() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    Vec2 lo = minOffset();
    return {std::clamp(offset.x, lo.x, 0.f), std::clamp(offset.y, lo.y, 0.f)};
}

void ScrollView::setInnerOffset(Vec2 offset) {
    // Not clamped here, because a bouncing drag or fling has to place the content past an edge.
    m_inner->setPosition(offset);
}

Vec2 ScrollView::filterByDirection(Vec2 v) const {
    if (m_direction == Direction::Vertical) {
        v.x = 0.f;
    } else if (m_direction == Direction::Horizontal) {
        v.y = 0.f;
    }
    return v;
}

void ScrollView::stopMotion() {
    m_flinging = false;
    m_autoScroll = false;
}

void ScrollView::scrollToOffset(const Vec2& offset, float time) {
    stopMotion();
    Vec2 target = clampOffset(offset);
    // An immediate move does not call onScrollStopped; a timed one does when update finishes it.
    // Past this point the time is above zero, so update can divide by it.
    if (time <= 0.f) {
        setInnerOffset(target);
        return;
    }
    m_autoScroll = true;
    m_autoFrom = getInnerOffset();
    m_autoTo = target;
    m_autoTime = time;
    m_autoElapsed = 0.f;
}

void ScrollView::notify(const std::string& name, int index) {
    if (m_eventCallback) {
        // The call runs on a copy, so a listener may replace itself through addEventListener while
        // it is running.
        auto callback = m_eventCallback;
        callback(this, name, index);
    }
}

// ---- touches ----------------------------------------------------------------------------------

bool ScrollView::touchBegan(const Vec2& worldPoint) {
    if (m_session) {
        return false;  // the touch already reaches us through a content widget
    }
    if (!Layout::touchBegan(worldPoint)) {
        return false;
    }
    beginSession(worldPoint, nullptr);
    return true;
}

void ScrollView::touchMoved(const Vec2& worldPoint) {
    // False when a content widget owns the session: its moves arrive through interceptTouch and
    // must not be applied twice. Read before the base call, so the state on arrival decides.
    bool own = m_session && m_ownSession;
    Layout::touchMoved(worldPoint);
    if (own) {
        moveSession(worldPoint);
    }
}

void ScrollView::touchEnded(const Vec2& worldPoint) {
    bool own = m_session && m_ownSession;
    Layout::touchEnded(worldPoint);
    if (own) {
        endSession(worldPoint);
    }
}

void ScrollView::touchCancelled() {
    bool own = m_session && m_ownSession;
    Layout::touchCancelled();
    if (own) {
        cancelSession();
    }
}

void ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    switch (type) {
        case TouchEventType::Began:
            if (!m_session && isEnabled() && isTouchEnabled()) {
                beginSession(worldPoint, sender);
            }
            break;
        case TouchEventType::Moved:
            // Only the widget that began the session may continue it. An own session has no
            // sender, so a widget's events do not match it.
            if (m_session && m_sender.lock().get() == sender) {
                moveSession(worldPoint);
            }
            break;
        case TouchEventType::Ended:
            if (m_session && m_sender.lock().get() == sender) {
                endSession(worldPoint);
            }
            break;
        case TouchEventType::Canceled:
            if (m_session && m_sender.lock().get() == sender) {
                cancelSession();
            }
            break;
    }
}

void ScrollView::beginSession(const Vec2& worldPoint, Widget* sender) {
    stopMotion();
    m_session = true;
    m_dragging = false;
    m_sender = sender ? sender->getPtr() : nullptr;
    m_ownSession = sender == nullptr;
    m_sessionStart = m_lastPoint = worldPoint;
    m_sessionTime = m_clock;
    m_samples.clear();
}

void ScrollView::moveSession(const Vec2& worldPoint) {
    // Listeners called below may drop the last reference to this view; this one keeps it alive
    // until the method returns.
    auto keep = getPtr();
    // Finger movement in this view's own space (the view may be scaled).
    Vec2 delta =
        filterByDirection(convertToNodeSpace(worldPoint) - convertToNodeSpace(m_lastPoint));
    m_lastPoint = worldPoint;
    if (!m_dragging) {
        // Only movement along the scroll direction counts: in a vertical view, 40 sideways and 6
        // down is not yet a drag.
        Vec2 total = filterByDirection(worldPoint - m_sessionStart);
        if (total.length() < kDragDistance) {
            return;
        }
        m_dragging = true;
        // The first step covers the whole way from the touch point, so the distance spent on
        // reaching the threshold is not lost.
        delta =
            filterByDirection(convertToNodeSpace(worldPoint) - convertToNodeSpace(m_sessionStart));
        if (auto sender = std::dynamic_pointer_cast<Widget>(m_sender.lock())) {
            sender->cancelPress();  // a drag is no click
        }
    }
    Vec2 current = getInnerOffset();
    Vec2 lo = minOffset();
    Vec2 next = current + delta;
    if (m_bounce) {
        // Past an edge the content follows the finger only half way.
        auto resist = [](float now, float step, float min) {
            // A step that ends outside is halved as a whole: from 0, a step of 8 moves the content
            // by 4.
            bool outside = now + step > 0.f || now + step < min;
            return outside ? now + step * kBounceResistance : now + step;
        };
        next = {resist(current.x, delta.x, lo.x), resist(current.y, delta.y, lo.y)};
    } else {
        next = clampOffset(next);
    }
    setInnerOffset(next);
    float last = m_samples.empty() ? m_sessionTime : m_samples.back().time;
    m_samples.push_back({m_clock, m_clock - last, delta});
    notify("moved");
}

void ScrollView::endSession(const Vec2& worldPoint) {
    auto keep = getPtr();
    bool dragged = m_dragging;
    // The session is closed before the handlers run, so they already see the view as no longer
    // dragged.
    m_session = false;
    m_dragging = false;
    m_sender.reset();
    if (!dragged) {
        onTap(worldPoint);
        return;
    }
    // The speed of the last moves, counting the time the finger rested before lifting.
    Vec2 sum;
    // Example: a lift at 2.00 after moves of 12 at 1.96 and 1.98, each 0.02 after the one before,
    // gives 24 / (0.02 + 0.04) = 400 per second. After a rest longer than the window no sample
    // counts and the speed is zero.
    float span = m_clock - (m_samples.empty() ? m_clock : m_samples.back().time);
    for (auto it = m_samples.rbegin(); it != m_samples.rend(); ++it) {
        if (m_clock - it->time > kSampleWindow) {
            break;
        }
        sum += it->delta;
        span += it->sinceLast;
    }
    // The clock advances only in update, so a whole drag within one frame would otherwise divide
    // by zero.
    span = std::max(span, 1.f / 60.f);
    onDragEnded(sum / span);
}

void ScrollView::cancelSession() {
    bool dragged = m_dragging;
    m_session = false;
    m_dragging = false;
    m_sender.reset();
    if (dragged) {
        // Zero velocity rules out a fling but still lets the content return from past an edge.
        onDragEnded({});
    }
}

void ScrollView::onDragEnded(const Vec2& velocity) {
    Vec2 offset = getInnerOffset();
    if (!(clampOffset(offset) == offset)) {
        scrollToOffset(offset, kBounceBackTime);  // clamped: back to the edge
        return;
    }
    if (m_inertia && velocity.length() > kMinFlingSpeed) {
        m_flinging = true;
        m_velocity = velocity;
        return;
    }
    onScrollStopped();
}

void ScrollView::onScrollStopped() {
    Vec2 offset = getInnerOffset();
    Vec2 lo = minOffset();
    // Direction Both is judged by its vertical position alone.
    bool vertical = m_direction != Direction::Horizontal;
    float pos = vertical ? offset.y : offset.x;
    float min = vertical ? lo.y : lo.x;
    if (min > -kEdgeEpsilon) {
        return;  // the content fits: no pages
    }
    // The end of a vertical list is its bottom (offset 0); of a horizontal one its right.
    bool atEnd = vertical ? pos > -kEdgeEpsilon : pos < min + kEdgeEpsilon;
    bool atStart = vertical ? pos < min + kEdgeEpsilon : pos > -kEdgeEpsilon;
    if (atEnd) {
        notify("nextPage");
    } else if (atStart) {
        notify("perPage");
    }
}

void ScrollView::update(float dt) {
    m_clock += dt;
    if (m_autoScroll) {
        m_autoElapsed += dt;
        float t = std::min(1.f, m_autoElapsed / m_autoTime);
        // Fast at first, then slowing: at half the time, 1 - 0.125 = 0.875 of the way is done.
        float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        setInnerOffset(m_autoFrom + (m_autoTo - m_autoFrom) * eased);
        if (t >= 1.f) {
            m_autoScroll = false;
            onScrollStopped();
        }
        return;
    }
    if (m_flinging) {
        Vec2 offset = getInnerOffset() + m_velocity * dt;
        // Scaling by dt makes the decay follow time, not the number of frames: 400 falls to about
        // 54 after half a second.
        m_velocity *= std::exp(-kInertiaDecay * dt);
        Vec2 clamped = clampOffset(offset);
        if (!(clamped == offset)) {
            m_flinging = false;
            // With bounce the overshoot is shown first and onScrollStopped waits for the scroll
            // back; without it the content rests at the edge at once.
            if (m_bounce) {
                setInnerOffset(offset);
                scrollToOffset(clamped, kBounceBackTime);
            } else {
                setInnerOffset(clamped);
                onScrollStopped();
            }
            return;
        }
        setInnerOffset(offset);
        if (m_velocity.length() < kMinFlingSpeed) {
            m_flinging = false;
            onScrollStopped();
        }
    }
}

}  // namespace engine::ui
