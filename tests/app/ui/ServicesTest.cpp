// Text lookup, local marks and the account rules, the sound service and the phone bridge.
#include "app/config/hero_sound_config.h"
#include "app/info/CommonInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/storage/UserDefault.h"

#include "UiFixture.h"
#include "support/TestSupport.h"

namespace {

using uitest::UiTest;

// Commas separate the columns, so the table writes "@" where a text needs a comma, and the lookup
// gives the comma back. A code that is not in the table comes back as itself, which keeps it
// visible on screen, while a row with an empty text gives an empty string.
TEST(LanguageManager, LooksUpPlainCodesAndKeyedFamilies) {
    testsupport::TempDir dir;
    dir.write("Config/strings.csv",
              "id,CH,EN\nchar,char,char\na1,x,Hello@ world@ again\nempty,,\n"
              "errormsg12,x,Too far\ndup,x,old\ndup,x,new\n"
              // "@" in a code, in the other language's column, in a row without a text
              "at@code,c@h,t@xt\nsh@rt,on@ly\nafter,x,plain\n");
    // The search paths are shared by the whole process, so they are saved here and put back at the
    // end. The checks in between use EXPECT, which lets a failing test still reach that last line.
    const std::vector<std::string> paths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().addSearchPath(dir.path().string() + "/", true);
    g_LM().Init();

    EXPECT_EQ(g_LM().getBy("a1"), "Hello, world, again");
    EXPECT_EQ(g_LM().getBy("empty"), "");
    EXPECT_EQ(g_LM().getBy("missing"), "missing");
    EXPECT_EQ(g_LM().getBy(""), "");
    // Of two rows with the same code the later one wins.
    EXPECT_EQ(g_LM().getBy("dup"), "new");
    EXPECT_EQ(g_LM().getBy("at@code"), "t,xt");
    // This row ends before the English column, so its text is empty, and the row after it is still
    // read correctly.
    EXPECT_EQ(g_LM().getBy("sh@rt"), "");
    EXPECT_EQ(g_LM().getBy("after"), "plain");
    // The family name and the number are joined to one code, "errormsg12". A number without a row
    // gives the joined code back.
    EXPECT_EQ(g_LM().getMode("errormsg", 12), "Too far");
    EXPECT_EQ(g_LM().getMode("errormsg", "12"), "Too far");
    EXPECT_EQ(g_LM().getMode("errormsg", 13), "errormsg13");

    // Reading the table a second time must give the same texts as the first.
    g_LM().Init();
    EXPECT_EQ(g_LM().getBy("a1"), "Hello, world, again");
    engine::FileUtils::getInstance().setSearchPaths(paths);
}

class LocalDataTest : public ::testing::Test {
protected:
    // The store is handed over as a plain pointer to a member of this fixture, so TearDown has to
    // take it out before the member is destroyed.
    void SetUp() override { engine::CredentialStore::set(&secrets); }
    void TearDown() override { engine::CredentialStore::set(nullptr); }
    engine::MemoryCredentialStore secrets;
    engine::UserDefault& storage = engine::UserDefault::getInstance();
};

TEST_F(LocalDataTest, AnotherAccountResetsItsMarksAndTheSameOneWritesNothing) {
    g_LD().SetAccount("ann", "pw1");
    g_LD().SetInt("bomb_hero", 1200);
    g_LD().SetStr("bomb_skill", "x");
    g_LD().SetStr("soldier_gift", "y");
    g_LD().SetStr("openStore", "5000");
    g_LD().SetStr("guide", "1,2");
    // Chosen before the chat is written, so that the repeated call below is the one that shows
    // whether the chat survives.
    g_LD().SetServer(3);
    g_LD().SetStr("chat", "{}");

    g_LD().SetServer(3);  // the same server keeps the chat
    EXPECT_EQ(g_LD().GetStr("chat"), "{}");
    g_LD().SetAccount("ann", "pw1");  // the same pair writes nothing
    EXPECT_EQ(g_LD().GetInt("bomb_hero"), 1200);
    g_LD().SetAccount("ann", "pw2");  // a new password alone keeps the account's marks
    EXPECT_EQ(g_LD().GetInt("bomb_hero"), 1200);
    EXPECT_EQ(g_LD().GetAccount().second, "pw2");

    // A different name resets the marks that belong to an account. "openStore" goes back to "0"
    // and not to an empty text, and the last server goes back from 3 to 0, which also drops the
    // chat.
    g_LD().SetAccount("bob", "pw3");
    EXPECT_EQ(g_LD().GetInt("bomb_hero"), 0);
    EXPECT_EQ(g_LD().GetStr("bomb_skill"), "");
    EXPECT_EQ(g_LD().GetStr("soldier_gift"), "");
    EXPECT_EQ(g_LD().GetStr("openStore"), "0");
    EXPECT_EQ(g_LD().GetInt("lastServer"), 0);
    EXPECT_EQ(g_LD().GetStr("chat"), "") << "the last server was not 0";
    EXPECT_EQ(g_LD().GetStr("guide"), "1,2") << "finished guides stay for every account";
    EXPECT_EQ(g_LD().GetAccount(), std::make_pair(std::string("bob"), std::string("pw3")));
}

TEST_F(LocalDataTest, PasswordLivesOnlyInTheCredentialStoreAndALegacyPlainOneMoves) {
    // Opened before the first password is set, so the search at the end covers every line logged
    // in this test.
    engine::log::Capture log;
    g_LD().SetAccount("ann", "secret-1");
    EXPECT_EQ(storage.getString("pwd"), "");
    EXPECT_EQ(secrets.load("account_password"), "secret-1");

    // With the stored password gone, the plain one left in local storage is the only source.
    // Reading the account moves it: the value is returned, saved in the credential store and
    // removed from the plain storage.
    secrets.remove("account_password");
    storage.setString("pwd", "legacy-2");
    EXPECT_EQ(g_LD().GetAccount().second, "legacy-2");
    EXPECT_EQ(storage.getString("pwd"), "") << "the plain copy is wiped";
    EXPECT_EQ(secrets.load("account_password"), "legacy-2");
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("secret-1"), std::string::npos);
        EXPECT_EQ(line.text.find("legacy-2"), std::string::npos);
    }
}

