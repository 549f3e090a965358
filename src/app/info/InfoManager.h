// The frame every info manager follows: a process-wide singleton built from whole
// "Config/*.csv" tables at construction, with texts translated at load and records filed by id
// (a later row of the same id replaces the earlier one). Also the row readers they share.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/utils/CSVLoader.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Base of the info managers. GetInstance builds the one manager on first use; the manager's
/// constructor reads its tables (Init). The tables are static game data: no reset drops them.
template <typename Derived>
class InfoManager {
public:
    static Derived& GetInstance() {
        static Derived* instance = new Derived();  // lives until the process ends
        return *instance;
    }

    /// Level resets leave static data alone.
    void ClearValue() {}

protected:
    InfoManager() = default;
    ~InfoManager() = default;
};

namespace info {

/// One table row while it is read: the file and line it came from, for the log line that
/// names a bad cell.
struct Row {
    const std::string& file;
    std::size_t line;  ///< line of the file, counted from 1 (the first record is line 3)
    const CSVLoader::Record& cells;

    const engine::Value& operator[](std::string_view column) const;
    /// A number cell; nothing when absent (a text cell is read as a number too).
    std::optional<double> Number(std::string_view column) const;
    /// A whole-number cell; nothing when absent or not whole.
    std::optional<int> Whole(std::string_view column) const;
    /// The cell as text: a text cell unchanged, a number in its text form, "" when absent.
    std::string Text(std::string_view column) const;
    /// A text-code cell replaced by its display text.
    std::string Translated(std::string_view column) const;
    /// Logs the one line of a bad row: file, line, column and value. The caller skips the row.
    void Reject(std::string_view column, std::string_view why) const;
};

/// Reads the table `file` and calls `fill` for every row in file order. Rows without a whole
/// `id` are logged and skipped.
void ForEachRow(const std::string& file, const std::function<void(const Row&, int id)>& fill);

/// The nine properties from the stat columns (hp, attack, def, move_speed, attack_speed,
/// crit_rate, dodge_rate): a text cell "value#growth", a number cell (growth 0), or 0 when the
/// column is absent. Nothing (after logging the row) when a text cell is malformed.
std::optional<PropertyTable> MakeProperties(const Row& row);

/// The career of a number cell (Non when absent).
td::CareerType Career(const Row& row, std::string_view column = "career");

}  // namespace info
