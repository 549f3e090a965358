#include "app/utils/LanguageManager.h"

#include "app/utils/CSVLoader.h"

LanguageManager& LanguageManager::GetInstance() {
    static LanguageManager* instance = new LanguageManager();  // lives for the whole process
    return *instance;
}

LanguageManager::LanguageManager() {
    Init();
}

void LanguageManager::Init() {
    language_map.clear();
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/strings.csv")) {
        std::string text = row["EN"].asString();
        for (char& c : text) {
            if (c == '@') {
                c = ',';
            }
        }
        language_map[row["id"].asString()] = std::move(text);
    }
}

std::string LanguageManager::getBy(std::string_view code) const {
    auto it = language_map.find(std::string(code));
    return it == language_map.end() ? std::string(code) : it->second;
}

LanguageManager& g_LM() {
    return LanguageManager::GetInstance();
}
