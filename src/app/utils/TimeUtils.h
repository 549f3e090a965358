// Time functions of the dialogs: whether a new day has begun, countdown texts, the timestamp
// of an hour some days ahead, ages and dates. Times are whole seconds since the epoch; calendar
// fields are those of the device's local time zone (engine::WallClock).
#pragma once

#include <cstdint>
#include <string>

namespace td {

/// True when a new day has begun at `now` since `pre`: a full day has passed, or the local
/// year, month or day of the month of now is greater than that of pre (each by itself).
bool TimeCompare(double now, double pre);

/// Minutes and seconds as MM:SS; minutes are not capped (3600 s is 60:00).
std::string GetStrForTime(double seconds);

/// The timestamp of hour:00:00 local time on the local date of now + days.
std::int64_t GetFutureTimeStamp(double now, int days, int hour);

/// The age of a past timestamp against the server clock: "3 days ago", "1 hours ago",
/// "0 minites ago" (fixed English texts, as the arena shows them).
std::string GetSimpleTime(double timestamp);

/// Local date as YYYY-MM-DD.
std::string timeStampToStr(double timestamp);

/// Local time of day as HH:MM:SS.
std::string TimeStampToStr2(double timestamp);

/// Local date and time as YYYY/MM/DD HH:MM:SS.
std::string DateTimeStr(double timestamp);

/// The local day of the month (1 to 31).
int DayOfMonth(double timestamp);

}  // namespace td
