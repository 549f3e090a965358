#include "app/info/InfoManager.h"

#include "app/utils/CSVLoader.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace info {

Columns::Columns(const std::vector<std::string_view>& names,
                 const std::vector<std::string_view>& types, Storage& storage)
    : all(storage.all) {
    // Each name is filed in the slots as it is read, so that a later column of the same name
    // finds the earlier one there (rather than by comparing it with every name before it).
    std::vector<std::pair<std::string_view, Column>>& entries = storage.all;
    entries.clear();
    entries.reserve(names.size());  // the slots point into it
    std::size_t size = 8;
    while (size < 2 * names.size()) {
        size *= 2;
    }
    std::vector<Slot>& slots = storage.slots;
    slots.assign(size, Slot{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Column column{i, i < types.size() && types[i] == "char"};
        const Key key = KeyOf(names[i]);
        std::size_t at = SlotOf(key, size);
        while (slots[at].entry &&
               !(slots[at].key == key && (key.size <= 16 || slots[at].entry->first == names[i]))) {
            at = (at + 1) & (size - 1);
        }
        if (slots[at].entry) {
            entries[static_cast<std::size_t>(slots[at].entry - entries.data())].second =
                column;  // a later column of the same name wins
        } else {
            entries.emplace_back(names[i], column);
            slots[at] = {key, &entries.back()};
        }
    }
    m_slots = slots.data();
    m_mask = size - 1;
}

std::string Row::Text(std::string_view column) const {
    const Columns::Column* found = columns.Find(column);
    const std::string_view* cell = Cell(found);
    if (!cell) {
        return {};
    }
    if (found->isText) {
        return std::string(*cell);
    }
    std::optional<double> n = td::ParseNumber(*cell);
    return n ? td::NumberToText(*n) : std::string();
}

std::string_view Row::Packed(std::string_view column) const {
    const Columns::Column* found = columns.Find(column);
    const std::string_view* cell = Cell(found);
    // A number column holds a packed cell only when it is a plain number ("61").
    if (!cell || (!found->isText && !td::ParseNumber(*cell))) {
        return {};
    }
    return *cell;
}

std::string Row::Translated(std::string_view column) const {
    const Columns::Column* found = columns.Find(column);
    const std::string_view* cell = Cell(found);
    return cell && found->isText ? g_LM().getBy(*cell) : g_LM().getBy(Text(column));
}

void Row::Reject(std::string_view column, std::string_view why) const {
    const std::string_view* cell = Cell(columns.Find(column));
    engine::log::warn("info: {} line {}: column {} value \"{}\" {}; row skipped", file, line,
                      column, cell ? *cell : std::string_view(), why);
}

namespace {

/// A table's bytes and its cut lines while it is read: the buffers are kept for the next table
/// (a table read while another is being read takes buffers of its own), so loading allocates no
/// file buffer and no cell list per table.
class TableBuffers {
public:
    TableBuffers() {
        if (!spare().empty()) {
            m_held = std::move(spare().back());
            spare().pop_back();
        }
    }
    ~TableBuffers() { spare().push_back(std::move(m_held)); }
    TableBuffers(const TableBuffers&) = delete;
    TableBuffers& operator=(const TableBuffers&) = delete;

    std::string& text() { return m_held.text; }
    std::vector<std::string_view>& names() { return m_held.names; }
    std::vector<std::string_view>& types() { return m_held.types; }
    std::vector<std::string_view>& cells() { return m_held.cells; }
    Columns::Storage& columns() { return m_held.columns; }

private:
    struct Held {
        std::string text;
        std::vector<std::string_view> names, types, cells;
        Columns::Storage columns;
    };
    static std::vector<Held>& spare() {
        static thread_local std::vector<Held> buffers;
        return buffers;
    }
    Held m_held;
};

}  // namespace

void ForEachRecord(const std::string& file, const std::function<void(const Row&)>& fill) {
    // The reader's own line and cell cutting, as views into the file's text, typed here per
    // cell on demand: building a table value per row would cost more than the rest of the load.
    TableBuffers buffer;
    const std::optional<std::size_t> size = CSVLoader::readResourceInto(file, buffer.text());
    if (!size) {
        return;
    }
    const std::string_view text(buffer.text().data(), *size);
    std::vector<std::string_view>& names = buffer.names();
    std::vector<std::string_view>& types = buffer.types();
    std::vector<std::string_view>& cells = buffer.cells();
    names.clear();
    types.clear();
    std::size_t pos = text.empty() ? 0 : CSVLoader::splitLine(text, 0, names);
    if (pos >= text.size()) {
        return;  // fewer than three lines
    }
    pos = CSVLoader::splitLine(text, pos, types);
    if (pos >= text.size()) {
        return;
    }
    cells.reserve(names.size() + 1);
    const Columns columns(names, types, buffer.columns());
    for (std::size_t line = 3; pos < text.size(); ++line) {
        pos = CSVLoader::splitLine(text, pos, cells);
        if (cells.size() > names.size()) {
            cells.resize(names.size());  // cells beyond the header are ignored
        }
        fill(Row{file, line, columns, cells});
    }
}

void ForEachRow(const std::string& file, const std::function<void(const Row&, int id)>& fill) {
    ForEachRecord(file, [&](const Row& row) {
        std::optional<int> id = row.Whole("id");
        if (!id) {
            row.Reject("id", "is not an id");
            return;
        }
        fill(row, *id);
    });
}

engine::Value RowRecord(const Row& row) {
    engine::Value record = engine::Value::table();
    for (const auto& [name, column] : row.columns.all) {
        if (column.index >= row.cells.size()) {
            continue;
        }
        if (column.isText) {
            record.set(std::string(name), std::string(row.cells[column.index]));
        } else if (std::optional<double> n = td::ParseNumber(row.cells[column.index])) {
            record.set(std::string(name), *n);
        }
    }
    return record;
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
        const Columns::Column* found = row.columns.Find(column);
        if (!found || found->index >= row.cells.size()) {
            table[property] = {0, 0};  // absent: 0 with growth 0
            continue;
        }
        const std::string_view cell = row.cells[found->index];
        if (!found->isText) {
            table[property] = {td::ParseNumber(cell).value_or(0), 0};
        } else if (cell.empty()) {
            table[property] = {0, 0};
        } else if (std::optional<td::ValueRatio> vr = td::ParseValueRatioStr(cell)) {
            table[property] = {vr->value, vr->ratio};
        } else {
            row.Reject(column, "is not value#growth");
            return std::nullopt;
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
