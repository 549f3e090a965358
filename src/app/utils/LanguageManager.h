// Text lookup by code (reached through g_LM()): loads "Config/strings.csv" and turns a text code
// into its English text. The info managers translate their name and description cells with it
// when they load, so the text table is loaded before the first of them is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LanguageManager {
public:
    /// The languages of the text table's columns.
    enum class LanguageType { English, Chinese };

    /// The one instance; the first call creates it and loads the text table.
    static LanguageManager& GetInstance();

    /// (Re)loads the text table: the "EN" column by code, every "@" turned into ",", a later row
    /// of the same code winning.
    void Init();

    /// The text of `code`; the code itself when the table has no such code (so a missing text
    /// is visible on screen); the empty text for an empty code.
    std::string getBy(std::string_view code) const;

    /// The text of the keyed family member `model` + `key` ("errormsg" and 12 look up
    /// "errormsg12"); the joined code itself when the table has no such code.
    std::string getMode(std::string_view model, std::string_view key) const;
    /// A number key in its number text form.
    std::string getMode(std::string_view model, double key) const;

    /// The language whose column is read; English, set once at construction.
    LanguageType Language = LanguageType::English;

private:
    LanguageManager();

    /// Codes are short: their bytes are mixed a word at a time.
    static std::uint64_t HashOf(std::string_view code);
    /// The entry of `code`, or null.
    const std::pair<std::string_view, std::string_view>* Find(std::string_view code,
                                                              std::uint64_t hash) const;

    std::string m_table;  ///< the text table's bytes, every "@" of a text already ","
    /// Code to text, both views into m_table, in the order the codes first appear.
    std::vector<std::pair<std::string_view, std::string_view>> m_entries;
    /// The lookup: open-addressed slots (a power of two, at least twice the entries), each the
    /// high half of its code's hash and the entry's index plus one (0: an empty slot).
    std::vector<std::uint64_t> m_slots;
};

/// The global text lookup.
LanguageManager& g_LM();
