// The sign-ins: the seven-day due rule across midnight, one request for two quick taps, the hero
// day's reload, the monthly page's rule table, rows of five and the make-up count, and the daily
// box's single choice.
#include "app/InformationManager.h"
#include "app/layers/MainMenuUI/NewSignInDlg.h"
#include "app/layers/MainMenuUI/SignInBoxDlg.h"
#include "app/layers/activity/SignInActivity.h"
#include "engine/ui/ListView.h"

#include "ActivityFixture.h"
#include "pb/ItemProto.pb.h"

namespace activitytest {
namespace {

/// 2026-03-11 23:50 and 2026-03-12 00:10 UTC.
constexpr std::int64_t kBeforeMidnight = 1773273000;
// The two times are 1200 seconds apart with midnight in the middle, so they fall on different
// dates although hardly any time has passed.
constexpr std::int64_t kAfterMidnight = 1773274200;

using SignInTest = ActivityTest;

TEST_F(SignInTest, SevenDaySignInIsDueOncePerDay) {
    struct Case {
        int count;
        std::int64_t last;
        std::int64_t now;
        bool due;
    };
    // What counts is the calendar date, not 24 hours gone by. A count of 0 is due even with a sign
    // time of this very moment, and a count of 7 is never due again, however many days have
    // passed.
    const std::vector<Case> cases = {
        {0, kNow, kNow, true},                          // the first sign-in whatever the time
        {3, kNow - 60, kNow, false},                    // signed earlier today
        {3, kBeforeMidnight, kAfterMidnight, true},     // the date moved after twenty minutes
        {3, kNow - kDay, kNow, true},                   // a full day
        {7, kNow - 3 * kDay, kNow, false},              // all seven done
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.last << " " << c.now);
        // Each case joins afresh with its own clock, so no sign-in state carries over from the
        // case before.
        joinAs({.signDay = c.count, .signTime = c.last}, c.now);
        EXPECT_EQ(IsSevenDaySignInDue(), c.due);
    }
}

TEST_F(SignInTest, TwoQuickTapsSendOneSignIn) {
    joinAs({.signDay = 2, .signTime = kNow - kDay});
    auto* dialog = open<NewSignInDlg>(td::UIModule::NewSignIn);
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    auto* button = nodeOf<engine::ui::Button>(*dialog->GetUIRoot(), "Button_get_3");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dialog->GetDays()->GetCells().size(), 7u);
    EXPECT_NE(nodeOf(*dialog->GetUIRoot(), "Effect_today"), nullptr);
    tap(*button);
    // The first tap has no reply yet, so the model still counts two days. The dialog itself has to
    // remember the request, and it answers the second tap with a toast.
    tap(*button);
    EXPECT_EQ(posted(RequestID::NewSignIn).size(), 1u);
    EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", td::toInt(td::ErrorCode::RECEIVED_ALREADY)));

    // The model's success: the day is signed and the button reads received.
    answerState(RequestID::NewSignIn, td::ResponseState::Success);
    run(0.1f);
    EXPECT_EQ(model->GetSignInDay(false), 3);
    ASSERT_NE(nodeOf(*dialog->GetUIRoot(), "Cell_3"), nullptr);
    // The tick has moved on by exactly one day: cell 3 has it and cell 4 does not.
    EXPECT_NE(nodeOf(*dialog->GetUIRoot(), "Cell_3")->getChildByName("Image_tick"), nullptr);
    EXPECT_EQ(nodeOf(*dialog->GetUIRoot(), "Cell_4")->getChildByName("Image_tick"), nullptr);
    EXPECT_EQ(button->getTitleText(), g_LM().getBy("a00053"));
    EXPECT_EQ(InformationManager::GetInstance()->IsShowingInfo(), true);
}

TEST_F(SignInTest, StaminaDayRaisesTheStaminaOnce) {
    joinAs({.signDay = 1, .signTime = kNow - kDay});  // day 2 pays 30 stamina
    const int before = model->GetStamina();
    auto* dialog = open<NewSignInDlg>(td::UIModule::NewSignIn);
    ASSERT_NE(dialog, nullptr);
    // The 3 in the button's name is not the day: the same button claims day 2 here and day 7 in
    // the hero test.
    tap(*dialog->GetUIRoot(), "Button_get_3");
    answerState(RequestID::NewSignIn, td::ResponseState::Success);
    EXPECT_EQ(model->GetSignInDay(false), 2);
    // Exactly 30 more: if the reward were added in two places on success, the rise would be 60.
    EXPECT_EQ(model->GetStamina(), before + 30);
}

