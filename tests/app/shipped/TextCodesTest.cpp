// What is tested: every text code that the game's sources name (a quoted literal of a few
// lower-case letters and three to six digits, such as "a00316") has a row in
// res/Config/strings.csv with a text in both languages, so no box or toast shows a bare code.
// A failure names the code and the source file and line that uses it.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Texts {
    std::string chinese;
    std::string english;
};

/// The rows of the text table by code (the table has no quoting: a row is code,CH,EN).
std::map<std::string, Texts> readTextTable(const std::filesystem::path& file) {
    std::map<std::string, Texts> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string code;
        Texts texts;
        std::getline(cells, code, ',');
        std::getline(cells, texts.chinese, ',');
        std::getline(cells, texts.english);
        if (!texts.english.empty() && texts.english.back() == '\r') {
            texts.english.pop_back();
        }
        rows.emplace(code, texts);
    }
    return rows;
}

TEST(TextCodesTest, EveryCodeTheSourcesNameHasBothTexts) {
    const std::filesystem::path root = testsupport::sourceDir();
    const auto table = readTextTable(root / "res" / "Config" / "strings.csv");
    ASSERT_GT(table.size(), 100u);
    const std::regex code(R"re("([a-z]{1,5}[0-9]{3,6})")re");
    int found = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string extension = file.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (std::sregex_iterator it(line.begin(), line.end(), code), end; it != end; ++it) {
                ++found;
                const std::string name = (*it)[1];
                const std::string where = std::filesystem::relative(file.path(), root).string() +
                                          ":" + std::to_string(number);
                const auto row = table.find(name);
                if (row == table.end()) {
                    ADD_FAILURE() << "text code \"" << name << "\" named in " << where
                                  << " has no row in res/Config/strings.csv";
                    continue;
                }
                EXPECT_FALSE(row->second.chinese.empty())
                    << "text code \"" << name << "\" named in " << where << " has no CH text";
                EXPECT_FALSE(row->second.english.empty())
                    << "text code \"" << name << "\" named in " << where << " has no EN text";
            }
        }
    }
    EXPECT_GT(found, 100);  // the pattern still finds the codes the sources use
}

}  // namespace
