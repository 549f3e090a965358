#include "app/info/InfoManager.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <utility>

namespace info {

const engine::Value& Row::operator[](std::string_view column) const {
    return cells.get(column);
}

std::optional<double> Row::Number(std::string_view column) const {
    const engine::Value& cell = cells.get(column);
    if (cell.isNumber()) {
        return cell.asNumber();
    }
    if (cell.isString()) {
        return td::ParseNumber(cell.asString());
    }
    return std::nullopt;
}

std::optional<int> Row::Whole(std::string_view column) const {
    std::optional<double> n = Number(column);
    if (!n || *n != std::floor(*n) || std::abs(*n) > 2e9) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

std::string Row::Text(std::string_view column) const {
    const engine::Value& cell = cells.get(column);
    if (cell.isNumber()) {
        return td::NumberToText(cell.asNumber());
    }
    return cell.asString();
}

std::string Row::Translated(std::string_view column) const {
    return g_LM().getBy(Text(column));
}

void Row::Reject(std::string_view column, std::string_view why) const {
    engine::log::warn("info: {} line {}: column {} value \"{}\" {}; row skipped", file, line,
                      column, Text(column), why);
}

void ForEachRow(const std::string& file, const std::function<void(const Row&, int id)>& fill) {
    std::vector<CSVLoader::Record> records = CSVLoader::loadCSV(file);
    for (std::size_t i = 0; i < records.size(); ++i) {
        Row row{file, i + 3, records[i]};
        std::optional<int> id = row.Whole("id");
        if (!id) {
            row.Reject("id", "is not an id");
            continue;
        }
        fill(row, *id);
    }
}

std::optional<PropertyTable> MakeProperties(const Row& row) {
    static const std::pair<td::Property, const char*> kColumns[] = {
        {td::Property::HP, "hp"},
        {td::Property::Atk, "attack"},
        {td::Property::Def, "def"},
        {td::Property::Speed, "move_speed"},
        {td::Property::AtkSp, "attack_speed"},
        {td::Property::Crit, "crit_rate"},
        {td::Property::Dodge, "dodge_rate"},
    };
    PropertyTable table;
    for (const auto& [property, column] : kColumns) {
        const engine::Value& cell = row[column];
        if (cell.isString() && !cell.asString().empty()) {
            std::optional<td::ValueRatio> vr = td::ParseValueRatioStr(cell.asString());
            if (!vr) {
                row.Reject(column, "is not value#growth");
                return std::nullopt;
            }
            table[property] = {vr->value, vr->ratio};
        } else {
            table[property] = {cell.asNumber(0), 0};
        }
    }
    table[td::Property::SuckHp] = {0, 0};
    table[td::Property::Reflect] = {0, 0};
    return table;
}

td::CareerType Career(const Row& row, std::string_view column) {
    return static_cast<td::CareerType>(row.Whole(column).value_or(0));
}

}  // namespace info
