#include "app/utils/LanguageManager.h"

#include "app/utils/CSVLoader.h"
#include "app/utils/NumberText.h"

#include <algorithm>

LanguageManager& LanguageManager::GetInstance() {
    static LanguageManager* instance = new LanguageManager();  // lives for the whole process
    return *instance;
}

LanguageManager::LanguageManager() {
    Init();
}

void LanguageManager::Init() {
    language_map.clear();
    m_table.clear();
    std::optional<std::string> file = CSVLoader::readResource("Config/strings.csv");
    if (!file) {
        return;
    }
    // The table's own bytes hold every code and text: one read, no copy per row.
    m_table = std::move(*file);
    const std::vector<std::string_view> lines = CSVLoader::splitLines(m_table);
    if (lines.size() < 3) {
        return;
    }
    std::vector<std::string_view> cells;
    CSVLoader::splitValues(lines[0], cells);
    std::size_t idColumn = cells.size();
    std::size_t textColumn = cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "id") {
            idColumn = i;
        } else if (cells[i] == (Language == LanguageType::Chinese ? "CH" : "EN")) {
            textColumn = i;
        }
    }
    language_map.reserve(lines.size());
    for (std::size_t i = 2; i < lines.size(); ++i) {
        CSVLoader::splitValues(lines[i], cells);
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
