// The frame every info manager follows: a process-wide singleton built from whole
// "Config/*.csv" tables at construction, with texts translated at load and records filed by id
// (a later row of the same id replaces the earlier one). Also the row readers they share.
#pragma once

#include "app/GameControl.h"
#include "app/info/InfoTypes.h"
#include "app/utils/NumberText.h"
#include "engine/base/Value.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    struct Slot;
    /// The blocks a header is indexed in, kept from table to table by the reader (a table's
    /// header is read once per load, and many tables are read).
    struct Storage {
        std::vector<std::pair<std::string_view, Column>> all;
        std::vector<Slot> slots;
    };

    /// From the header's name and type lines; the names are views into the table's text.
    Columns(const std::vector<std::string_view>& names, const std::vector<std::string_view>& types,
            Storage& storage);
    Columns(const Columns&) = delete;  // the slots point into `all`
    Columns& operator=(const Columns&) = delete;

    /// One entry per name, in the order of first appearance.
    const std::vector<std::pair<std::string_view, Column>>& all;

    const Column* Find(std::string_view name) const;

private:
    // Every row asks for its columns by name: the names are indexed once per table in an
    // open-addressed table keyed by the name's bytes, so a lookup reads a few words and
    // compares no text for names of up to 16 bytes.
    struct Key {
        std::uint64_t head = 0;  ///< the first bytes (see KeyOf)
        std::uint64_t tail = 0;  ///< the last bytes
        std::size_t size = 0;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(std::string_view name);
    static std::size_t SlotOf(const Key& key, std::size_t slots);
    const Slot* m_slots = nullptr;  ///< in the storage: a power of two, at least twice the columns
    std::size_t m_mask = 0;         ///< their count less one
};

struct Columns::Slot {
    Key key;
    const std::pair<std::string_view, Column>* entry = nullptr;  ///< null: empty slot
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

    // Number and Whole read through these, which hand their answer back as a plain pair: an
    // optional returned from a call goes out through memory in two parts and is read back at
    // once as one, which the processor cannot forward and waits for (rows hold many numbers).
    template <typename T>
    struct Found {
        T value{};
        bool found = false;
    };
    Found<double> FindNumber(std::string_view column) const;
    Found<int> FindWhole(std::string_view column) const;
};

// ---- every cell read goes through these: defined here so that the loaders take them in ----

inline Columns::Key Columns::KeyOf(std::string_view name) {
    // Two words that between them hold every byte of a name of up to 16 bytes (overlapping
    // when shorter), so that for such names equal keys mean equal names.
    const char* p = name.data();
    const std::size_t n = name.size();
    Key key;
    key.size = n;
    if (n >= 8) {
        std::memcpy(&key.head, p, 8);
        std::memcpy(&key.tail, p + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t a = 0, b = 0;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        key.head = a;
        key.tail = b;
    } else if (n > 0) {
        key.head = static_cast<unsigned char>(p[0]) |
                   static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                   static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    return key;
}

inline std::size_t Columns::SlotOf(const Key& key, std::size_t slots) {
    const std::uint64_t mixed =
        (key.head * 0x9E3779B97F4A7C15ull) ^ ((key.tail + key.size) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(mixed >> 40) & (slots - 1);
}

inline const Columns::Column* Columns::Find(std::string_view name) const {
    const Key key = KeyOf(name);
    for (std::size_t at = SlotOf(key, m_mask + 1);; at = (at + 1) & m_mask) {
        const Slot& slot = m_slots[at];
        if (!slot.entry) {
            return nullptr;
        }
        if (slot.key == key && (key.size <= 16 || slot.entry->first == name)) {
            return &slot.entry->second;
        }
    }
}

inline const std::string_view* Row::Cell(const Columns::Column* column) const {
    return column && column->index < cells.size() ? &cells[column->index] : nullptr;
}

inline bool Row::IsText(std::string_view column) const {
    const Columns::Column* found = columns.Find(column);
    return found && found->isText;
}

inline Row::Found<double> Row::FindNumber(std::string_view column) const {
    const std::string_view* cell = Cell(columns.Find(column));
    if (!cell) {
        return {};
    }
    const std::optional<double> n = td::ParseNumber(*cell);
    return n ? Found<double>{*n, true} : Found<double>{};
}

inline Row::Found<int> Row::FindWhole(std::string_view column) const {
    const Found<double> n = FindNumber(column);
    if (!n.found || n.value != std::floor(n.value) || std::abs(n.value) > 2e9) {
        return {};
    }
    return {static_cast<int>(n.value), true};
}

inline std::optional<double> Row::Number(std::string_view column) const {
    const Found<double> n = FindNumber(column);
    return n.found ? std::optional<double>(n.value) : std::nullopt;
}

inline std::optional<int> Row::Whole(std::string_view column) const {
    const Found<int> n = FindWhole(column);
    return n.found ? std::optional<int>(n.value) : std::nullopt;
}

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
