/*
 * Compares and formats timestamps in the device's local calendar. Calendar fields come through
 * localTime, which first makes whole seconds of the value, so odd input can't overflow the
 * conversion. Only the age text asks for the current time itself; elsewhere the caller passes it
 * in.
 */
#include "app/utils/TimeUtils.h"

#include "app/utils/FormulaLinks.h"
#include "engine/platform/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Whole seconds; times far outside any calendar are held at its edge instead of overflowing.
std::int64_t wholeSeconds(double t) {
    // NaN would pass through clamp unchanged, and casting it to an integer is undefined, so it
    // becomes 0 first.
    if (!std::isfinite(t)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(std::floor(t), -1e15, 1e15));
}

engine::LocalTime localTime(double t) {
    return engine::WallClock::get().toLocal(wholeSeconds(t));
}

double serverNow() {
    PlayerLookup* player = GetFormulaLinks().player;
    // Without a linked player the device clock stands in, cut to whole seconds.
    return player ? player->GetServerTime() : std::floor(engine::WallClock::get().now());
}

}  // namespace

bool TimeCompare(double now, double pre) {
    if (now - pre >= 86400) {
        return true;
    }
    engine::LocalTime a = localTime(now);
    engine::LocalTime b = localTime(pre);
    // Less than a day apart here, so one greater field is enough: from January 31 to February 1
    // the day falls but the month rises.
    return a.year > b.year || a.month > b.month || a.day > b.day;
}

std::string GetStrForTime(double seconds) {
    double m = std::floor(seconds / 60);
    std::int64_t minutes = wholeSeconds(m);
    // 125 s gives m = 2 and a rest of 125 - 120 = 5, shown as "02:05".
    std::int64_t rest = wholeSeconds(seconds - 60 * m);
    return fmt::format("{:02}:{:02}", minutes, rest);
}

std::int64_t GetFutureTimeStamp(double now, int days, int hour) {
    engine::LocalTime date = localTime(now + 86400.0 * days);
    return engine::WallClock::get().fromLocal(date.year, date.month, date.day, hour, 0, 0);
}

std::string GetSimpleTime(double timestamp) {
    double d = serverNow() - timestamp;
    if (d >= 86400) {
        return fmt::format("{} days ago", wholeSeconds(d / 86400));
    }
    if (d >= 3600) {
        return fmt::format("{} hours ago", wholeSeconds(d / 3600));
    }
    return fmt::format("{} minites ago", wholeSeconds(d / 60));
}

std::string timeStampToStr(double timestamp) {
    engine::LocalTime t = localTime(timestamp);
    return fmt::format("{}-{:02}-{:02}", t.year, t.month, t.day);
}

std::string TimeStampToStr2(double timestamp) {
    engine::LocalTime t = localTime(timestamp);
    return fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
}

std::string DateTimeStr(double timestamp) {
    engine::LocalTime t = localTime(timestamp);
    return fmt::format("{}/{:02}/{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

int DayOfMonth(double timestamp) {
    return localTime(timestamp).day;
}

}  // namespace td
