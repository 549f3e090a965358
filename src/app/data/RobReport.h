// The robbery report: one line that a robber's client writes when a raid is won and that the
// robbed player's client reads back from its heartbeat. Four fields joined by ",": nickname,
// item id (gold or experience), amount taken (before the multiplier) and the kill log, whose
// entries "heroId#kills" are joined by "&". The heartbeat joins several reports with "|"; an
// entry of only two fields (nickname, item id) announces a raid still under way.
//
// The nickname is the one field a player types, so "%", "," and "|" in it are written as "%25",
// "%2C" and "%7C" and turned back on reading: no name can add or split a field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace td {

struct RobReport {
    std::string nickname;
    int itemId = 0;
    /// Absent for a raid still under way (an entry of two fields).
    std::optional<std::int64_t> amount;
    /// Hero id and kills, in the order written.
    std::vector<std::pair<int, int>> log;

    bool IsFinished() const { return amount.has_value(); }
};

/// "%", "," and "|" of a nickname as "%25", "%2C", "%7C".
std::string EscapeRobName(const std::string& name);
/// The inverse of EscapeRobName; a "%" that starts none of the three stays as it is.
std::string UnescapeRobName(const std::string& text);

/// The log field: "heroId#kills" joined by "&", empty for an empty log.
std::string WriteRobLog(const std::vector<std::pair<int, int>>& log);
/// The entries of a log field; an entry that is not two integers around "#" is skipped.
std::vector<std::pair<int, int>> ReadRobLog(const std::string& text);

/// The report line of a finished raid (nickname escaped; the amount 0 when absent).
std::string WriteRobReport(const RobReport& report);
/// One entry: two fields give a raid under way, three or more a finished raid (the fourth, when
/// present, is the log); a single field, an item id or an amount that is not an integer give
/// nothing.
std::optional<RobReport> ReadRobReport(const std::string& entry);
/// Every readable entry of a heartbeat's text, the entries split at "|", in order.
std::vector<RobReport> ReadRobReports(const std::string& text);

}  // namespace td
