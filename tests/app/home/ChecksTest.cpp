// What the home screen opens by itself: the name dialog, the sign-in dialogs by their calendar
// rule, the activity dialog once per login, the unlock effect of a bottom button, the level-up
// guide group and the idle hint. The test clock's time zone is UTC.
#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/RandomUtils.h"

#include "HomeFixture.h"

#include <cstddef>
#include <utility>

namespace {

using hometest::HomeTest;
using td::UIModule;

constexpr double kDay = 86400;
/// 10:00 on the fourth day of the test calendar.
constexpr double kMorning = 3 * kDay + 10 * 3600;

/// Writes down every draw and answers with the lowest value.
class RecordingRandom : public td::RandomSource {
public:
    int Next(int lo, int hi) override {
        draws.emplace_back(lo, hi);
        return lo;
    }
    std::size_t count(int lo, int hi) const {
        std::size_t n = 0;
        for (const auto& draw : draws) {
            n += draw == std::pair{lo, hi} ? 1 : 0;
        }
        return n;
    }
    std::vector<std::pair<int, int>> draws;
};

class ChecksTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        for (UIModule id : {UIModule::Name, UIModule::NewSignIn, UIModule::SignInBox,
                            UIModule::Activity}) {
            registerModule(id);
        }
    }
    void TearDown() override {
        td::SetRandomSource(nullptr);
        HomeTest::TearDown();
    }
    /// Logs in at `now` with the 7-day count `days`, last signed in at `signedAt`.
    void joinSigned(int days, double signedAt, double now = kMorning) {
        clock.setNow(now);
        joinWith([&](korvat::UserDetail& detail) {
            detail.set_sign_day(days);
            detail.set_sign_time(static_cast<int64_t>(signedAt));
        });
    }
    /// What the entry opened, in order of the open modules (oldest first).
    std::vector<UIModule> greeted() const {
        std::vector<UIModule> opened;
        for (UIModule id : {UIModule::Name, UIModule::NewSignIn, UIModule::SignInBox,
                            UIModule::Activity}) {
            if (built.at(id) > 0) {
                opened.push_back(id);
            }
        }
        return opened;
    }
    static std::size_t taskGuideTriggers() {
        std::size_t n = 0;
        for (const auto& [key, list] :
             TriggerManager::GetInstance()->GetGroup(td::TriggerType::TaskGuide)) {
            n += list.size();
        }
        return n;
    }
};

TEST_F(ChecksTest, TheSignInRuleFollowsTheCountAndTheCalendarDay) {
    struct Case {
        const char* name;
        int days;
        double signedAt;
        std::vector<UIModule> opened;
    };
    const Case cases[] = {
        {"no day signed, signed today", 0, kMorning - 60, {UIModule::NewSignIn}},
        {"three days, earlier today", 3, kMorning - 9 * 3600, {UIModule::Activity}},
        {"three days, late yesterday", 3, kMorning - 11 * 3600, {UIModule::NewSignIn}},
        {"seven days, earlier today", 7, kMorning - 3600, {UIModule::Activity}},
        {"seven days, yesterday", 7, kMorning - kDay + 60, {UIModule::SignInBox}},
        {"three days, a full day ago", 3, kMorning - kDay, {UIModule::NewSignIn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [id, count] : built) {
            count = 0;
        }
        GameControl::ClearValueForType(td::GameControlType::Login);  // a logout in between
        joinSigned(c.days, c.signedAt);
        enter();
        EXPECT_EQ(greeted(), c.opened);
        EXPECT_EQ(model->HadEnteredMainMenu(), c.opened == std::vector{UIModule::Activity});
        // Signed in, so that closing the dialog does not bring it back.
        model->UpdateSignInDay(false);
        model->UpdateSignInTime(false);
        while (!g_MC().IsAllModuleClose()) {
            g_MC().CloseTopModule();
        }
        run(0.2f);
    }
}

TEST_F(ChecksTest, AFirstVisitGreetsInTurnAndALaterVisitOpensNothing) {
    joinSigned(2, kMorning - kDay);
    enter();
    EXPECT_EQ(greeted(), std::vector{UIModule::NewSignIn});
    EXPECT_FALSE(model->HadEnteredMainMenu());

    // The player signs in, the dialog leaves and asks again: the activity dialog follows in
    // the same login.
    model->UpdateSignInDay(false);
    model->UpdateSignInTime(false);
    g_MC().CloseTopModule();
    td::dispatchEvent(td::CHECK_FIRST_ENTER);
    EXPECT_EQ(built[UIModule::Activity], 1);
    EXPECT_TRUE(model->HadEnteredMainMenu());
    g_MC().CloseTopModule();

    // Back from a battle without a module to reopen: the greeting is over for this login.
    enter();
    EXPECT_EQ(built[UIModule::NewSignIn], 1);
    EXPECT_EQ(built[UIModule::Activity], 1);
    EXPECT_TRUE(g_MC().IsAllModuleClose());
}

TEST_F(ChecksTest, WithoutANicknameOnlyTheNameDialogOpens) {
    clock.setNow(kMorning);
    joinWith([](korvat::UserDetail& detail) {
        detail.clear_nickname();
        detail.set_sign_day(0);  // due, yet the name comes first
    });
    const std::size_t before = taskGuideTriggers();
    enter();
    EXPECT_EQ(greeted(), std::vector{UIModule::Name});
    EXPECT_EQ(taskGuideTriggers(), before);
    // Leaving unnamed: the last dialog's close brings the due sign-in, the player signs in.
    g_MC().CloseTopModule();
    EXPECT_EQ(built[UIModule::NewSignIn], 1);
    model->UpdateSignInDay(false);
    model->UpdateSignInTime(false);
    g_MC().CloseTopModule();
    run(0.2f);

    // Every entry asks for the name again, and nothing else.
    enter();
    EXPECT_EQ(built[UIModule::Name], 2);
    EXPECT_EQ(built[UIModule::Activity], 0);
    EXPECT_EQ(taskGuideTriggers(), before);
}

TEST_F(ChecksTest, DuringTheForcedTutorialTheTriggersLoadButNothingGreets) {
    joinSigned(0, 0);
    testsupport::SetForcedTutorialOver(false);
    const std::size_t before = taskGuideTriggers();
    enter();
    EXPECT_TRUE(greeted().empty());
    EXPECT_GT(taskGuideTriggers(), before);
    EXPECT_FALSE(model->HadEnteredMainMenu());
    // Nor when the last dialog closes.
    td::dispatchEvent(td::ON_All_DLG_CLOSE);
    EXPECT_TRUE(greeted().empty());
}

// While a guide group leads (its pointers on the home screen), no greeting dialog opens over
// what they point at: not at entry, not when the last dialog closes; they come at a later entry.
TEST_F(ChecksTest, NoGreetingOpensWhileAGuideGroupLeads) {
    // Group 5 as shipped (it tells that the forced tutorial is over) and one that leads.
    config::SetGuideConfig(config::ReadGuideConfig(
        R"([{"id": 5, "conditions": [{"type": 4, "taskId": 100, "state": 2}],
             "steps": [{"type": 1, "content": "wo00039", "icon": "UI/touxiang/dialog/5.png"}]},
            {"id": 60, "steps": [{"type": 2, "uiId": 26, "nodeName": "Button_battle"}]}])",
        "test"));
    joinSigned(0, 0);
    GuideManager::H_StartGuideGroup(60);
    ASSERT_TRUE(GuideManager::GetInstance()->IsGuiding());
    enter();
    EXPECT_TRUE(greeted().empty());
    td::dispatchEvent(td::ON_All_DLG_CLOSE);
    EXPECT_TRUE(greeted().empty());
    EXPECT_FALSE(model->HadEnteredMainMenu());

    GuideManager::GetInstance()->StopGuide();
    enter();
    EXPECT_EQ(greeted(), std::vector{UIModule::NewSignIn});
    config::SetGuideConfig(std::nullopt);
}

