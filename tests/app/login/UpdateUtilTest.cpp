// The hot update's toolbox: the digest rule, the data-file form of the list, the names a list
// may hold (a table of escaping and code files), links out of the update folder, and the commit
// cut off after each of its steps, which the next start finishes to the new set.
#include "app/utils/TableLiteral.h"
#include "app/utils/UpdateUtil.h"
#include "engine/crypto/Md5.h"
#include "engine/platform/FileUtils.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Has the form of a digest, 32 hex digits, but belongs to none of the texts used here. The commit
// tests pass with it all the same, so a commit does not compare contents: files must be verified
// before they are handed to it.
constexpr const char* kDigest = "0123456789abcdef0123456789abcdef";

// Everything around the entry is valid, so when the list is refused the entry is the reason.
std::string listWith(const std::string& entry) {
    return "return {version = 2, fileInfoList = {" + entry + "}}";
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The digest is not taken from the bytes but from their uppercase hex text: abc is 61 62 63, so
// the MD5 is that of the six characters 616263.
TEST(UpdateUtil, DigestIsMd5OfTheUppercaseHexText) {
    EXPECT_EQ(Launcher::hex("abc"), "616263");
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    EXPECT_EQ(Launcher::hex(std::string("\x00\xff\x0a", 3)), "00FF0A");
    EXPECT_EQ(Launcher::fileDataMd5(std::string("abc")), engine::Md5::ofBytes("616263"));
    EXPECT_FALSE(Launcher::fileDataMd5(std::nullopt));

    testsupport::TempDir dir;
    const fs::path file = dir.write("a.txt", "abc");
    EXPECT_EQ(Launcher::fileMd5(file.string()), engine::Md5::ofBytes("616263"));
    EXPECT_TRUE(Launcher::checkFileWithMd5(file.string(), engine::Md5::ofBytes("616263")));
    // The plain MD5 of the same bytes must not pass.
    EXPECT_FALSE(Launcher::checkFileWithMd5(file.string(), engine::Md5::ofBytes("abc")));
    // Without an expected digest any data passes, but a missing file still fails. That is why a
    // list entry without a digest has to be refused when the list is parsed.
    EXPECT_FALSE(Launcher::checkFileWithMd5((dir.path() / "missing").string(), std::nullopt));
    EXPECT_TRUE(Launcher::checkFileDataWithMd5("anything", std::nullopt));
}

TEST(UpdateUtil, DataFileFormReadsNamesListsAndFlagsButNoCode) {
    // Both separators, a trailing comma, a bracketed key and unnamed items are mixed in one text.
    // Unnamed items count from 1, so the nested table is item 1 and the number 7 is item 3.
    const auto record = td::toTableFromDataFile(
        "return {version = \"1.2\", n = -3.5, flag = true, off = false, [\"k\"] = 1; "
        "list = {{name = \"a\"}, \"b\", 7,},}");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->get("version").asString(), "1.2");
    EXPECT_EQ(record->get("n").asNumber(), -3.5);
    EXPECT_TRUE(record->get("flag").asBool());
    // Asks for the type, since a key that was not read at all could pass for false.
    EXPECT_TRUE(record->get("off").isBool());
    EXPECT_EQ(record->get("list").get(1).get("name").asString(), "a");
    EXPECT_EQ(record->get("list").get(2).asString(), "b");
    EXPECT_EQ(record->get("list").get(3).asNumber(), 7);
    // What the writer makes reads back, behind "return".
    engine::Value written = engine::Value::table();
    written.set("x", "y");
    EXPECT_TRUE(td::toTableFromDataFile("return " + td::toString(written)));

    // The refusals cover a missing or misspelt return, a return without a table, a call, a second
    // statement, a bare name as value or key, a missing separator, and string forms other than
    // double quotes.
    for (const char* refused :
         {"{version = 1}", "return", "return {a = os.exit()}", "return {a = 1} return {}",
          "return {a = b}", "return {a = 1 b = 2}", "returns {}", "return {[x] = 1}",
          "return {a = [[long]]}", "return {a = 'single'}"}) {
        EXPECT_FALSE(td::toTableFromDataFile(refused)) << refused;
    }
    // The event literal form stays as strict as it was.
    EXPECT_FALSE(td::toTable("{a = 1}"));
    EXPECT_FALSE(td::toTable("return {}"));
}