TEST_F(SignInTest, HeroDayRefetchesHeroesAndSkills) {
    joinAs({.signDay = 6, .signTime = kNow - kDay});
    // Day 7 names a hero: shown as one of its card.
    const std::optional<SignReward> reward = SevenDayReward(7);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->itemId, 60001);
    EXPECT_EQ(reward->num, 1);
    auto* dialog = open<NewSignInDlg>(td::UIModule::NewSignIn);
    ASSERT_NE(dialog, nullptr);
    tap(*dialog->GetUIRoot(), "Button_get_3");
    ASSERT_EQ(posted(RequestID::NewSignIn).size(), 1u);
    answerState(RequestID::NewSignIn, td::ResponseState::Success);
    // The reply is only a state and names no hero, so the client asks for the heroes and the
    // skills again, once each.
    EXPECT_EQ(posted(RequestID::GetHeros_req).size(), 1u);
    EXPECT_EQ(posted(RequestID::GetSkillLib).size(), 1u);
}

TEST_F(SignInTest, SignInDialogsAskForTheNextFirstEntryStepWhenTheyLeave) {
    joinAs({});
    for (td::UIModule id : {td::UIModule::NewSignIn, td::UIModule::SignInBox}) {
        int asked = 0;
        // Listening starts before the dialog opens, so a request sent too early would be counted
        // too and break the expected single one.
        auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::CHECK_FIRST_ENTER), [&](engine::EventCustom&) { ++asked; });
        auto* dialog = dynamic_cast<BaseDlg*>(g_MC().OpenModule(id));
        ASSERT_NE(dialog, nullptr);
        run(0.2f);
        touch({3, 3});  // outside the background
        run(0.5f);
        EXPECT_EQ(asked, 1) << td::toInt(id);
        // The listener holds a reference to this turn's counter, so it has to come off before the
        // next turn begins.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
}

TEST_F(SignInTest, MonthlySignInRules) {
    struct Case {
        int count;
        std::int64_t last;
        int resign;
        std::int64_t now;
        bool makeUp;
        bool allowed;
        td::ErrorCode code;
    };
    const std::int64_t the12th = kNow;            // 2026-03-12
    const std::int64_t the10th = kNow - 2 * kDay;  // 2026-03-10
    // An ordinary sign-in needs only that today is unsigned. A make-up needs three things: today
    // signed (else NOT_SIGNIN), fewer days signed than the date (ten on the 10th leaves none to
    // make up, so RECEIVED_ALREADY), and a make-up left (else TIME_NOT_ENOUGH). Ten signed on the
    // 12th with two make-ups left meets all three.
    const std::vector<Case> cases = {
        {0, the12th, 0, the12th, false, true, td::ErrorCode::SUCCESS},
        {5, the12th - kDay, 0, the12th, false, true, td::ErrorCode::SUCCESS},
        {10, the12th - 60, 2, the12th, false, false, td::ErrorCode::RECEIVED_ALREADY},
        {10, the12th - 60, 2, the12th, true, true, td::ErrorCode::SUCCESS},
        {10, the10th - 60, 2, the10th, true, false, td::ErrorCode::RECEIVED_ALREADY},
        {10, the12th - 60, 0, the12th, true, false, td::ErrorCode::TIME_NOT_ENOUGH},
        {10, the12th - kDay, 2, the12th, true, false, td::ErrorCode::NOT_SIGNIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.now << " make-up " << c.makeUp);
        joinAs({.signMonth = c.count, .signMonthTime = c.last, .resign = c.resign}, c.now);
        ActivityEntry entry;
        // The rule reads the player's state from the model, so the page can be made from an empty
        // entry and without a dialog around it.
        auto page = MonthSignInActivity::create(entry);
        EXPECT_EQ(page->CheckCanSignIn(c.makeUp), std::pair(c.allowed, c.code));
    }
}

TEST_F(SignInTest, MonthListBuildsRowsOfFive) {
    joinAs({});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{2, 1});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<MonthSignInActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(posted(RequestID::GetMonthSignList).size(), 1u);
    // 30 days fill six rows of five exactly. 31 days need a seventh row with a single cell, which
    // is where a rounding slip would show.
    for (auto [days, rows, last] : {std::tuple{30, 6u, 5u}, std::tuple{31, 7u, 1u}}) {
        korvat::GetMonthSignListResponse list;
        for (int day = 1; day <= days; ++day) {
            list.add_item("20001#" + std::to_string(100 * day));
        }
        // A malformed item must neither end the list nor leave an empty cell: the reward count
        // below stays at the number of real days.
        list.add_item("not-an-item");  // skipped with a log line
        // Requests from the opening and from the turn before are dropped, so the reply goes to the
        // one sent on the next line.
        http->pending.clear();
        page->SendGetSignReq();
        answer({{RequestID::GetMonthSignList, &list}});
        EXPECT_EQ(page->GetRewards().size(), std::size_t(days));
        ASSERT_EQ(page->GetList()->getItems().size(), rows);
        // Each list item wraps its row in a child node, so the cells are counted one level further
        // down.
        engine::Node* lastRow = page->GetList()->getItems().back()->getChildren().front().get();
        EXPECT_EQ(lastRow->getChildren().size(), last);
    }
    // Signed cells carry the tick: ten of them this month.
    ASSERT_NE(nodeOf(*page->GetUIRoot(), "Cell_11"), nullptr);
    EXPECT_NE(nodeOf(*page->GetUIRoot(), "Cell_10")->getChildByName("Image_tick"), nullptr);
    EXPECT_EQ(nodeOf(*page->GetUIRoot(), "Cell_11")->getChildByName("Image_tick"), nullptr);
}

