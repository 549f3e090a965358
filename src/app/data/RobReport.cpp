/*
 * Converts raid reports to text and back. Reading works from the outside in: the heartbeat text is
 * split into entries, an entry into fields, and only then is the nickname unescaped and the log
 * field taken apart. What cannot be read is dropped at its own level: a bad log pair costs just
 * that pair, a bad item id or amount the whole report, and the other reports still come through.
 */
#include "app/data/RobReport.h"

#include "app/utils/TextUtils.h"

#include <charconv>
#include <system_error>

namespace td {

namespace {

// Accepts the text only when from_chars consumes all of it: "12" gives 12, while "12a", " 12" and
// "+12" give nothing, as does a number too large for T.
template <typename T>
std::optional<T> parseInteger(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string EscapeRobName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        switch (c) {
            // Escaping "%" as well keeps the trip reversible: a typed "%2C" goes out as "%252C"
            // and comes back as "%2C", not as a comma.
            case '%': out += "%25"; break;
            case ',': out += "%2C"; break;
            case '|': out += "%7C"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapeRobName(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string code = text.substr(i + 1, 2);
            const char plain = code == "25" ? '%' : code == "2C" ? ',' : code == "7C" ? '|' : 0;
            if (plain) {
                out += plain;
                // Together with the loop's own step this passes the whole code, so a decoded "%"
                // is not read again as the start of another one.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string WriteRobLog(const std::vector<std::pair<int, int>>& log) {
    std::string out;
    for (const auto& [hero, kills] : log) {
        if (!out.empty()) {
            out += "&";
        }
        out += std::to_string(hero) + "#" + std::to_string(kills);
    }
    return out;
}

std::vector<std::pair<int, int>> ReadRobLog(const std::string& text) {
    std::vector<std::pair<int, int>> log;
    if (text.empty()) {
        return log;
    }
    for (const std::string& entry : SplitText(text, "&")) {
        const std::vector<std::string> parts = SplitText(entry, "#");
        if (parts.size() != 2) {
            continue;
        }
        const std::optional<int> hero = parseInteger<int>(parts[0]);
        const std::optional<int> kills = parseInteger<int>(parts[1]);
        if (hero && kills) {
            log.emplace_back(*hero, *kills);
        }
    }
    return log;
}

std::string WriteRobReport(const RobReport& report) {
    // An absent amount goes out as 0, so it reads back as a finished raid that took nothing.
    return EscapeRobName(report.nickname) + "," + std::to_string(report.itemId) + "," +
           std::to_string(report.amount.value_or(0)) + "," + WriteRobLog(report.log);
}

std::optional<RobReport> ReadRobReport(const std::string& entry) {
    const std::vector<std::string> fields = SplitText(entry, ",");
    if (fields.size() < 2) {
        return std::nullopt;
    }
    RobReport report;
    report.nickname = UnescapeRobName(fields[0]);
    const std::optional<int> item = parseInteger<int>(fields[1]);
    if (!item) {
        return std::nullopt;
    }
    report.itemId = *item;
    // Returning before the amount is set is what marks the raid as still under way, since
    // IsFinished looks only at the amount.
    if (fields.size() == 2) {
        return report;
    }
    report.amount = parseInteger<std::int64_t>(fields[2]);
    if (!report.amount) {
        return std::nullopt;
    }
    if (fields.size() > 3) {
        report.log = ReadRobLog(fields[3]);
    }
    return report;
}

std::vector<RobReport> ReadRobReports(const std::string& text) {
    std::vector<RobReport> reports;
    for (const std::string& entry : SplitText(text, "|")) {
        if (std::optional<RobReport> report = ReadRobReport(entry)) {
            reports.push_back(std::move(*report));
        }
    }
    return reports;
}

}  // namespace td
