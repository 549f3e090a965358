/*
 * Shapes linear progress with stateless curve functions and plays an interval action through one
 * of them. EaseAction starts the inner action on its own target, then on each update bends t and
 * hands the result to the inner update, so the inner action never steps its own clock here. Curves
 * whose formula misses 0 or 1 at an end return that end value explicitly. Back and elastic results
 * leave 0..1, so an inner update must cope with such values.
 */
#include "engine/action/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace ease {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
}  // namespace

float linear(float t) {
    return t;
}

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    return std::pow(t, 1.f / rate);
}

// Each half is a power curve scaled to half height. With rate 2, t = 0.25 gives 0.5 * 0.5^2 =
// 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float rateInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) {
        return 0.5f * std::pow(t, rate);
    }
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) {
    return t >= 1.f ? 1.f : 1.f - std::cos(t * kPi / 2.f);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2.f);
}

float sineInOut(float t) {
    return t >= 1.f ? 1.f : -0.5f * (std::cos(kPi * t) - 1.f);
}

float exponentialIn(float t) {
    // The bare formula gives 2^-10, about 0.001, at t = 0, so the start is returned separately to
    // avoid a small jump.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float exponentialOut(float t) {
    return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

float exponentialInOut(float t) {
    if (t <= 0.f || t >= 1.f) {
        return t <= 0.f ? 0.f : 1.f;
    }
    t *= 2.f;
    if (t < 1.f) {
        return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    }
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) {
        return t <= 0.f ? 0.f : 1.f;
    }
    // A quarter period of phase shift puts the sine at -1 when the shifted t is 0, which makes the
    // curve land on 1. The period divides below, so it must not be zero.
    float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) {
        return t <= 0.f ? 0.f : 1.f;
    }
    float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) {
        return t <= 0.f ? 0.f : 1.f;
    }
    float s = period / 4.f;
    // Maps t to -1..1. Both branches give 0.5 at the middle, so the halves join without a step.
    t = t * 2.f - 1.f;
    if (t < 0.f) {
        return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    }
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

float backIn(float t) {
    // Negative until t is about 0.63, which is the pull back before the move: t = 0.5 gives about
    // -0.088.
    return t >= 1.f ? 1.f : t * t * ((kBack + 1.f) * t - kBack);
}

float backOut(float t) {
    if (t >= 1.f) {
        return 1.f;
    }
    t -= 1.f;
    return t * t * ((kBack + 1.f) * t + kBack) + 1.f;
}

float backInOut(float t) {
    if (t >= 1.f) {
        return 1.f;
    }
    const float s = kBack * 1.525f;
    t *= 2.f;
    if (t < 1.f) {
        return 0.5f * (t * t * ((s + 1.f) * t - s));
    }
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

float bounceOut(float t) {
    if (t >= 1.f) {
        return 1.f;
    }
    // Since n = d * d, the first parabola reaches 1 at t = 1/d. Each later one is centred on its
    // own low point (0.75, 0.9375, 0.984375) and touches 1 at both edges, so the pieces meet.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) {
        return n * t * t;
    }
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.f - bounceOut(1.f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) {
        return 0.5f * bounceIn(t * 2.f);
    }
    return 0.5f * bounceOut(t * 2.f - 1.f) + 0.5f;
}

float cubicBezier(float t, float x1, float y1, float x2, float y2) {
    if (t <= 0.f || t >= 1.f) {
        return t <= 0.f ? 0.f : 1.f;
    }
    // With both x values in 0..1, x never falls as u grows, which the bisection relies on. The y
    // values stay free, so the result may overshoot.
    x1 = std::clamp(x1, 0.f, 1.f);
    x2 = std::clamp(x2, 0.f, 1.f);
    auto curve = [](float u, float p1, float p2) {
        float v = 1.f - u;
        return 3.f * v * v * u * p1 + 3.f * v * u * u * p2 + u * u * u;
    };
    auto slope = [](float u, float p1, float p2) {
        float v = 1.f - u;
        return 3.f * v * v * p1 + 6.f * v * u * (p2 - p1) + 3.f * u * u * (1.f - p2);
    };
    // Newton's method on x(u) = t, falling back to bisection where the slope is flat.
    float u = t;
    for (int i = 0; i < 8; ++i) {
        float err = curve(u, x1, x2) - t;
        if (std::fabs(err) < 1e-6f) {
            return curve(u, y1, y2);
        }
        float d = slope(u, x1, x2);
        if (std::fabs(d) < 1e-6f) {
            break;
        }
        u = std::clamp(u - err / d, 0.f, 1.f);
    }
    // Also reached when eight Newton steps did not converge. The root stays between lo and hi, and
    // the first probe is t rather than the midpoint.
    float lo = 0.f, hi = 1.f;
    u = t;
    for (int i = 0; i < 40; ++i) {
        float x = curve(u, x1, x2);
        if (std::fabs(x - t) < 1e-6f) {
            break;
        }
        (x < t ? lo : hi) = u;
        u = 0.5f * (lo + hi);
    }
    return curve(u, y1, y2);
}

}  // namespace ease

// The base is initialised before m_inner, so the duration is read before the pointer is moved
// away. The inner action must not be null.
EaseAction::EaseAction(Ptr<ActionInterval> inner, std::function<float(float)> curve)
    : ActionInterval(inner->getDuration()), m_inner(std::move(inner)), m_curve(std::move(curve)) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseAction::update(float t) {
    // An empty curve means linear progress; calling an empty std::function would throw.
    if (m_target && m_inner->isRunning()) {
        m_inner->update(m_curve ? m_curve(t) : t);
    }
}

// Passes the stop on so that an inner action with something to restore, such as Blink, gets to do
// it.
void EaseAction::stop() {
    if (m_inner->isRunning()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
