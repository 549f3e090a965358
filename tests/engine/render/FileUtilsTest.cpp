// Finding files through the search paths ("res/" first, then the build tree's generated
// folder, then the others), reading them, and the writable folder and its fallbacks.
// Setup: folders in a TempDir standing in for res/, the generated folder and a mod folder.
#include "engine/platform/FileUtils.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { saved = files.getSearchPaths(); }
    void TearDown() override {
        files.setSearchPaths(saved);
        files.setGeneratedResourcesFolder("");
        files.setWritablePath("");
    }
    FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> saved;
    testsupport::TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderWithTheGeneratedFolderAfterRes) {
    EXPECT_EQ(saved.front(), "res/");
    auto res = (dir.path() / "res").string();
    dir.write("res/a.txt", "from res");
    dir.write("gen/a.txt", "from gen");
    dir.write("gen/b.txt", "b from gen");
    dir.write("extra/b.txt", "b from extra");
    dir.write("extra/c.txt", "c from extra");
    files.setSearchPaths({res, (dir.path() / "extra").string()});
    files.setGeneratedResourcesFolder((dir.path() / "gen").string());
    EXPECT_EQ(files.getStringFromFile("a.txt"), "from res");
    EXPECT_EQ(files.getStringFromFile("b.txt"), "b from gen");
    EXPECT_EQ(files.getStringFromFile("c.txt"), "c from extra");
    EXPECT_FALSE(files.isFileExist("d.txt"));
    EXPECT_EQ(files.fullPathForFilename("d.txt"), "");
    EXPECT_FALSE(files.getDataFromFile("d.txt"));
    auto absolute = (dir.path() / "extra/c.txt").string();
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_FALSE(files.isFileExist(res));  // a folder is not a file

    // The shared list is the one getSearchPaths copies; one taken before a change keeps its
    // folders, and the next one has the change.
    const auto before = files.searchPaths();
    EXPECT_EQ(*before, files.getSearchPaths());
    dir.write("mods/a.txt", "from mods");
    files.addSearchPath((dir.path() / "mods").string(), true);
    EXPECT_EQ(files.getStringFromFile("a.txt"), "from mods");
    EXPECT_EQ(before->size(), 3u);
    EXPECT_EQ(files.searchPaths()->front(), (dir.path() / "mods").string() + "/");
    EXPECT_EQ(files.searchPaths()->size(), 4u);
}

TEST_F(FileUtilsTest, WritableFolderIsTheSettingElseTheUserDataFolder) {
    auto set = (dir.path() / "save").string();
    files.setWritablePath(set);
    EXPECT_EQ(files.getWritablePath(), set + "/");
    EXPECT_TRUE(FileUtils::isDirectoryExist(set));

    files.setWritablePath("");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
    EXPECT_EQ(files.getWritablePath(), (dir.path() / "xdg").string() + "/korvat/");
    unsetenv("XDG_DATA_HOME");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (dir.path() / "home").c_str(), 1);
    EXPECT_EQ(files.getWritablePath(), (dir.path() / "home").string() + "/.local/share/korvat/");
    setenv("HOME", home.c_str(), 1);
    if (oldXdg) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    }
}

TEST_F(FileUtilsTest, DirectoriesAreCreatedWithParentsAndRemovedWithContents) {
    auto deep = (dir.path() / "a/b/c").string();
    EXPECT_TRUE(FileUtils::createDirectory(deep));
    dir.write("a/b/c/file.txt", "x");
    EXPECT_TRUE(FileUtils::removeDirectory((dir.path() / "a").string()));
    EXPECT_FALSE(FileUtils::isDirectoryExist(deep));
    EXPECT_TRUE(FileUtils::removeDirectory((dir.path() / "never").string()));
}
