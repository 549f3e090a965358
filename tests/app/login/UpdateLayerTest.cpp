// The update run against an update server answered from a packed folder: which files are
// fetched (new, changed, a verified waiting file reused, unchanged skipped, dropped ones
// removed), the unchanged version handing back to the login, the progress, every failure with
// its code, the stored list removed and the retry that checks again, and lists that try to
// leave the update folder.
#include "app/utils/LanguageManager.h"
#include "app/utils/UpdateUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "LoginFixture.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using logintest::LoginTest;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// wherever text is expected.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UpdateLayerTest : public LoginTest {
protected:
    /// The layer on the running scene, started (its 0.1 s delay run).
    UpdateLayer* start() {
        // The callback counts how often the layer hands back to the login. The returned pointer is
        // good only while the scene holds the layer, and the layer takes itself off the scene when
        // the version is unchanged.
        auto layer = UpdateLayer::create(scene, [this] { ++loginShown; });
        scene->addChild(layer, 1);
        run(0.2f);
        return layer.get();
    }
    /// Every URL the layer asked for so far, without the base.
    std::vector<std::string> asked() const { return requested; }
    // Answers requests from the server folder until none is pending, and notes each URL once. What
    // is already waiting is noted first, which also covers the request a retry has just sent.
    void serve() {
        for (const engine::HttpRequest& request : http->pending) {
            requested.push_back(request.url.substr(std::strlen(logintest::kUpdateBase)));
        }
        // Requests made while answering are written down as they come.
        for (bool more = true; more;) {
            more = false;
            for (std::size_t i = 0; i < http->pending.size(); ++i) {
                const std::string name =
                    http->pending[i].url.substr(std::strlen(logintest::kUpdateBase));
                const std::optional<std::string> file =
                    localserver::ReadUpdateFile(server.path(), name);
                const std::size_t before = http->pending.size();
                // A name with no file on the server gets a 404 with an empty body, so a test makes
                // a file fail simply by deleting it.
                http->reply(i, file ? 200 : 404, file.value_or(""));
                // The answered request leaves the list, so the older ones fill the first before -
                // 1 places and new ones start at that index. With one pending request, before is 1
                // and a follow-up is found at 0.
                for (std::size_t k = before - 1; k < http->pending.size(); ++k) {
                    requested.push_back(
                        http->pending[k].url.substr(std::strlen(logintest::kUpdateBase)));
                }
                more = true;
                // The answer has changed the list being walked, so the walk starts over from the
                // beginning.
                break;
            }
        }
    }
    /// Makes the list in force: `files` in the update folder under a stored list of `version`.
    void inForce(const std::map<std::string, std::string>& files, const engine::Value& version) {
        // The set is packed in a folder of its own and then copied over the update folder. Files
        // already there under other names stay, and are not in the new list.
        testsupport::TempDir old;
        for (const auto& [name, text] : files) {
            fs::create_directories((old.path() / name).parent_path());
            old.write(name, text);
        }
        pack(old.path(), version);
        fs::copy(old.path(), updateDir(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove(updateDir() / "flist.upd.sig");
    }
    // Packing comes last so that the list describes the files just written. Files from an earlier
    // call stay in the server folder unless they are written over or deleted.
    void onServer(const std::map<std::string, std::string>& files, const engine::Value& version) {
        for (const auto& [name, text] : files) {
            fs::create_directories((server.path() / name).parent_path());
            server.write(name, text);
        }
        pack(server.path(), version);
    }
    std::string status(UpdateLayer* layer) const { return layer->GetStatusLabel()->getString(); }

    testsupport::TempDir server;
    std::vector<std::string> requested;
    int loginShown = 0;
};

// Each file stands for one decision: same.png matches and is skipped, changed.csv differs and is
// fetched, new.tmx needs a folder that is not there yet, and gone.png is missing from the new list
// and is removed. resumed.png is old on disk, but its waiting .upd file already holds the server's
// text, so it is put in place without a request.
TEST_F(UpdateLayerTest, OnlyNewAndChangedFilesAreFetchedAndDroppedOnesRemoved) {
    inForce({{"same.png", "same"},
             {"Config/changed.csv", "old"},
             {"resumed.png", "old"},
             {"gone.png", "gone"}},
            1);
    onServer({{"same.png", "same"},
              {"Config/changed.csv", "new"},
              {"resumed.png", "resumed new"},
              {"Map/new.tmx", "brand new"}},
             2);
    // Left verified by a run that did not finish.
    std::ofstream(updateDir() / "resumed.png.upd") << "resumed new";

    UpdateLayer* layer = start();
    serve();
    // The whole list is compared, so this checks the order as well as what was left out: the list,
    // then its signature, then the files.
    EXPECT_EQ(asked(), (std::vector<std::string>{"flist.upd", "flist.upd.sig", "Config/changed.csv",
                                                 "Map/new.tmx"}));
    // A finished update restarts the game and does not call back to the login.
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(loginShown, 0);
    EXPECT_EQ(layer->GetResult(), UpdateRetType::SUCCESSED);
    EXPECT_EQ(read(updateDir() / "flist.upd"), read(server.path() / "flist.upd"));
    EXPECT_EQ(read(updateDir() / "Config/changed.csv"), "new");
    EXPECT_EQ(read(updateDir() / "resumed.png"), "resumed new");
    EXPECT_EQ(read(updateDir() / "Map/new.tmx"), "brand new");
    EXPECT_EQ(read(updateDir() / "same.png"), "same");
    for (const char* gone :
         {"gone.png", "resumed.png.upd", "flist.upd.upd", "Config/changed.csv.upd"}) {
        EXPECT_FALSE(fs::exists(updateDir() / gone)) << gone;
    }
    EXPECT_EQ(status(layer), g_LM().getBy("up00002") + "100%");
}

TEST_F(UpdateLayerTest, TheSameVersionHandsBackToTheLoginAndFetchesNothing) {
    // A version may be text as well as a number. The server's a.png differs on purpose: with equal
    // versions the files are not compared at all, so the old text stays.
    inForce({{"a.png", "a"}}, "1.0.1");
    onServer({{"a.png", "changed but same version"}}, "1.0.1");
    start();
    serve();
    EXPECT_EQ(asked(), (std::vector<std::string>{"flist.upd", "flist.upd.sig"}));
    EXPECT_EQ(loginShown, 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(fs::exists(updateDir() / "flist.upd.upd"));
    EXPECT_EQ(read(updateDir() / "a.png"), "a");
    // The layer is gone by now, which is why this test does not keep the pointer from start().
    EXPECT_TRUE(childrenOf<UpdateLayer>().empty());
}

TEST_F(UpdateLayerTest, ANewVersionWithNothingToFetchShowsAFullBarAndRestarts) {
    // No stored list: the packaged one (version 0, no files) is compared with.
    onServer({}, 5);
    UpdateLayer* layer = start();
    serve();
    EXPECT_EQ(asked(), (std::vector<std::string>{"flist.upd", "flist.upd.sig"}));
    // There are no bytes to count here, so a share of the total would have nothing to divide by.
    // The bar must still end at 100.
    EXPECT_EQ(layer->GetProgressBar()->getPercent(), 100);
    EXPECT_EQ(status(layer), g_LM().getBy("up00002") + "100%");
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(Launcher::doFile((updateDir() / "flist.upd").string()));
}

TEST_F(UpdateLayerTest, ProgressCountsTheBytesOfTheFileOnItsWay) {
    onServer({{"a.png", std::string(100, 'a')}, {"b.png", std::string(300, 'b')}}, 2);
    UpdateLayer* layer = start();
    for (const char* name : {"flist.upd", "flist.upd.sig", "a.png"}) {
        // Files are fetched one at a time. A second request in flight would make index 0
        // ambiguous, so the test stops here if that happens.
        ASSERT_EQ(http->pending.size(), 1u) << name;
        const std::string body = *localserver::ReadUpdateFile(server.path(), name);
        http->reply(0, 200, body);
    }
    ASSERT_EQ(http->pending.size(), 1u);
    ASSERT_TRUE(http->pending[0].onProgress);
    http->pending[0].onProgress(100, 300);  // 100 of a, 100 of b's 300
    // The finished a.png counts in full: 100 + 100 bytes of 100 + 300 is 200 of 400, so 50.
    EXPECT_EQ(layer->GetProgressBar()->getPercent(), 50);
    EXPECT_EQ(status(layer), g_LM().getBy("up00002") + "50%");
}

TEST_F(UpdateLayerTest, EachFailureShowsItsCodeRemovesTheStoredListAndOffersACheckAgain) {
    // spoil runs after the server folder is packed and signed, so the list still describes the
    // unspoiled files.
    struct Case {
        const char* name;
        std::function<void(const fs::path& server)> spoil;
        UpdateRetType expected;
    };
    // A 404 counts as a network error for the list and for a listed file, but a missing signature
    // is OTHER_ERROR, the same as one that does not match. One added line break is enough to break
    // the signature, since it covers the exact bytes of the list.
    const Case cases[] = {
        {"the list is missing", [](const fs::path& dir) { fs::remove(dir / "flist.upd"); },
         UpdateRetType::NETWORK_ERROR},
        {"a file does not match its digest",
         [](const fs::path& dir) { std::ofstream(dir / "b.png") << "tampered"; },
         UpdateRetType::MD5_ERROR},
        {"a listed file is missing", [](const fs::path& dir) { fs::remove(dir / "b.png"); },
         UpdateRetType::NETWORK_ERROR},
        {"the list is unsigned", [](const fs::path& dir) { fs::remove(dir / "flist.upd.sig"); },
         UpdateRetType::OTHER_ERROR},
        {"the list was changed after signing",
         [](const fs::path& dir) { std::ofstream(dir / "flist.upd", std::ios::app) << "\n"; },
         UpdateRetType::OTHER_ERROR},
        {"another key signed it",
         [](const fs::path&) {
             config::GetSettings().updatePublisherKeyPem =
                 engine::Signature::newKeyPair()->publicPem;
         },
         UpdateRetType::OTHER_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case replaces the publisher key, so every round puts the right one back before
        // it starts.
        config::GetSettings().updatePublisherKeyPem = key.publicPem;
        requested.clear();
        // a.png is the same on both sides, which leaves b.png as the only file to fetch and so the
        // only one that can fail.
        inForce({{"a.png", "a"}}, 1);
        onServer({{"a.png", "a"}, {"b.png", "b"}}, 2);
        c.spoil(server.path());
        UpdateLayer* layer = start();
        serve();
        EXPECT_EQ(layer->GetResult(), c.expected);
        EXPECT_TRUE(layer->IsFailed());
        EXPECT_EQ(status(layer),
                  g_LM().getBy("up00003") + std::to_string(static_cast<int>(c.expected)));
        // Without a stored list the next check compares with the packaged one and looks at every
        // file afresh. a.png itself is kept, as only the list is removed.
        EXPECT_FALSE(fs::exists(updateDir() / "flist.upd"));
        EXPECT_FALSE(fs::exists(updateDir() / "b.png"));
        EXPECT_EQ(read(updateDir() / "a.png"), "a");
        EXPECT_EQ(restarts, 0);
        EXPECT_EQ(loginShown, 0);
        ASSERT_TRUE(layer->GetRetryButton()->isVisible());

        // The fault is gone: the check again runs to the end, against the packaged list now.
        config::GetSettings().updatePublisherKeyPem = key.publicPem;
        // Writing b.png again and packing anew restores whatever the case deleted or changed, the
        // list and signature included.
        onServer({{"a.png", "a"}, {"b.png", "b"}}, 2);
        touchNode(*layer->GetRetryButton());
        serve();
        EXPECT_EQ(layer->GetResult(), UpdateRetType::SUCCESSED);
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(read(updateDir() / "b.png"), "b");
        // The next round expects no restart and no b.png before its own retry, so the layer, the
        // counter and the update folder are all cleared.
        layer->removeFromParent();
        restarts = 0;
        fs::remove_all(updateDir());
    }
}

TEST_F(UpdateLayerTest, ATimeOutAndNoListToCompareWithFailToo) {
    UpdateLayer* layer = start();
    ASSERT_EQ(http->pending.size(), 1u);
    EXPECT_EQ(http->pending[0].timeoutSeconds, 30);
    http->fail(0, engine::HttpError::Timeout);
    EXPECT_EQ(layer->GetResult(), UpdateRetType::NETWORK_ERROR);
    layer->removeFromParent();

    // Without the packaged list nothing is asked for.
    const std::vector<std::string> paths = engine::FileUtils::getInstance().getSearchPaths();
    // With only an empty folder to search, the packaged list cannot be found. The first half of
    // the test left no stored list either, so there is nothing to compare a server list with.
    testsupport::TempDir empty;
    engine::FileUtils::getInstance().setSearchPaths({empty.path().string()});
    layer = start();
    // Put back right after the start and before any check, since the search paths belong to a
    // shared instance that later tests use too.
    engine::FileUtils::getInstance().setSearchPaths(paths);
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(layer->GetResult(), UpdateRetType::OTHER_ERROR);
}

TEST_F(UpdateLayerTest, SignedListsThatLeaveTheFolderAreRefusedAndTouchNothingOutside) {
    testsupport::TempDir outside;
    // This is the true digest of the x.png on the server, so a refusal cannot come from a mismatch
    // in content.
    const std::string digest = *Launcher::fileDataMd5(std::string("x"));
    // The first five entries can be refused from their text alone. linked/x.png looks like any
    // ordinary name and is caught only by looking at the link on disk. The backslash case has two
    // backslashes in the list's text, the escaped form of one.
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"a parent", "{name = \"../outside.png\", code = \"" + digest + "\"}"},
        {"an absolute name",
         "{name = \"" + (outside.path() / "x.png").string() + "\", code = \"" + digest + "\"}"},
        {"a backslash", "{name = \"..\\\\x.png\", code = \"" + digest + "\"}"},
        {"no digest", "{name = \"x.png\"}"},
        {"a program", "{name = \"korvat.so\", code = \"" + digest + "\"}"},
        {"a link out", "{name = \"linked/x.png\", code = \"" + digest + "\"}"},
    };
    fs::create_directories(updateDir());
    fs::create_directory_symlink(outside.path(), updateDir() / "linked");
    for (const auto& [why, entry] : lists) {
        SCOPED_TRACE(why);
        const std::string list = "return {version = 9, fileInfoList = {" + entry + "}}";
        server.write("flist.upd", list);
        // Signed with the right key, because a bad signature also gives OTHER_ERROR and would hide
        // whether the names were checked.
        server.write("flist.upd.sig", *engine::Signature::sign(list, key.privatePem));
        server.write("x.png", "x");
        UpdateLayer* layer = start();
        serve();
        EXPECT_EQ(layer->GetResult(), UpdateRetType::OTHER_ERROR);
        EXPECT_EQ(asked().back(), "flist.upd.sig");  // no file is fetched
        EXPECT_TRUE(fs::is_empty(outside.path()));
        // This is where ../outside.png would land, one level above the update folder.
        EXPECT_FALSE(fs::exists(updateDir().parent_path() / "outside.png"));
        layer->removeFromParent();
    }
}

}  // namespace
