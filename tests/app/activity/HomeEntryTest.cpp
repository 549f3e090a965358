// The activity dialogs as a player reaches them from the home screen: the first entry of a
// login opens the seven-day sign-in, its close leads on to the activity dialog, and the top
// bar's activity button opens the dialog by a touch.
#include "app/home/HomeFixture.h"
#include "app/layers/MainMenuUI/ActivityDlg.h"
#include "app/layers/MainMenuUI/ActivityModules.h"
#include "app/layers/MainMenuUI/NewSignInDlg.h"

namespace activitytest {
namespace {

class HomeEntryTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        RegisterActivityModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::Activity, td::UIModule::NewSignIn,
                                td::UIModule::SignInBox, td::UIModule::VideoAd}) {
            g_MC().RegisterModule(id, nullptr);
        }
        HomeTest::TearDown();
    }
    template <typename Dialog>
    Dialog* showing() const {
        for (Dialog* dialog : childrenOf<Dialog>()) {
            if (!dialog->IsClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
};

TEST_F(HomeEntryTest, FirstEntryOpensTheSignInAndThenTheActivities) {
    joinWith([this](korvat::UserDetail& detail) {
        detail.set_sign_day(2);
        detail.set_sign_time(static_cast<int64_t>(clock.now()) - 86400);
    });
    enter({}, 3.f);
    NewSignInDlg* signIn = showing<NewSignInDlg>();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(showing<ActivityDlg>(), nullptr);
    touchNode(*engine::ui::LayoutLoader::find(*signIn->GetUIRoot(), "Button_get_3"));
    run(0.3f);
    ASSERT_EQ(countPosted(td::RequestID::NewSignIn), 1u);
    korvat::StateResponse ok;
    ok.set_state(td::toInt(td::ResponseState::Success));
    answer({{td::RequestID::NewSignIn, &ok}});
    run(0.5f);
    touch({3, 3});  // the reward popup goes first, then the sign-in
    run(1.f);
    touch({3, 3});
    run(1.f);
    EXPECT_EQ(showing<NewSignInDlg>(), nullptr);
    EXPECT_NE(showing<ActivityDlg>(), nullptr);
}

TEST_F(HomeEntryTest, ActivityButtonOpensTheDialogByATouch) {
    UserDataManager::GetInstance()->SetEnteredMainMenu();  // the first entry is done
    enter({}, 3.f);
    ASSERT_EQ(showing<ActivityDlg>(), nullptr);
    ASSERT_TRUE(home->GetTopBtns().contains(td::UIModule::Activity));
    touchNode(*home->GetTopBtns().at(td::UIModule::Activity));
    run(1.f);
    ActivityDlg* dialog = showing<ActivityDlg>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCurTab(), 1);
    EXPECT_NE(dialog->GetShownPage(), nullptr);
}

}  // namespace
}  // namespace activitytest
