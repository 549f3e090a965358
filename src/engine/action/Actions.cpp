/*
 * Computes node changes from a recorded start state and a progress value, and combines actions
 * into larger ones. Start values are read in startWithTarget, so restarting an action works from
 * the node's state at that moment. Sequence, Spawn and Repeat drive their children through
 * startWithTarget, update and stop with a local progress, whereas RepeatForever and Speed pass
 * time on through step. A child's effect may remove the node and so stop the whole tree, which is
 * why composites test m_target again after updating a child.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Clamping comes first, so eased progress outside 0..1 cannot wrap the byte; adding a half then
// rounds, 127.5 to 128, while 255.5 still truncates to 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

// Yields a at t = 0 and d at t = 1; b and c pull the curve without, in general, lying on it. With
// 0, 0, 10, 10 and t = 0.5 the result is 3.75 + 1.25 = 5.
float cubicBezier(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

}  // namespace

// ---- moves ------------------------------------------------------------------------------------

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) {
        return;
    }
    // Whatever else moved the node since our last step is kept (moves stack).
    Vec2 current = m_target->getPosition();
    // With a delta of 100, t = 0.2 writes 20. If something else then moves the node to 25, the
    // start becomes 5 and t = 0.3 writes 35.
    m_start += current - m_previous;
    Vec2 p = m_start + m_delta * t;
    m_target->setPosition(p);
    m_previous = p;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Recomputed at each start, so a repeated run still heads for m_end. Movement added by others
    // while it runs shifts the landing point too.
    m_delta = m_end - target->getPosition();
}

// ---- scale and rotation -----------------------------------------------------------------------

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (m_target) {
        m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
    }
}

void ScaleBy::startWithTarget(Node* target) {
    m_byX = m_endX;
    m_byY = m_endY;
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // The end values serve as factors here: scale 2 with factor 1.5 gives a delta of 1 and ends at
    // 3. A second run starts from 3 and ends at 4.5.
    m_deltaX = m_startX * m_byX - m_startX;
    m_deltaY = m_startY * m_byY - m_startY;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) {
        m_target->setRotation(m_start + m_delta * t);
    }
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float start = std::fmod(m_start, 360.f);
    m_start = start;
    // Picks the shorter way round. From 370, reduced to 10, to 350 the difference 340 becomes -20,
    // so the node ends at -10, the same direction as 350. A difference of exactly 180 is left
    // alone.
    float diff = std::fmod(m_end - start, 360.f);
    if (diff > 180.f) {
        diff -= 360.f;
    } else if (diff < -180.f) {
        diff += 360.f;
    }
    m_delta = diff;
}

// ---- opacity and colour -----------------------------------------------------------------------

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) {
        m_target->setOpacity(toByte(lerp(m_from, m_to, t)));
    }
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (m_target) {
        m_target->setColor({toByte(lerp(m_from.r, m_to.r, t)), toByte(lerp(m_from.g, m_to.g, t)),
                            toByte(lerp(m_from.b, m_to.b, t))});
    }
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t) {
    if (m_target) {
        // Computed from m_from, not from the last colour shown, so clamping does not build up: 200
        // with a change of 100 shows 255 from t = 0.55 on.
        m_target->setColor({toByte(m_from.r + m_dr * t), toByte(m_from.g + m_dg * t),
                            toByte(m_from.b + m_db * t)});
    }
}

// ---- jumps and curves -------------------------------------------------------------------------

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) {
        return;
    }
    // frac is the progress inside the current jump: two jumps at t = 0.375 give 0.75. The parabola
    // below is 0 at both ends of a jump and reaches m_height at 0.5; at 0.75 it gives three
    // quarters of the height.
    float frac = std::fmod(t * static_cast<float>(m_jumps), 1.f);
    // Also covers eased progress above 1, where the remainder would otherwise begin another hop.
    if (t >= 1.f) {
        frac = 0.f;  // land exactly
    }
    float y = m_height * 4.f * frac * (1.f - frac) + m_delta.y * t;
    float x = m_delta.x * t;
    Vec2 current = m_target->getPosition();
    m_start += current - m_previous;
    Vec2 p = m_start + Vec2{x, y};
    m_target->setPosition(p);
    m_previous = p;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) {
        return;
    }
    const BezierConfig& c = m_config;
    // The curve is an offset from the start, hence the first point 0; m_start is added below and
    // takes in outside movement as in MoveBy.
    float x = cubicBezier(0.f, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
    float y = cubicBezier(0.f, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
    Vec2 current = m_target->getPosition();
    m_start += current - m_previous;
    Vec2 p = m_start + Vec2{x, y};
    m_target->setPosition(p);
    m_previous = p;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 s = target->getPosition();
    // m_to keeps the absolute points and is left unchanged, so a restart from elsewhere derives
    // fresh offsets.
    m_config = {m_to.controlPoint1 - s, m_to.controlPoint2 - s, m_to.endPosition - s};
}

// ---- blink ------------------------------------------------------------------------------------

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target || m_blinks <= 0) {
        return;
    }
    if (t >= 1.f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.f / static_cast<float>(m_blinks);
    float m = std::fmod(t, slice);
    // A blink shows the flipped state first, then the original. With two blinks the slice is 0.5:
    // t = 0.1 is flipped, t = 0.3 is original.
    m_target->setVisible(m > slice / 2.f ? m_originalVisible : !m_originalVisible);
}

void Blink::stop() {
    // Stopping halfway could otherwise leave the node in the flipped state. This must precede the
    // base stop(), which clears m_target.
    if (m_target) {
        m_target->setVisible(m_originalVisible);
    }
    ActionInterval::stop();
}

// ---- sequence ---------------------------------------------------------------------------------

Sequence::Sequence(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second)
    : ActionInterval(first->getDuration() + second->getDuration()) {
    // The base initialiser has already read both durations, so the pointers can be moved from
    // here.
    m_actions[0] = std::move(first);
    m_actions[1] = std::move(second);
    m_split = m_duration > 0.f ? m_actions[0]->getDuration() / m_duration : 0.f;
}

Ptr<Sequence> Sequence::createWithActions(std::vector<Ptr<FiniteTimeAction>> actions) {
    // Null entries are dropped first, since the constructor dereferences both of its children.
    // Zero-length delays then fill the list up to the two it needs.
    std::erase(actions, nullptr);
    if (actions.empty()) {
        actions.push_back(DelayTime::create(0.f));
    }
    if (actions.size() == 1) {
        actions.push_back(DelayTime::create(0.f));
    }
    Ptr<FiniteTimeAction> acc = actions[0];
    // Builds pairs from the left and keeps the last action for the final pair: a, b, c, d become
    // (((a, b), c), d).
    for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
        acc = make<Sequence>(acc, actions[i]);
    }
    return make<Sequence>(acc, actions.back());
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no child has started. update() starts a child when its turn comes, so the
    // second reads its start state after the first has finished.
    m_last = -1;
}

void Sequence::update(float t) {
    if (!m_target) {
        return;
    }
    // Decide by time, not by ratio, so that nested sequences do not lose a step to rounding.
    constexpr float kEpsilon = 1e-5f;
    const float d0 = m_actions[0]->getDuration();
    const float d1 = m_actions[1]->getDuration();
    const float time = t == 1.f ? m_duration : t * m_duration;
    int found;
    float local;
    // With durations 1 and 3, t = 0.5 is time 2, which selects the second child at local 1/3. A
    // first child of zero length is never selected here; it runs whole in the skip branch below.
    if (d0 > 0.f && time + kEpsilon < d0) {
        found = 0;
        local = time / d0;
    } else {
        found = 1;
        local = d1 > 0.f ? (time - d0) / d1 : 1.f;
        // The tolerance can select the second child just before d0, which would give it a slightly
        // negative progress.
        if (d1 > 0.f && local < 0.f) {
            local = 0.f;
        }
    }
    if (found == 1) {
        if (m_last == -1) {
            // The first action was skipped over in one step: run it whole.
            m_last = 0;
            m_actions[0]->startWithTarget(m_target);
        }
        if (m_last == 0) {
            // Puts the first child exactly at its end before the second starts, even when a long
            // frame jumped past its last part.
            m_actions[0]->update(1.f);
            if (!m_target) {
                return;  // the action removed the node
            }
            m_actions[0]->stop();
        }
    } else if (m_last == 1) {
        // An easing swung back into the first action.
        m_actions[1]->update(0.f);
        if (!m_target) {
            return;
        }
        // An interval has just been set back to its start state, so the first child restarts from
        // there.
        m_actions[1]->stop();
    }
    // update() adds no elapsed time to a child, so this return serves instants that have fired and
    // intervals of zero length.
    if (found == m_last && m_actions[found]->isDone()) {
        return;
    }
    if (found != m_last) {
        m_last = found;
        m_actions[found]->startWithTarget(m_target);
    }
    m_actions[found]->update(local);
}

void Sequence::stop() {
    // The child at m_last is the one that can still be running; the other was stopped at the
    // switch or not started.
    if (m_last != -1 && m_actions[m_last]->isRunning()) {
        m_actions[m_last]->stop();
    }
    ActionInterval::stop();
}

// ---- spawn ------------------------------------------------------------------------------------

namespace {
float longest(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    float d = 0.f;
    for (const auto& a : actions) {
        // This runs in the base initialiser, before the constructor body removes null entries.
        if (a) {
            d = std::max(d, a->getDuration());
        }
    }
    return d;
}
}  // namespace

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(longest(actions)), m_actions(std::move(actions)) {
    std::erase(m_actions, nullptr);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : m_actions) {
        a->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    for (auto& a : m_actions) {
        if (!m_target) {
            return;
        }
        // Covers a child stopped in the meantime, which has no node left to work on.
        if (!a->isRunning()) {
            continue;
        }
        float d = a->getDuration();
        float local;
        if (d >= m_duration) {
            local = t;  // the longest follows the (possibly eased) progress exactly
        } else if (d <= 0.f) {
            local = 1.f;
        } else {
            // Converts shared progress into the child's own: in a spawn of 4 seconds, a 1-second
            // child gets 0.5 at t = 0.125 and stays at 1 from t = 0.25 until the spawn stops.
            local = std::min(1.f, t * m_duration / d);
        }
        a->update(local);
    }
}

void Spawn::stop() {
    for (auto& a : m_actions) {
        if (a->isRunning()) {
            a->stop();
        }
    }
    ActionInterval::stop();
}

// ---- repeat -----------------------------------------------------------------------------------

Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      m_inner(std::move(action)),
      m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_count = 0;
    // With zero repeats the inner action is not started, and update() then leaves it alone as
    // well.
    if (m_times > 0) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::update(float t) {
    float total = t * static_cast<float>(m_times);
    // Pins the total so that overshoot adds no round and rounding cannot lose the last one.
    if (t >= 1.f) {
        total = static_cast<float>(m_times);
    }
    // total counts rounds: 3 repeats at t = 0.5 give 1.5, so the first round is completed and the
    // second gets 0.5. One frame may span several rounds; a loop runs them one by one so that
    // effects inside them are not skipped.
    while (m_count < m_times && total >= static_cast<float>(m_count + 1)) {
        m_inner->update(1.f);
        if (!m_target) {
            return;
        }
        m_inner->stop();
        ++m_count;
        // Restarting reads the node's state anew, so a MoveBy travels on from where the last round
        // ended. After the final round nothing is restarted.
        if (m_count < m_times) {
            m_inner->startWithTarget(m_target);
        }
    }
    if (m_count < m_times) {
        m_inner->update(total - static_cast<float>(m_count));
    }
}

void Repeat::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_target) {
        return;
    }
    if (m_inner->isDone()) {
        // Carry the time past the end into the next round (once per frame).
        double over = m_inner->getElapsed() - m_inner->getDuration();
        // The excess had to be read before this restart, which sets the elapsed time to 0. A frame
        // of 1.2 seconds on a 0.5-second round passes on 0.7, and what is left over from that is
        // carried on in the next frame.
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (over > 0.0 && m_inner->getDuration() > 0.f) {
            m_inner->step(static_cast<float>(over));
        }
    }
}

void RepeatForever::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    Action::stop();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::step(float dt) {
    // The inner action sees scaled time: speed 2 turns a frame of 0.02 seconds into 0.04.
    m_inner->step(dt * m_speed);
}

void Speed::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    Action::stop();
}

TargetedAction::TargetedAction(const Ptr<Node>& target, Ptr<FiniteTimeAction> action)
    : ActionInterval(action->getDuration()), m_forced(target), m_inner(std::move(action)) {}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action binds to the forced node, while this one stays bound to the node it runs
    // on. If the forced node is gone, nothing is started but the duration still passes, so a
    // surrounding sequence keeps its timing.
    if (Ptr<Node> forced = m_forced.lock()) {
        m_inner->startWithTarget(forced.get());
    }
}

void TargetedAction::update(float t) {
    Ptr<Node> forced = m_forced.lock();
    if (forced && m_inner->isRunning()) {
        m_inner->update(t);
    }
}

void TargetedAction::stop() {
    // Once the forced node is gone, the inner action's plain target pointer dangles, and a stop()
    // that touches its target, as Blink's does, must not run.
    if (!m_forced.expired() && m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

// ---- instants ---------------------------------------------------------------------------------

void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (m_fn) {
        m_fn();
    }
}

void CallFuncN::execute() {
    if (m_fn) {
        m_fn(m_target);
    }
}

void Show::execute() {
    m_target->setVisible(true);
}

void Hide::execute() {
    m_target->setVisible(false);
}

void ToggleVisibility::execute() {
    m_target->setVisible(!m_target->isVisible());
}

void Place::execute() {
    m_target->setPosition(m_position);
}

void RemoveSelf::execute() {
    // Removal may stop this action during the call and clear m_target, so nothing may use the
    // target after it.
    m_target->removeFromParent(m_cleanup);
}

}  // namespace engine
