#include "app/data/FormationString.h"

#include "engine/platform/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

std::optional<int> wholeNumber(std::string_view field) {
    double value = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    value = std::floor(value);
    if (value < double(std::numeric_limits<int>::min()) ||
        value > double(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return int(value);
}

/// The text between `from` and the next `sep` (or the end); `from` moves past the separator.
std::string_view nextField(std::string_view text, std::size_t& from, char sep) {
    const std::size_t end = text.find(sep, from);
    std::string_view field = text.substr(from, end == std::string_view::npos ? end : end - from);
    from = end == std::string_view::npos ? text.size() + 1 : end + 1;
    return field;
}

}  // namespace

namespace FormationString {

std::vector<FormationItem> Read(std::string_view text) {
    std::vector<FormationItem> items;
    std::size_t pos = 0;
    while (!text.empty() && pos <= text.size()) {
        const std::string_view entry = nextField(text, pos, ';');
        std::size_t at = 0;
        std::optional<int> fields[3];
        for (auto& field : fields) {
            if (at <= entry.size()) {
                field = wholeNumber(nextField(entry, at, ':'));
            }
        }
        if (fields[0] && fields[1] && fields[2]) {
            items.push_back({*fields[0], *fields[1], *fields[2]});
        } else {
            engine::log::warn("formation entry '{}' skipped: not id:x:y", std::string(entry));
        }
    }
    return items;
}

std::string Write(const std::vector<FormationItem>& items) {
    std::string text;
    for (const FormationItem& item : items) {
        text += (text.empty() ? "" : ";") + std::to_string(item.id) + ":" +
                std::to_string(item.x) + ":" + std::to_string(item.y);
    }
    return text;
}

FormationItem Entry(int id, const engine::Vec2& at) {
    return {id, int(std::floor(at.x)), int(std::floor(at.y))};
}

}  // namespace FormationString
