// The concrete actions. Each is made by `X::create(...)` and run with node->runAction(...).
// "By" actions change by an amount from wherever the node is when they start; "To" actions go
// to a value. Moves stack: two moves running at once on one node add up.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// ---- interval actions -------------------------------------------------------------------------

class MoveBy : public ActionInterval {
public:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}
    static Ptr<MoveBy> create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

class MoveTo : public MoveBy {
public:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), m_end(position) {}
    static Ptr<MoveTo> create(float duration, Vec2 position) {
        return make<MoveTo>(duration, position);
    }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    ScaleTo(float duration, float sx, float sy)
        : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    static Ptr<ScaleTo> create(float duration, float s) { return make<ScaleTo>(duration, s, s); }
    static Ptr<ScaleTo> create(float duration, float sx, float sy) {
        return make<ScaleTo>(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_endX, m_endY;
    float m_startX = 1.f, m_startY = 1.f;
    float m_deltaX = 0.f, m_deltaY = 0.f;
};

/// Multiplies the scale by (sx, sy).
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
    static Ptr<ScaleBy> create(float duration, float s) { return make<ScaleBy>(duration, s, s); }
    static Ptr<ScaleBy> create(float duration, float sx, float sy) {
        return make<ScaleBy>(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;

private:
    float m_byX = 1.f, m_byY = 1.f;
};

/// Rotates by an angle in degrees (clockwise for positive).
class RotateBy : public ActionInterval {
public:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}
    static Ptr<RotateBy> create(float duration, float degrees) {
        return make<RotateBy>(duration, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_delta;
    float m_start = 0.f;
};

/// Rotates to an angle the short way round.
class RotateTo : public RotateBy {
public:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0.f), m_end(degrees) {}
    static Ptr<RotateTo> create(float duration, float degrees) {
        return make<RotateTo>(duration, degrees);
    }
    void startWithTarget(Node* target) override;

private:
    float m_end;
};

class FadeTo : public ActionInterval {
public:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}
    static Ptr<FadeTo> create(float duration, uint8_t opacity) {
        return make<FadeTo>(duration, opacity);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_to;
    uint8_t m_from = 255;
};

/// Fades to 255 from the current opacity.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    static Ptr<FadeIn> create(float duration) { return make<FadeIn>(duration); }
};

/// Fades to 0 from the current opacity.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    static Ptr<FadeOut> create(float duration) { return make<FadeOut>(duration); }
};

