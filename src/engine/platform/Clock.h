// The monotonic clock that drives the frame loop. Injectable: the real loop uses SteadyClock,
// tests use ManualClock and set the time by hand. (The wall clock and calendar are a separate
// service: engine/platform/WallClock.)
#pragma once

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary fixed point; never goes backwards.
    virtual double now() const = 0;
};

/// std::chrono::steady_clock.
class SteadyClock : public Clock {
public:
    double now() const override;
};

/// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0.0) : m_now(start) {}
    double now() const override { return m_now; }
    /// Sets the time; a value earlier than now is ignored (the clock is monotonic).
    void set(double seconds) {
        if (seconds > m_now) {
            m_now = seconds;
        }
    }
    void advance(double seconds) { set(m_now + seconds); }

private:
    double m_now;
};

/// The process-wide steady clock.
Clock& steadyClock();

}  // namespace engine
