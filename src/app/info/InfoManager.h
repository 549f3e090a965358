// The frame every info manager follows: a process-wide singleton built from whole
// "Config/*.csv" tables at construction, with texts translated at load and records filed by id
// (a later row of the same id replaces the earlier one). Also the row readers they share.
#pragma once

#include "app/GameControl.h"
#include "app/info/InfoTypes.h"
#include "engine/base/Value.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Base of the info managers: a singleton of level ExitGame whose constructor reads its tables
/// (Init). The tables are static game data: no level reset drops them.
template <typename Derived>
class InfoManager : public GameControlSingleton<Derived, td::GameControlType::ExitGame> {
public:
    /// Level resets leave static data alone.
    void ClearValue() override {}
};

namespace info {

/// The header of a table being read: where each column's cell is and whether it is text.
struct Columns {
    struct Column {
        std::size_t index = 0;  ///< cell index (a later column of the same name wins)
        bool isText = false;    ///< typed "char"
    };

    /// From the header's name and type lines; the names are views into the table's text.
    Columns(const std::vector<std::string_view>& names,
            const std::vector<std::string_view>& types);
    Columns(const Columns&) = delete;  // the lookup cache points into `all`
    Columns& operator=(const Columns&) = delete;

    /// One entry per name, in the order of first appearance.
    const std::vector<std::pair<std::string_view, Column>> all;

    const Column* Find(std::string_view name) const;

private:
    // Every row asks for the same columns by the same literal names: a small table keyed by
    // where the asked name lies answers most lookups, missing columns too, with one short
    // comparison (of a copy: the place may hold another name by now).
    struct Recent {
        const char* asked = nullptr;
        std::size_t size = 0;
        char name[24] = {};
        const Column* column = nullptr;  ///< null: no such column
    };
    mutable Recent m_recent[64];
};

/// One table row while it is read, typed as the CSV reader types it: a text column holds the
/// cell's text, a number column the cell read as a number (nothing when it is not one), a
/// missing cell nothing. Also the file and line, for the log line that names a bad cell.
struct Row {
    const std::string& file;
    std::size_t line;  ///< line of the file, counted from 1 (the first record is line 3)
    const Columns& columns;
    const std::vector<std::string_view>& cells;  ///< views into the table's text

    /// True when the column is typed "char".
    bool IsText(std::string_view column) const;
    /// A number cell, or a text cell read as a number; nothing when absent or not a number.
    std::optional<double> Number(std::string_view column) const;
    /// The same, when it is a whole number.
    std::optional<int> Whole(std::string_view column) const;
    /// The cell as text: a text cell unchanged, a number in its text form, "" when absent.
    std::string Text(std::string_view column) const;
    /// The cell as written, without a copy (packed cells): a text cell, or a number cell that
    /// holds a plain number; "" otherwise.
    std::string_view Packed(std::string_view column) const;
    /// A text-code cell replaced by its display text.
    std::string Translated(std::string_view column) const;
    /// Logs the one line of a bad row: file, line, column and value. The caller skips the row.
    void Reject(std::string_view column, std::string_view why) const;

private:
    const std::string_view* Cell(const Columns::Column* column) const;
};

/// Reads the table `file` (found through the resource search path; a missing file or one of
/// fewer than three lines is empty) and calls `fill` for every row in file order. Rows without
/// a whole `id` are logged and skipped.
void ForEachRow(const std::string& file, const std::function<void(const Row&, int id)>& fill);

/// The same for a table keyed by other columns than `id`: every row, in file order.
void ForEachRecord(const std::string& file, const std::function<void(const Row&)>& fill);

/// The whole row as read, for tables kept as rows: text columns as text, number columns as
/// numbers (an empty or non-numeric cell is nothing).
engine::Value RowRecord(const Row& row);

/// The nine properties from the stat columns (hp, attack, def, move_speed, attack_speed,
/// crit_rate, dodge_rate): a text cell "value#growth", a number cell (growth 0), or 0 when the
/// column is absent. Nothing (after logging the row) when a text cell is malformed.
std::optional<PropertyTable> MakeProperties(const Row& row);

/// The career of a number cell (Non when absent).
td::CareerType Career(const Row& row, std::string_view column = "career");

}  // namespace info
