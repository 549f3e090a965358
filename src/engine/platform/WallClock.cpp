/*
 * Converts between epoch seconds and calendar fields, either by the device's time zone or by a
 * fixed offset. WallClock::get() picks the installed clock, else a system clock made on first use.
 * Both clocks share fromTm() and toTm(), which alone deal with std::tm counting years from 1900
 * and months from 0.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

WallClock* g_installed = nullptr;

LocalTime fromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::tm toTm(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the time zone's rules say whether summer time is in force
    return tm;
}

}  // namespace

WallClock& WallClock::get() {
    static SystemWallClock system;
    return g_installed ? *g_installed : system;
}

void WallClock::set(WallClock* clock) {
    g_installed = clock;
}

double SystemWallClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemWallClock::toLocal(std::int64_t seconds) const {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) {
        // The default LocalTime, the epoch's own date, stands in for a moment the calendar can't
        // express.
        return {};
    }
    return fromTm(tm);
}

std::int64_t SystemWallClock::fromLocal(int year, int month, int day, int hour, int minute,
                                        int second) const {
    std::tm tm = toTm(year, month, day, hour, minute, second);
    return static_cast<std::int64_t>(std::mktime(&tm));
}

LocalTime ManualWallClock::toLocal(std::int64_t seconds) const {
    // Shifts the moment, then reads it as UTC. With an offset of 3600, second 0 shows as 01:00 on
    // 1 January 1970; fromLocal() takes 3600 off again and returns 0.
    std::time_t t = static_cast<std::time_t>(seconds + m_utcOffset);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) {
        return {};
    }
    return fromTm(tm);
}

std::int64_t ManualWallClock::fromLocal(int year, int month, int day, int hour, int minute,
                                        int second) const {
    std::tm tm = toTm(year, month, day, hour, minute, second);
    return static_cast<std::int64_t>(timegm(&tm)) - m_utcOffset;
}

}  // namespace engine
