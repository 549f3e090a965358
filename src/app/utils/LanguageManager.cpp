#include "app/utils/LanguageManager.h"

#include "app/utils/CSVLoader.h"
#include "app/utils/NumberText.h"
#include "engine/platform/FileUtils.h"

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
    // Read by lines and cells: the table is large and has only text columns.
    std::vector<std::string> lines = CSVLoader::getLines(
        engine::FileUtils::getInstance().fullPathForFilename("Config/strings.csv"));
    if (lines.size() < 3) {
        return;
    }
    std::vector<std::string> names = CSVLoader::getValues(lines[0]);
    std::size_t idColumn = names.size();
    std::size_t textColumn = names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "id") {
            idColumn = i;
        } else if (names[i] == (Language == LanguageType::Chinese ? "CH" : "EN")) {
            textColumn = i;
        }
    }
    language_map.reserve(lines.size());
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> cells = CSVLoader::getValues(lines[i]);
        std::string code = idColumn < cells.size() ? cells[idColumn] : std::string();
        std::string text = textColumn < cells.size() ? cells[textColumn] : std::string();
        std::replace(text.begin(), text.end(), '@', ',');
        language_map[std::move(code)] = std::move(text);
    }
}

std::string LanguageManager::getBy(std::string_view code) const {
    auto it = language_map.find(code);
    return it == language_map.end() ? std::string(code) : it->second;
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