// When the store cannot keep anything, the name is still remembered but the password comes back
// empty. A plain password from before is wiped as well and is not returned even once, so the
// player has to type it again.
TEST_F(LocalDataTest, WithoutASecureStoreNoPasswordIsKept) {
    engine::NoCredentialStore none;
    engine::CredentialStore::set(&none);
    g_LD().SetAccount("ann", "pw");
    EXPECT_EQ(g_LD().GetAccount(), std::make_pair(std::string("ann"), std::string()));
    storage.setString("pwd", "legacy");
    EXPECT_EQ(g_LD().GetAccount().second, "");
    EXPECT_EQ(storage.getString("pwd"), "");
    EXPECT_EQ(g_LD().GetAccount(), std::make_pair(std::string("ann"), std::string()));
}

// A request made while music is off is remembered, not lost, and is carried out by the next switch
// to on. Without an earlier request, switching on plays nothing.
TEST_F(UiTest, MusicAskedForWhileOffStartsWhenMusicIsSwitchedOn) {
    G_SoundUtil().SwitchMusic(false);
    G_SoundUtil().SwitchMusic(true);
    EXPECT_TRUE(audio->musicPlayed.empty()) << "no music asked for yet";

    G_SoundUtil().SwitchMusic(false);
    G_SoundUtil().PlayMusic(2);
    EXPECT_TRUE(audio->musicPlayed.empty());
    G_SoundUtil().SwitchMusic(true);
    ASSERT_EQ(audio->musicPlayed, std::vector<std::string>{"Sound/bgm/mainmenu.mp3"});
    // The default passed here is false, so a true result can only come from the stored setting.
    EXPECT_TRUE(engine::UserDefault::getInstance().getBool("music", false));

    G_SoundUtil().SwitchMusic(true);  // unchanged: nothing restarts
    EXPECT_EQ(audio->musicPlayed.size(), 1u);
    G_SoundUtil().PlayMusic(99);  // an id the table lacks plays nothing
    EXPECT_EQ(audio->musicPlayed.size(), 1u);
}

TEST_F(UiTest, SoundSwitchAndThePreloadSet) {
    EXPECT_NE(G_SoundUtil().PlaySound(106, true), engine::kNoAudio);
    // An id without a sound and a switched-off service give the same answer, kNoAudio, so callers
    // need not tell the two apart.
    EXPECT_EQ(G_SoundUtil().PlaySound(9999), engine::kNoAudio);
    G_SoundUtil().SwitchSound(false);
    EXPECT_EQ(audio->effectStopsAll, 1) << "looping sounds stop too";
    EXPECT_FALSE(engine::UserDefault::getInstance().getBool("sound", true));
    EXPECT_EQ(G_SoundUtil().PlaySound(53), engine::kNoAudio);
    // Stopping the value that a refused sound returned must be accepted, since callers may hand it
    // back unchecked.
    G_SoundUtil().StopSound(engine::kNoAudio);
    G_SoundUtil().SwitchSound(true);
    // Only the first request reached the audio device. The unknown id and the one made while sound
    // was off left no trace.
    EXPECT_EQ(audio->effectsPlayed, std::vector<std::string>{"Sound/actor/401.mp3 (loop)"});

    G_SoundUtil().UnloadAllSound();  // the looped sound entered the preload set by itself
    EXPECT_EQ(audio->unloaded, std::vector<std::string>{"Sound/actor/401.mp3"});
}

// Heroes are looked up by family. An id below the families, 999, or one whose family has no row,
// 1900, gives null, so callers have to check before reading.
TEST(HeroSoundConfig, RowsByHeroFamily) {
    const HeroSoundConfig* row = GetHeroSoundConfig(1100);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->magic, (std::vector<int>{1012, 1020}));
    EXPECT_EQ(GetHeroSoundConfig(999), nullptr);
    EXPECT_EQ(GetHeroSoundConfig(1900), nullptr);
}

