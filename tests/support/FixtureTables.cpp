/*
 * Writes each table as a file in one temporary folder, then makes the resource search look there
 * before the text table loads.
 */
#include "support/FixtureTables.h"

#include "app/utils/LanguageManager.h"
#include "engine/platform/FileUtils.h"

#include "support/TestSupport.h"

#include <string>

namespace testsupport {

void InstallFixtureTables(std::span<const FixtureTable> tables) {
    static TempDir folder;  // removed when the test process ends
    static bool written = false;
    if (written) {
        return;
    }
    // Set before writing, so later tables are ignored.
    written = true;
    for (const auto& [name, text] : tables) {
        folder.write(std::string(name), std::string(text));
    }
    engine::FileUtils::getInstance().addSearchPath(folder.path().string(), true);
    g_LM().Init();
}

}  // namespace testsupport