class TintTo : public ActionInterval {
public:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_to(color) {}
    static Ptr<TintTo> create(float duration, Color3B color) {
        return make<TintTo>(duration, color);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_to;
    Color3B m_from;
};

/// Changes the colour by signed amounts per channel.
class TintBy : public ActionInterval {
public:
    TintBy(float duration, int dr, int dg, int db)
        : ActionInterval(duration), m_dr(dr), m_dg(dg), m_db(db) {}
    static Ptr<TintBy> create(float duration, int dr, int dg, int db) {
        return make<TintBy>(duration, dr, dg, db);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int m_dr, m_dg, m_db;
    Color3B m_from;
};

/// Hops `jumps` times along `delta`, each hop `height` high. Stacks like MoveBy.
class JumpBy : public ActionInterval {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps) {
        return make<JumpBy>(duration, delta, height, jumps);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_start;
    Vec2 m_previous;
};

class JumpTo : public JumpBy {
public:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), m_end(position) {}
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps) {
        return make<JumpTo>(duration, position, height, jumps);
    }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

/// A cubic Bezier path: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// The points are relative to the start position. Stacks like MoveBy.
class BezierBy : public ActionInterval {
public:
    BezierBy(float duration, const BezierConfig& config)
        : ActionInterval(duration), m_config(config) {}
    static Ptr<BezierBy> create(float duration, const BezierConfig& config) {
        return make<BezierBy>(duration, config);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config;
    Vec2 m_start;
    Vec2 m_previous;
};

/// The points are absolute (in the parent's space).
class BezierTo : public BezierBy {
public:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, {}), m_to(config) {}
    static Ptr<BezierTo> create(float duration, const BezierConfig& config) {
        return make<BezierTo>(duration, config);
    }
    void startWithTarget(Node* target) override;

private:
    BezierConfig m_to;
};

/// Toggles visibility `blinks` times; restores the original visibility when it stops.
class Blink : public ActionInterval {
public:
    Blink(float duration, int blinks) : ActionInterval(duration), m_blinks(blinks) {}
    static Ptr<Blink> create(float duration, int blinks) { return make<Blink>(duration, blinks); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_blinks;
    bool m_originalVisible = true;
};

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    static Ptr<DelayTime> create(float duration) { return make<DelayTime>(duration); }
};

// ---- composition ------------------------------------------------------------------------------

/// Runs actions one after the other. Made of pairs (a, b) internally.
class Sequence : public ActionInterval {
public:
    Sequence(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second);
    static Ptr<Sequence> createWithActions(std::vector<Ptr<FiniteTimeAction>> actions);
    template <typename... A>
    static Ptr<Sequence> create(A&&... actions) {
        static_assert(sizeof...(A) > 0, "a sequence needs an action");
        return createWithActions({Ptr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Ptr<FiniteTimeAction> m_actions[2];
    float m_split = 0.f;
    int m_last = -1;
};

/// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> createWithActions(std::vector<Ptr<FiniteTimeAction>> actions) {
        return make<Spawn>(std::move(actions));
    }
    template <typename... A>
    static Ptr<Spawn> create(A&&... actions) {
        static_assert(sizeof...(A) > 0, "a spawn needs an action");
        return createWithActions({Ptr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Ptr<FiniteTimeAction>> m_actions;
};

/// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    Repeat(Ptr<FiniteTimeAction> action, unsigned times);
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times) {
        return make<Repeat>(std::move(action), times);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Ptr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_count = 0;
};

/// Restarts an interval action whenever it ends, until stopped. Cannot be part of a sequence.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Ptr<ActionInterval> action) : m_inner(std::move(action)) {}
    static Ptr<RepeatForever> create(Ptr<ActionInterval> action) {
        return make<RepeatForever>(std::move(action));
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    Ptr<ActionInterval> m_inner;
};

/// Runs an action faster (speed > 1) or slower. Cannot be part of a sequence.
class Speed : public Action {
public:
    Speed(Ptr<ActionInterval> action, float speed) : m_inner(std::move(action)), m_speed(speed) {}
    static Ptr<Speed> create(Ptr<ActionInterval> action, float speed) {
        return make<Speed>(std::move(action), speed);
    }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return m_inner->isDone(); }

private:
    Ptr<ActionInterval> m_inner;
    float m_speed;
};

/// Runs an action on another node (held weakly: nothing happens once it is gone), as part of
/// this node's sequence.
class TargetedAction : public ActionInterval {
public:
    TargetedAction(const Ptr<Node>& target, Ptr<FiniteTimeAction> action);
    static Ptr<TargetedAction> create(const Ptr<Node>& target, Ptr<FiniteTimeAction> action) {
        return make<TargetedAction>(target, std::move(action));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    WeakPtr<Node> m_forced;
    Ptr<FiniteTimeAction> m_inner;
};

// ---- instant actions --------------------------------------------------------------------------

class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    static Ptr<CallFunc> create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }

protected:
    void execute() override;

private:
    std::function<void()> m_fn;
};

/// A call that gets the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : m_fn(std::move(fn)) {}
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn) {
        return make<CallFuncN>(std::move(fn));
    }

protected:
    void execute() override;

private:
    std::function<void(Node*)> m_fn;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create() { return make<Show>(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create() { return make<Hide>(); }

protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static Ptr<ToggleVisibility> create() { return make<ToggleVisibility>(); }

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    explicit Place(Vec2 position) : m_position(position) {}
    static Ptr<Place> create(Vec2 position) { return make<Place>(position); }

protected:
    void execute() override;

private:
    Vec2 m_position;
};

/// Removes the node from its parent (with cleanup by default): its other actions stop too.
class RemoveSelf : public ActionInstant {
public:
    explicit RemoveSelf(bool cleanup = true) : m_cleanup(cleanup) {}
    static Ptr<RemoveSelf> create(bool cleanup = true) { return make<RemoveSelf>(cleanup); }

protected:
    void execute() override;

private:
    bool m_cleanup;
};

}  // namespace engine
