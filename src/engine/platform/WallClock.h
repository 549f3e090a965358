// The wall clock: the current time with sub-second resolution and the local calendar of a
// moment. Game code asks `WallClock::get()`; tests install a ManualWallClock to set the time
// and the time zone. (The frame loop's monotonic clock is a different thing.)
#pragma once

#include <cstdint>

namespace engine {

/// Calendar fields of a moment in some time zone.
struct LocalTime {
    int year = 1970;
    int month = 1;    ///< 1..12
    int day = 1;      ///< 1..31
    int weekday = 4;  ///< 0 Sunday .. 6 Saturday
    int hour = 0;     ///< 0..23
    int minute = 0;
    int second = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;

    /// Seconds since the Unix epoch, with a fractional part.
    virtual double now() const = 0;
    /// The local calendar of `seconds` since the epoch (fraction ignored).
    virtual LocalTime toLocal(std::int64_t seconds) const = 0;
    /// Seconds since the epoch of the local date and time year/month/day hour:minute:second;
    /// fields out of range are carried over (day 32 is the next month's first).
    virtual std::int64_t fromLocal(int year, int month, int day, int hour, int minute,
                                   int second) const = 0;

    /// The clock in force: the system clock unless a test installed another.
    static WallClock& get();
    /// Installs `clock` (not owned; it must outlive its use); nullptr goes back to the system
    /// clock.
    static void set(WallClock* clock);
};

/// The real clock and the device's time zone.
class SystemWallClock : public WallClock {
public:
    double now() const override;
    LocalTime toLocal(std::int64_t seconds) const override;
    std::int64_t fromLocal(int year, int month, int day, int hour, int minute,
                           int second) const override;
};

/// A clock that stands still until told otherwise, in a time zone of fixed offset from UTC,
/// for tests and local play.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(double now = 0.0, int utcOffsetSeconds = 0)
        : m_now(now), m_utcOffset(utcOffsetSeconds) {}

    void setNow(double seconds) { m_now = seconds; }
    void advance(double seconds) { m_now += seconds; }
    void setUtcOffset(int seconds) { m_utcOffset = seconds; }

    double now() const override { return m_now; }
    LocalTime toLocal(std::int64_t seconds) const override;
    std::int64_t fromLocal(int year, int month, int day, int hour, int minute,
                           int second) const override;

private:
    double m_now = 0.0;
    int m_utcOffset = 0;
};

}  // namespace engine
