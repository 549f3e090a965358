// Easing: curves that map linear progress t (0..1) to shaped progress, as plain functions
// (engine::ease::*) and as actions wrapping an interval action (EaseBackOut::create(a), ...).
// Every curve gives 0 at 0 and 1 at 1; back and elastic overshoot in between.
#pragma once

#include "engine/action/Action.h"

#include <functional>

namespace engine {

namespace ease {
float linear(float t);
/// t^rate, and its mirror images.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
/// Elastic: period 0.3 is the usual spring (0.45 for in-out).
float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float elasticInOut(float t, float period = 0.45f);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
/// The CSS-style cubic Bezier timing curve through (0,0), (x1,y1), (x2,y2), (1,1); x1 and x2
/// are clamped to 0..1 so that the curve is a function of t.
float cubicBezier(float t, float x1, float y1, float x2, float y2);
}  // namespace ease

/// Runs an interval action with its progress passed through a curve.
class EaseAction : public ActionInterval {
public:
    EaseAction(Ptr<ActionInterval> inner, std::function<float(float)> curve);
    static Ptr<EaseAction> create(Ptr<ActionInterval> inner, std::function<float(float)> curve) {
        return make<EaseAction>(std::move(inner), std::move(curve));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    Ptr<ActionInterval> m_inner;
    std::function<float(float)> m_curve;
};

// The named easing actions. Each `create` returns an EaseAction.
#define TD_EASE_ACTION(Name, fn)                                                        \
    struct Name {                                                                       \
        static Ptr<EaseAction> create(Ptr<ActionInterval> inner) {                      \
            return EaseAction::create(std::move(inner), [](float t) { return fn(t); }); \
        }                                                                               \
    };
#define TD_EASE_ACTION_P(Name, fn, defaultValue)                                            \
    struct Name {                                                                           \
        static Ptr<EaseAction> create(Ptr<ActionInterval> inner, float p = defaultValue) {  \
            return EaseAction::create(std::move(inner), [p](float t) { return fn(t, p); }); \
        }                                                                                   \
    };

TD_EASE_ACTION_P(EaseIn, ease::rateIn, 2.f)
TD_EASE_ACTION_P(EaseOut, ease::rateOut, 2.f)
TD_EASE_ACTION_P(EaseInOut, ease::rateInOut, 2.f)
TD_EASE_ACTION(EaseSineIn, ease::sineIn)
TD_EASE_ACTION(EaseSineOut, ease::sineOut)
TD_EASE_ACTION(EaseSineInOut, ease::sineInOut)
TD_EASE_ACTION(EaseExponentialIn, ease::exponentialIn)
TD_EASE_ACTION(EaseExponentialOut, ease::exponentialOut)
TD_EASE_ACTION(EaseExponentialInOut, ease::exponentialInOut)
TD_EASE_ACTION_P(EaseElasticIn, ease::elasticIn, 0.3f)
TD_EASE_ACTION_P(EaseElasticOut, ease::elasticOut, 0.3f)
TD_EASE_ACTION_P(EaseElasticInOut, ease::elasticInOut, 0.45f)
TD_EASE_ACTION(EaseBackIn, ease::backIn)
TD_EASE_ACTION(EaseBackOut, ease::backOut)
TD_EASE_ACTION(EaseBackInOut, ease::backInOut)
TD_EASE_ACTION(EaseBounceIn, ease::bounceIn)
TD_EASE_ACTION(EaseBounceOut, ease::bounceOut)
TD_EASE_ACTION(EaseBounceInOut, ease::bounceInOut)

#undef TD_EASE_ACTION
#undef TD_EASE_ACTION_P

/// Cubic Bezier timing (CSS cubic-bezier(x1, y1, x2, y2)).
struct EaseCubicBezier {
    static Ptr<EaseAction> create(Ptr<ActionInterval> inner, float x1, float y1, float x2,
                                  float y2) {
        return EaseAction::create(std::move(inner),
                                  [=](float t) { return ease::cubicBezier(t, x1, y1, x2, y2); });
    }
};

}  // namespace engine