TEST_F(ChecksTest, ASignInThatFallsDueWhileOnTheHomeScreenOpensWhenTheLastDialogCloses) {
    joinSigned(7, kMorning - 3600);
    enter();
    g_MC().CloseTopModule();  // the activity dialog
    run(0.2f);
    EXPECT_EQ(built[UIModule::SignInBox], 0);
    clock.advance(kDay);
    registerModule(UIModule::Mail);
    g_MC().OpenModule(UIModule::Mail);
    g_MC().CloseTopModule();
    run(0.2f);
    EXPECT_EQ(built[UIModule::SignInBox], 1);
}

TEST_F(ChecksTest, AnUnlockedButtonLightsUpOnceThenTheLevelsGuideStarts) {
    joinSigned(7, kMorning - 3600);
    enter();
    g_MC().CloseTopModule();
    run(0.2f);
    engine::ui::Button* codex = button("Button_6");
    ASSERT_EQ(home->GetLockedBtns().count(UIModule::Pokedex), 1u);
    EXPECT_FALSE(home->CheckUnlock());  // not open yet: nothing to light

    answerAll();
    giveCities({city(1001)});  // the codex opens with city 1001
    GuideManager::GetInstance()->SetGuideLevelUp(10);
    EXPECT_TRUE(home->CheckUnlock());
    EXPECT_EQ(codex->getNormalFile(), "UI/mainmenu_new/6-1.png");
    EXPECT_TRUE(home->GetLockedBtns().empty());
    EXPECT_FALSE(home->CheckUnlock());  // one button per call, each only once
    // The level's group waits for the effect's end.
    EXPECT_EQ(GuideManager::GetInstance()->GetGuideLevelUp(), 10);
    run(3);
    EXPECT_FALSE(GuideManager::GetInstance()->GetGuideLevelUp().has_value());
}

TEST_F(ChecksTest, ALevelWithoutAGuideGroupIsClearedWithoutStartingOne) {
    joinSigned(7, kMorning - 3600);
    enter();
    g_MC().CloseTopModule();
    run(0.2f);
    GuideManager::GetInstance()->SetGuideLevelUp(6);
    td::dispatchEvent(td::CHECK_GUIDE);
    EXPECT_FALSE(GuideManager::GetInstance()->GetGuideLevelUp().has_value());
    EXPECT_FALSE(GuideManager::GetInstance()->IsGuiding());
}

TEST_F(ChecksTest, TheIdleHintIsAskedForAfterMoreThanTenSecondsOnly) {
    RecordingRandom random;
    td::SetRandomSource(&random);
    joinSigned(7, kMorning - 3600);
    enter();
    g_MC().CloseTopModule();
    run(0.2f);
    g_MC().UpdateOpTime();
    clock.advance(MainMenuScene::kIdleSeconds);
    run(MainMenuScene::kWeakGuidePeriod + 0.2f);
    EXPECT_EQ(random.count(0, 3), 0u);  // exactly ten seconds: no hint
    clock.advance(1);
    run(MainMenuScene::kWeakGuidePeriod);
    EXPECT_EQ(random.count(0, 3), 1u);

    // Not while a dialog is open.
    g_MC().OpenModule(UIModule::Activity);
    run(MainMenuScene::kWeakGuidePeriod * 2);
    EXPECT_EQ(random.count(0, 3), 1u);
}

}  // namespace