TEST_F(UiTest, DesktopBridgeGivesFixedAnswersAndCallsBackAtOnce) {
    EXPECT_EQ(pu().GetPlatform(), "kestro");
    int ownDialog = 0;
    // The desktop has no login window of a channel, so the game's own dialog is opened through the
    // first callback and the second is never called.
    pu().ShowLoginDlg([&] { ++ownDialog; }, [](const std::string&) { FAIL(); });
    EXPECT_EQ(ownDialog, 1);

    for (const char* kind : {"video", "inter", "native"}) {
        EXPECT_TRUE(pu().HasAd(kind)) << kind;
    }
    // With adverts switched off, video ones are still offered and the other kinds are not. The
    // flag is global, so it is set back below for the tests that follow.
    td::ShowAds = false;
    EXPECT_TRUE(pu().HasAd("video"));
    EXPECT_FALSE(pu().HasAd("native"));
    td::ShowAds = true;

    int calls = 0;
    pu().ShowVideoAd("main", [&] { ++calls; });  // the stand-in advert box waits for an answer
    EXPECT_EQ(calls, 0);
    std::map<int, ChargeInfo> charges;
    // The list of period cards may be null, and the callback still comes before InitIAP returns.
    pu().InitIAP(ProductList{&charges, nullptr}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    PayRecord record;
    record.orderId = "o1";
    record.callback = [](const std::string&) { FAIL() << "a desktop purchase is never answered"; };
    pu().Pay(record);
}

// A bridge whose queries fail, built on the desktop one so that only the calls under test are
// replaced. The counters show how often each call really reached it.
class FailingBridge : public DesktopPlatformBridge {
public:
    int platformQueries = 0;
    int adQueries = 0;
    int logins = 0;
    std::vector<StoreProduct> products;
    // Fails with an empty result and an error code, which the test then looks for in the log.
    std::optional<std::string> getPlatform(std::string& error) override {
        ++platformQueries;
        error = "-3";
        return std::nullopt;
    }
    std::optional<bool> hasAd(const std::string&) override {
        ++adQueries;
        return std::nullopt;
    }
    // Counts the call and drops the callback, so a login that did get here would never be
    // answered.
    void showLoginDlg(std::function<void(const std::string&)>) override { ++logins; }
    void initIAP(const std::vector<StoreProduct>& list, std::function<void()> cb) override {
        products = list;
        cb();
    }
};

TEST_F(UiTest, FailedChannelQueryIsAskedOnceAndRefusesTheLogin) {
    auto owned = std::make_unique<FailingBridge>();
    // The service owns the bridge from the next line on. This pointer is kept to read the counters
    // and is valid only until SetBridge is called again at the end.
    FailingBridge* bridge = owned.get();
    pu().SetBridge(std::move(owned));
    engine::log::Capture log;

    EXPECT_EQ(pu().GetPlatform(), std::nullopt);
    // The failure is remembered too, so the second question is answered without asking the bridge
    // again.
    EXPECT_EQ(pu().GetPlatform(), std::nullopt);
    EXPECT_EQ(bridge->platformQueries, 1);
    bool logged = false;
    for (const auto& line : log.lines()) {
        logged = logged || line.text.find("-3") != std::string::npos;
    }
    EXPECT_TRUE(logged);

    int ownDialog = 0;
    // With an unknown channel neither the game's dialog nor the channel's login may open. The
    // player gets a message in the scene instead, and the null callback is never needed.
    pu().ShowLoginDlg([&] { ++ownDialog; }, nullptr);
    EXPECT_EQ(ownDialog, 0);
    EXPECT_EQ(bridge->logins, 0);
    EXPECT_NE(scene->getChildByTag(td::toInt(td::ZORDER::Info)), nullptr) << "a visible failure";

    // A query that fails counts as no advert. It is the only one that reaches the bridge, as the
    // later question is answered by the flag.
    EXPECT_FALSE(pu().HasAd("video"));
    td::ShowAds = false;
    EXPECT_FALSE(pu().HasAd("inter"));
    EXPECT_EQ(bridge->adQueries, 1) << "no bridge call for a non-video advert while ads are off";
    td::ShowAds = true;

    std::map<int, ChargeInfo> charges;
    charges[1].product_id_gp = "c1";
    charges[2].product_id_gp = "c2";
    std::map<int, PeriodGiftInfo> cards;
    cards[1].product_id_gp = "card";
    pu().InitIAP(ProductList{&charges, &cards}, [] {});
    // Charges and cards are sent as one list with the charges first, so two charges and one card
    // make three products and the card is the last.
    ASSERT_EQ(bridge->products.size(), 3u);
    EXPECT_EQ(bridge->products.back().productIdGp, "card");
    pu().SetBridge(nullptr);
}

}  // namespace
