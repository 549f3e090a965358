// What is tested: the unit property table reads as an ordered map of the properties present:
// iteration in key order over present entries only, lookups that tell absent from 0, the entry
// made by operator[], at() on a missing key, and numbers outside the property list.
// Setup: tables built from entry lists, out of order and with a key given twice.
// Expected: what a map from property to value gives for the same calls.
#include "app/info/PropertyTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using td::Property;

std::vector<std::pair<Property, double>> Entries(const PropertyTable& table) {
    std::vector<std::pair<Property, double>> entries;
    for (const auto& [key, entry] : table) {
        entries.emplace_back(key, entry.value);
    }
    return entries;
}

TEST(PropertyTable, PresentEntriesInKeyOrder) {
    const PropertyTable none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(none.begin() == none.end());

    // Out of order, Def twice (the first wins, as in a map's list).
    PropertyTable table = {{Property::Reflect, {4, 0}},
                           {Property::Def, {3, 1}},
                           {Property::HP, {1, 2}},
                           {Property::Def, {99, 99}}};
    EXPECT_FALSE(table.empty());
    EXPECT_EQ(table.size(), 3u);
    using Entry = std::pair<Property, double>;
    EXPECT_EQ(Entries(table),
              (std::vector<Entry>{{Property::HP, 1}, {Property::Def, 3}, {Property::Reflect, 4}}));

    // Entries change in place through the iteration, as the growth rules do.
    for (auto& [key, entry] : table) {
        entry.value += entry.ratio * 10;
    }
    EXPECT_EQ(Entries(table),
              (std::vector<Entry>{{Property::HP, 21}, {Property::Def, 13}, {Property::Reflect, 4}}));
}

TEST(PropertyTable, LookupsTellAbsentFromZero) {
    PropertyTable table = {{Property::Atk, {0, 0}}, {Property::Dodge, {5, 0.5}}};
    struct Case {
        Property key;
        bool present;
    };
    for (const Case& c : {Case{Property::HP, false}, Case{Property::Atk, true},
                          Case{Property::Crit, false}, Case{Property::Dodge, true},
                          Case{Property::Reflect, false}}) {
        const PropertyTable& read = table;
        EXPECT_EQ(read.count(c.key), c.present ? 1u : 0u) << td::toInt(c.key);
        EXPECT_EQ(read.find(c.key) != read.end(), c.present) << td::toInt(c.key);
        EXPECT_EQ(table.find(c.key) != table.end(), c.present) << td::toInt(c.key);
        if (c.present) {
            EXPECT_EQ(read.find(c.key)->first, c.key);
            EXPECT_EQ(&read.at(c.key), &read.find(c.key)->second);
        } else {
            EXPECT_THROW((void)read.at(c.key), std::out_of_range) << td::toInt(c.key);
        }
    }
    EXPECT_EQ(table.size(), 2u);  // looking made nothing present

    // operator[] makes a missing entry present with 0 and growth 0, then keeps it.
    PropertyValue& made = table[Property::Crit];
    EXPECT_EQ(made.value, 0);
    EXPECT_EQ(made.ratio, 0);
    made.value = 7;
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(Property::Crit).value, 7);
    EXPECT_EQ(table[Property::Dodge].value, 5);  // a present entry is left as it was
    EXPECT_EQ(table.size(), 3u);
}

TEST(PropertyTable, NumbersOutsideThePropertyList) {
    PropertyTable table = {{Property::HP, {1, 0}}, {Property::Reflect, {9, 0}}};
    for (int number : {0, -1, 10, 12}) {
        const auto key = static_cast<Property>(number);
        EXPECT_FALSE(PropertyTable::IsKey(key)) << number;
        EXPECT_EQ(table.count(key), 0u) << number;
        EXPECT_TRUE(table.find(key) == table.end()) << number;
        EXPECT_THROW((void)table.at(key), std::out_of_range) << number;
        EXPECT_THROW(table[key], std::out_of_range) << number;
    }
    EXPECT_TRUE(PropertyTable::IsKey(Property::HP));
    EXPECT_TRUE(PropertyTable::IsKey(Property::Reflect));
    EXPECT_EQ(table.size(), 2u);
}

}  // namespace