TEST(UpdateUtil, ListsWhoseNamesCouldLeaveTheFolderOrHoldCodeAreRefused) {
    // A good entry is accepted first, so the refusals below cannot come from the common frame. The
    // unrelated appVersion field does not get in the way.
    const std::string ok =
        std::string("{name = \"Config/strings.csv\", code = \"") + kDigest + "\", size = 10}";
    const auto list = Launcher::parseFileList(
        "return {version = 3, appVersion = 9, dirPaths = {{name = \"Config\"}}, fileInfoList = {" +
        ok + "}}");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, engine::Value(3));
    ASSERT_EQ(list->fileInfoList.size(), 1u);
    EXPECT_EQ(list->fileInfoList[0].name, "Config/strings.csv");
    EXPECT_EQ(list->fileInfoList[0].size, 10);
    EXPECT_EQ(list->dirPaths, std::vector<std::string>{"Config"});

    struct Case {
        const char* name;
        const char* why;
    };
    // The names pass through two levels of escaping: four backslashes in this source are two in
    // the list and one in the name. Names ending in .upd are kept out because the update uses that
    // ending for its own waiting files and its list.
    const Case refused[] = {
        {"/etc/passwd.txt", "absolute"},
        {"../outside.png", "parent"},
        {"Config/../../outside.png", "parent inside"},
        {"./Config/strings.csv", "dot part"},
        {"Config//strings.csv", "empty part"},
        {"C:/game/x.png", "drive"},
        {"C:x.png", "drive-relative"},
        {"Config\\\\..\\\\x.png", "backslash"},
        {"\\\\\\\\server\\\\x.png", "UNC"},
        {"Config/strings.csv/", "trailing slash"},
        {"", "empty"},
        {"lib/game.so", "code"},
        {"main.lua", "script"},
        {"korvat", "no ending"},
        {"Config/strings.csv.upd", "a waiting file"},
        {"flist.upd", "the list itself"},
        {"flist.upd.sig", "the signature"},
    };
    for (const Case& c : refused) {
        const std::string entry =
            std::string("{name = \"") + c.name + "\", code = \"" + kDigest + "\"}";
        EXPECT_FALSE(Launcher::parseFileList(listWith(entry))) << c.why;
    }
    EXPECT_FALSE(Launcher::parseFileList(
        "return {version = 1, dirPaths = {{name = \"../up\"}}, fileInfoList = {}}"));
    EXPECT_FALSE(Launcher::parseFileList(listWith("{name = \"a.png\"}")))
        << "an entry without a digest";
    // The digest must have its full form, so three hex digits are as bad as none. A negative size
    // is refused as well.
    EXPECT_FALSE(Launcher::parseFileList(listWith("{name = \"a.png\", code = \"abc\"}")));
    EXPECT_FALSE(Launcher::parseFileList(
        listWith(std::string("{name = \"a.png\", code = \"") + kDigest + "\", size = -1}")));
    EXPECT_FALSE(Launcher::parseFileList("return {version = 1, fileInfoList = 3}"));
    EXPECT_FALSE(Launcher::parseFileList("not a list"));
}

TEST(UpdateUtil, ALinkInsideTheFolderLeadsNowhere) {
    testsupport::TempDir root;
    testsupport::TempDir outside;
    fs::create_directory(root.path() / "UI");
    fs::create_directory_symlink(outside.path(), root.path() / "Config");
    fs::create_symlink(outside.path() / "x.png", root.path() / "UI" / "x.png");
    // Neither of the two accepted names exists yet, so a missing file or folder is no reason to
    // refuse.
    EXPECT_TRUE(Launcher::staysInside(root.path(), "UI/new.png"));
    EXPECT_TRUE(Launcher::staysInside(root.path(), "Map/1000.tmx"));  // not there yet
    // Config is itself a link, so the folders on the way must be resolved even though the file
    // below it does not exist.
    EXPECT_FALSE(Launcher::staysInside(root.path(), "Config/strings.csv"));
    // This link points to a file that was never made. fs::exists follows links and would report
    // nothing there, so the link itself has to be noticed.
    EXPECT_FALSE(Launcher::staysInside(root.path(), "UI/x.png"));
}