TEST_F(SignInTest, MakeUpCountFallsBeforeTheReply) {
    joinAs({.signMonth = 10, .signMonthTime = kNow - 60, .resign = 2});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{2, 1});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<MonthSignInActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    dropPosts();

    // The sign button is refused: today is signed.
    tap(*page->GetUIRoot(), "Button_sign_5");
    EXPECT_TRUE(posted(RequestID::MonthSignIn).empty());
    EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", td::toInt(td::ErrorCode::RECEIVED_ALREADY)));

    tap(*page->GetUIRoot(), "Button_resign_3");
    EXPECT_EQ(posted(RequestID::MonthSignIn).size(), 1u);
    // The count drops from 2 to 1 as the request goes out, before any reply, while the number of
    // signed days waits for success.
    EXPECT_EQ(model->GetResignTime(), 1);
    answerState(RequestID::MonthSignIn, td::ResponseState::Fail);
    EXPECT_EQ(model->GetResignTime(), 1);  // kept lowered until the next login
    EXPECT_EQ(model->GetSignInDay(true), 10);
    EXPECT_EQ(lastToast(), g_LM().getBy("a00323"));

    tap(*page->GetUIRoot(), "Button_resign_3");
    // The second make-up succeeds: the count has gone from 1 to 0 on sending, and only now does
    // the signed total rise from 10 to 11.
    answerState(RequestID::MonthSignIn, td::ResponseState::Success);
    EXPECT_EQ(model->GetResignTime(), 0);
    EXPECT_EQ(model->GetSignInDay(true), 11);
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_sign"), "11");
}

TEST_F(SignInTest, BoxOpensOnceAndStampsTheSignInTime) {
    joinAs({.signDay = 7, .signTime = kNow - kDay});
    auto* dialog = open<SignInBoxDlg>(td::UIModule::SignInBox);
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    // The taps are only 0.05 seconds apart, so the second falls while the first box is still
    // opening.
    tap(*dialog->GetUIRoot(), "Button_box2", 0.05f);
    tap(*dialog->GetUIRoot(), "Button_box3", 0.05f);
    EXPECT_TRUE(dialog->IsChosen());
    EXPECT_FALSE(nodeOf<engine::ui::Button>(*dialog->GetUIRoot(), "Button_box2")->isEnabled());
    // The other box keeps its enabled look, so it is the dialog's chosen state that makes it
    // ignore the tap, not the button.
    EXPECT_TRUE(nodeOf<engine::ui::Button>(*dialog->GetUIRoot(), "Button_box3")->isEnabled());
    run(3.f);  // the opening plays out
    std::vector<Posted> sent = posted(RequestID::OpenBox_req);
    ASSERT_EQ(sent.size(), 1u);
    // The id sent for Button_box2 is 1, one less than the number in its name. It also shows that
    // the first tap won and not the later one on box 3.
    EXPECT_EQ(sent[0].as<korvat::OpenBoxRequest>().itemid(), 1);

    korvat::OpenBoxResponse opened;
    opened.set_state(td::toInt(td::ResponseState::Success));
    // The second prize has a count of zero, and the dialog must still finish normally with it in
    // the reply.
    for (auto [item, num] : {std::pair{20001, 3000}, {50003, 0}}) {
        korvat::ItemProto* entry = opened.add_itemproto();
        entry->set_itemid(item);
        entry->set_num(num);
    }
    answer({{RequestID::OpenBox_req, &opened}});
    EXPECT_TRUE(dialog->IsDone());
    // The box stamps the time of the seven-day sign-in with the server's clock, which is what
    // closes it for the rest of the day.
    EXPECT_EQ(model->GetSignInTime(false), model->GetServerTime());
    tap(*dialog->GetUIRoot(), "Button_box1");
    run(3.f);
    // The answered request no longer counts as posted, so an empty list means that this tap sent
    // nothing new.
    EXPECT_TRUE(posted(RequestID::OpenBox_req).empty());
}

}  // namespace
}  // namespace activitytest
