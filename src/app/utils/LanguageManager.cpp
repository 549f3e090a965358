#include "app/utils/LanguageManager.h"

#include "app/utils/CSVLoader.h"
#include "app/utils/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

LanguageManager& LanguageManager::GetInstance() {
    static LanguageManager* instance = new LanguageManager();  // lives for the whole process
    return *instance;
}

std::size_t LanguageManager::CodeHash::operator()(std::string_view code) const noexcept {
    constexpr std::uint64_t kMix = 0xFF51AFD7ED558CCDull;
    std::uint64_t hash = code.size() * 0x9E3779B97F4A7C15ull;
    const char* p = code.data();
    std::size_t left = code.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 32;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < left; ++i) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        }
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 32;
    }
    return static_cast<std::size_t>(hash);
}

LanguageManager::LanguageManager() {
    Init();
}

void LanguageManager::Init() {
    {
        // The entries live in m_entries: drop the lookup before its memory.
        decltype(language_map) none(&m_entries);
        language_map.swap(none);
    }
    m_entries.release();
    // The table's own bytes hold every code and text: one read, no copy per row.
    if (!CSVLoader::readResource("Config/strings.csv", m_table)) {
        return;
    }
    const std::string_view table = m_table;
    std::vector<std::string_view> cells;
    std::size_t pos = table.empty() ? 0 : CSVLoader::splitLine(table, 0, cells);
    std::size_t idColumn = cells.size();
    std::size_t textColumn = cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "id") {
            idColumn = i;
        } else if (cells[i] == (Language == LanguageType::Chinese ? "CH" : "EN")) {
            textColumn = i;
        }
    }
    if (pos >= table.size()) {
        return;  // fewer than three lines
    }
    pos = CSVLoader::splitLine(table, pos, cells);  // the type line
    if (pos >= table.size()) {
        return;
    }
    language_map.reserve(
        static_cast<std::size_t>(std::count(table.begin() + pos, table.end(), '\n')) + 1);
    while (pos < table.size()) {
        pos = CSVLoader::splitLine(table, pos, cells);
        std::string_view code = idColumn < cells.size() ? cells[idColumn] : std::string_view();
        std::string_view text = textColumn < cells.size() ? cells[textColumn] : std::string_view();
        if (!text.empty()) {
            // The views point into m_table, so the text can be mended in place.
            char* begin = m_table.data() + (text.data() - m_table.data());
            std::replace(begin, begin + text.size(), '@', ',');
        }
        language_map.insert_or_assign(code, text);
    }
}

std::string LanguageManager::getBy(std::string_view code) const {
    auto it = language_map.find(code);
    return std::string(it == language_map.end() ? code : it->second);
}

std::string LanguageManager::getMode(std::string_view model, std::string_view key) const {
    std::string code(model);
    code += key;
    return getBy(code);
}

std::string LanguageManager::getMode(std::string_view model, double key) const {
    return getMode(model, td::NumberToText(key));
}

LanguageManager& g_LM() {
    return LanguageManager::GetInstance();
}