class CommitTest : public ::testing::Test {
protected:
    // Builds the moment just before a commit: the old set in place, the new files waiting beside
    // it under .upd names, and the new list waiting too. It can run again over a used folder, as
    // each file is written anew with its first text.
    void SetUp() override {
        const fs::path r = root.path();
        old = "return {version = 1, fileInfoList = {}}";
        fresh = std::string("return {version = 2, fileInfoList = {{name = \"a.png\", code = \"") +
                kDigest + "\"}, {name = \"UI/b.png\", code = \"" + kDigest + "\"}}}";
        fs::create_directory(r / "UI");
        root.write("flist.upd", old);
        root.write("a.png", "old a");
        root.write("UI/b.png", "old b");
        root.write("gone.png", "old gone");
        root.write("a.png.upd", "new a");
        root.write("UI/b.png.upd", "new b");
        root.write("flist.upd.upd", fresh);
        // The commit carries the list's text itself, so finishing it does not depend on the
        // waiting list file still being there.
        commit.listBytes = fresh;
        commit.waitingFiles = {"a.png.upd", "UI/b.png.upd"};
        commit.removeFiles = {"gone.png"};
    }

    void expectNewSet() {
        const fs::path r = root.path();
        EXPECT_EQ(read(r / "flist.upd"), fresh);
        EXPECT_EQ(read(r / "a.png"), "new a");
        EXPECT_EQ(read(r / "UI/b.png"), "new b");
        // The journal must go as well, or the next start would find a commit to finish again.
        for (const char* gone : {"gone.png", "a.png.upd", "UI/b.png.upd", "flist.upd.upd",
                                 Launcher::commitJournalName}) {
            EXPECT_FALSE(fs::exists(r / gone)) << gone;
        }
    }

    testsupport::TempDir root;
    std::string old;
    std::string fresh;
    Launcher::UpdateCommit commit;
};

TEST_F(CommitTest, ACommitPutsTheNewSetInForce) {
    ASSERT_TRUE(Launcher::commitUpdate(root.path(), commit));
    expectNewSet();
}

TEST_F(CommitTest, ACommitCutAfterAnyStepEndsWithTheNewSetAtTheNextStart) {
    const fs::path r = root.path();
    // Each cut leaves the folder as the commit's steps had made it so far.
    const std::vector<std::pair<const char*, std::function<void()>>> cuts = {
        {"after the record", [] {}},
        {"after the list", [&] { root.write("flist.upd", fresh); }},
        {"after the first file",
         [&] {
             root.write("flist.upd", fresh);
             fs::rename(r / "a.png.upd", r / "a.png");
         }},
        {"after every file",
         [&] {
             root.write("flist.upd", fresh);
             fs::rename(r / "a.png.upd", r / "a.png");
             fs::rename(r / "UI/b.png.upd", r / "UI/b.png");
         }},
        {"after the removal",
         [&] {
             root.write("flist.upd", fresh);
             fs::rename(r / "a.png.upd", r / "a.png");
             fs::rename(r / "UI/b.png.upd", r / "UI/b.png");
             fs::remove(r / "gone.png");
             fs::remove(r / "flist.upd.upd");
         }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        // Runs the fixture again by hand, so each cut starts from the old set in the same folder.
        TearDown();
        SetUp();
        ASSERT_TRUE(Launcher::recordCommit(r, commit));
        cut();
        Launcher::finishInterruptedCommit(r);
        expectNewSet();
    }
}

// Waiting files alone change nothing: the record is what decides that the new set is to be put in
// force.
TEST_F(CommitTest, AStopBeforeTheRecordKeepsTheOldSetAndABrokenRecordIsDropped) {
    const fs::path r = root.path();
    Launcher::finishInterruptedCommit(r);  // nothing recorded: nothing happens
    EXPECT_EQ(read(r / "flist.upd"), old);
    EXPECT_EQ(read(r / "a.png"), "old a");
    EXPECT_TRUE(fs::exists(r / "a.png.upd"));

    // This reads as a table, but its list is a number instead of text. The record is deleted and
    // not kept for another try at the next start.
    root.write(Launcher::commitJournalName, "return {list = 3}");
    Launcher::finishInterruptedCommit(r);
    EXPECT_FALSE(fs::exists(r / Launcher::commitJournalName));
    EXPECT_EQ(read(r / "a.png"), "old a");

    // A record that names a file outside the folder is no record.
    root.write(Launcher::commitJournalName,
               "return {list = \"return {}\", waiting = {\"../x.png.upd\"}, remove = {}}");
    Launcher::finishInterruptedCommit(r);
    // The list is the first thing a commit writes, so finding the old one here shows that the
    // names are checked before any step is taken.
    EXPECT_EQ(read(r / "flist.upd"), old);
}

}  // namespace
