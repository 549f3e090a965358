// A unit's properties: a fixed slot per td::Property and which of them are present. It reads
// like an ordered map from property to value (the entries present, in key order) but lives
// inside the record that holds it: nothing allocated on a copy, one memory read per stat.
#pragma once

#include "app/utils/constants/BattleEnums.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

/// One unit property: the amount (at level 1 in the table, grown in the player's copies) and
/// the growth per level.
struct PropertyValue {
    double value = 0;  ///< current amount
    double ratio = 0;  ///< growth per level
};

// The slot of a key is its distance from the first member, so the members must count up by one
// (and fit the presence bits).
static_assert([] {
    constexpr auto& members = td::EnumTraits<td::Property>::members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (td::toInt(members[i].value) != td::toInt(members[0].value) + static_cast<int>(i)) {
            return false;
        }
    }
    return members.size() <= 16;
}());

/// The nine properties of a unit. HP, Atk, Def, Speed, AtkSp, Crit and Dodge come from the stat
/// columns; SuckHp and Reflect start at 0 (equipment and gems add to them). A number outside
/// td::Property is never present: find and count miss it, operator[] and at throw.
class PropertyTable {
    static constexpr auto& kMembers = td::EnumTraits<td::Property>::members;

public:
    using key_type = td::Property;
    using mapped_type = PropertyValue;
    using value_type = std::pair<td::Property, PropertyValue>;
    using size_type = std::size_t;
    static constexpr size_type kSlots = kMembers.size();

    /// Whether `key` is one of td::Property (a number read from a table may not be).
    static constexpr bool IsKey(td::Property key) { return slotOf(key) < kSlots; }

    /// Walks the present entries in key order.
    template <bool Const>
    class Iter {
        using Table = std::conditional_t<Const, const PropertyTable, PropertyTable>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PropertyTable::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;

        Iter() = default;
        Iter(Table* table, size_type slot) : m_table(table), m_slot(slot) { skipAbsent(); }
        /// A mutable iterator reads as a const one.
        template <bool Other>
            requires(Const && !Other)
        Iter(const Iter<Other>& other) : m_table(other.m_table), m_slot(other.m_slot) {}

        reference operator*() const { return m_table->m_entries[m_slot]; }
        pointer operator->() const { return &m_table->m_entries[m_slot]; }
        Iter& operator++() {
            ++m_slot;
            skipAbsent();
            return *this;
        }
        Iter operator++(int) {
            Iter before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iter& a, const Iter& b) {
            return a.m_table == b.m_table && a.m_slot == b.m_slot;
        }

    private:
        friend class Iter<true>;
        void skipAbsent() {
            while (m_slot < kSlots && !m_table->holds(m_slot)) {
                ++m_slot;
            }
        }
        Table* m_table = nullptr;
        size_type m_slot = kSlots;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    PropertyTable() {
        for (size_type slot = 0; slot < kSlots; ++slot) {
            m_entries[slot].first = kMembers[slot].value;
        }
    }
    /// As a map's list: a key given twice keeps its first value.
    PropertyTable(std::initializer_list<value_type> entries) : PropertyTable() {
        for (const auto& [key, value] : entries) {
            if (!has(key)) {
                (*this)[key] = value;
            }
        }
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, kSlots}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kSlots}; }

    size_type size() const { return static_cast<size_type>(std::popcount(m_present)); }
    bool empty() const { return m_present == 0; }
    size_type count(td::Property key) const { return has(key) ? 1 : 0; }
    iterator find(td::Property key) { return has(key) ? iterator{this, slotOf(key)} : end(); }
    const_iterator find(td::Property key) const {
        return has(key) ? const_iterator{this, slotOf(key)} : end();
    }

    /// The entry of `key`, made present with 0 and growth 0 when it was not.
    PropertyValue& operator[](td::Property key) {
        if (!IsKey(key)) {
            throw std::out_of_range("PropertyTable: not a property");
        }
        const size_type slot = slotOf(key);
        m_present |= bit(slot);
        return m_entries[slot].second;
    }
    PropertyValue& at(td::Property key) { return m_entries[presentSlot(key)].second; }
    const PropertyValue& at(td::Property key) const { return m_entries[presentSlot(key)].second; }

private:
    static constexpr size_type slotOf(td::Property key) {
        return static_cast<size_type>(td::toInt(key) - td::toInt(kMembers.front().value));
    }
    static constexpr std::uint16_t bit(size_type slot) {
        return static_cast<std::uint16_t>(1u << slot);
    }

    bool holds(size_type slot) const { return (m_present & bit(slot)) != 0; }
    bool has(td::Property key) const { return IsKey(key) && holds(slotOf(key)); }
    size_type presentSlot(td::Property key) const {
        if (!has(key)) {
            throw std::out_of_range("PropertyTable::at: property not present");
        }
        return slotOf(key);
    }

    std::array<value_type, kSlots> m_entries{};  // slot i holds the i-th key
    std::uint16_t m_present = 0;                 // bit i: slot i is present
};
