// The activity dialog: the page of each kind, opening at a tab and position, what is listed,
// red points, pages kept between selections, the common page's countdown, condition texts,
// progress bars and claims.
#include "app/layers/activity/CommonActivity.h"
#include "app/layers/activity/InfoActivity.h"
#include "app/layers/activity/PurchaseActivity.h"
#include "app/layers/activity/SignInActivity.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"

#include "ActivityFixture.h"

#include <typeinfo>

namespace activitytest {
namespace {

using C = td::ActConditionType;
using K = td::ActType;

// Tests name list entries by tab and position, both counted from 1. Tab 1 begins with the Notice
// and Redeem entries, so the first activity a test loads stands at position 3, hence the recurring
// `{1, 3}`.
class ActivityDlgTest : public ActivityTest {
protected:
    // The base fixture must be up before the join. The default player has camp level 20, three
    // week card days and no month card days, and the claimable and red point expectations below
    // rest on these values.
    void SetUp() override {
        ActivityTest::SetUp();
        joinAs({});
    }
    // Positions count from 1 and list items from 0. A position of 0 would become a huge index
    // through the unsigned cast.
    engine::Node* entry(ActivityDlg& dialog, int position) {
        return dialog.GetList()->getItem(std::size_t(position - 1));
    }
    /// The text of a row's condition spans, joined.
    static std::string conditionText(const CommonActivity::Row& row) {
        std::string text;
        // The label keeps its text as separate elements, so a sentence can only be compared once
        // they are joined in order.
        for (const auto& element : row.condLabel->getElements()) {
            text += element.text;
        }
        return text;
    }
};

// Builds pages straight from entries, without opening a dialog. Three kinds and the unknown id
// 1234 share ListActivity, so that class serves as the fallback as well.
TEST_F(ActivityDlgTest, PageClassFollowsTheKindInTableOrder) {
    struct Case {
        int type;
        const std::type_info& page;
    };
    const std::vector<Case> cases = {
        {td::toInt(K::Redeem), typeid(RedeemActivity)},
        {td::toInt(K::NewSignIn), typeid(NewSignActivity)},
        {td::toInt(K::OnlineTime), typeid(OnlineActivity)},
        {td::toInt(K::Invite), typeid(InviteActivity)},
        {td::toInt(K::MonthSignIn), typeid(MonthSignInActivity)},
        {td::toInt(K::Fund), typeid(GrouthFundActivity)},
        {td::toInt(K::Charge), typeid(ChargeActivity)},
        {td::toInt(K::MonthCard), typeid(MonthCardActivity)},
        {td::toInt(K::Notice), typeid(NoticeActivity)},
        {td::toInt(K::Level), typeid(ListActivity)},
        {td::toInt(K::Arena), typeid(ListActivity)},
        {td::toInt(K::TotalCharge), typeid(ListActivity)},
        {1234, typeid(ListActivity)},  // an id taken as its own kind
    };
    for (const Case& c : cases) {
        ActivityEntry entry;
        entry.id = c.type;
        entry.type = c.type;
        engine::Ptr<ActivityPage> page = ActivityDlg::CreateContentNode(entry);
        ASSERT_NE(page, nullptr) << c.type;
        // `typeid` on a reference to a polymorphic class yields the class of the object itself.
        // Applied to `page` it would name the smart pointer type for every case.
        const ActivityPage& made = *page;
        EXPECT_EQ(typeid(made), c.page) << c.type;
    }
}

TEST_F(ActivityDlgTest, OpensAtTheOpenersTabAndPosition) {
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{2, 2});
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    EXPECT_EQ(dialog->GetCurTab(), 2);
    EXPECT_EQ(dialog->GetSelected(), 2);
    EXPECT_NE(shown<MonthCardActivity>(*dialog), nullptr);
    auto* promotion = nodeOf<engine::ui::Button>(*dialog->GetUIRoot(), "Button_tab2");
    auto* recommendation = nodeOf<engine::ui::Button>(*dialog->GetUIRoot(), "Button_tab1");
    // The current tab's button is the disabled one, so the enabled states tell which tab is shown.
    EXPECT_FALSE(promotion->isEnabled());
    EXPECT_TRUE(recommendation->isEnabled());

    // The selected entry and the current tab take no second build.
    ActivityPage* page = dialog->GetShownPage();
    tap(*entry(*dialog, 2));
    tap(*promotion);
    // Comparing the pointer, not the class, is what proves that neither tap built a new page.
    EXPECT_EQ(dialog->GetShownPage(), page);
    EXPECT_EQ(dialog->GetSelected(), 2);

    // The other tab opens at its first entry: the opener's position is forgotten.
    tap(*recommendation);
    EXPECT_EQ(dialog->GetCurTab(), 1);
    EXPECT_EQ(dialog->GetSelected(), 1);
    EXPECT_NE(shown<NoticeActivity>(*dialog), nullptr);
}

// Tab 2 is opened at position 5, past its end. The dialog still opens, but it neither falls back
// to another entry nor creates a page for the missing one.
TEST_F(ActivityDlgTest, PositionBeyondTheListSelectsNothing) {
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{2, 5});
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    EXPECT_EQ(dialog->GetShownPage(), nullptr);
    EXPECT_EQ(dialog->GetPage(2, 5), nullptr);
}

TEST_F(ActivityDlgTest, ListsOpenActivitiesBelowTheHiddenRange) {
    const std::int64_t now = model->GetServerTime();
    // Of the five, "Ended" closed ten seconds ago and drops out, while "Always" has no window and
    // counts as open. "Pack" (10001) and "Advert" (50000) are open too but stay off the list
    // because of their ids.
    loadActivities({activity(1001, "Running", window(), {{1, std::pair{C::Base, 5}}}),
                    activity(1002, "Ended", std::pair{now - 5 * kDay, now - 10}),
                    activity(1003, "Always", std::nullopt, {{1, std::pair{C::Base, 50}}}),
                    activity(10001, "Pack", window(), {{1, std::nullopt, {{1, 1}}}}),
                    activity(50000, "Advert", std::nullopt, {{1, std::nullopt}})});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> names;
    for (const ActivityEntry& listed : dialog->GetTabEntries(1)) {
        names.push_back(listed.name);
    }
    // The two built-in entries come first, followed by the loaded ones in the order they were
    // given.
    EXPECT_EQ(names, (std::vector<std::string>{"Notice", "Redeem", "Running", "Always"}));

    // The activity without a window shows no window line and no countdown, and still ticks.
    dialog->OnListItemClicked(4);
    auto* always = shown<ListActivity>(*dialog);
    ASSERT_NE(always, nullptr);
    EXPECT_EQ(textOf(*always->GetUIRoot(), "Text_time"), "");
    EXPECT_EQ(textOf(*always->GetUIRoot(), "Text_title"), "");
    // Two seconds cover several ticks, so a tick on a page without an end time is exercised before
    // the countdown is checked.
    run(2.f);
    EXPECT_FALSE(always->GetCountdown().has_value());
}

TEST_F(ActivityDlgTest, RedPointsOnEntriesAndTheOtherTab) {
    // Camp 20: the level row of 10 is claimable; the week card has days, the month card none.
    loadActivities({activity(1001, "Camp race", window(), {{1, std::pair{C::Base, 10}}}),
                    activity(1002, "Far off", window(), {{1, std::pair{C::Base, 90}}})});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{2, 1});
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    // Tab 2: the month card's entry alone, which lights neither its tab nor the home button.
    EXPECT_TRUE(hasRedPoint(entry(*dialog, 2)));
    // The entry's red point and the tab's are decided separately: the month card entry is lit
    // while the check for tab 2 stays false.
    EXPECT_FALSE(ActivityDataManager::GetInstance()->CheckRP(2).first);
    auto* recommendation = nodeOf<engine::ui::Button>(*dialog->GetUIRoot(), "Button_tab1");
    EXPECT_TRUE(hasRedPoint(recommendation));

    tap(*recommendation);
    // The tab button carries a red point only while the other tab is shown. Entry 3 is still lit
    // below, so the point went because the tab became current, not because the reason for it was
    // gone.
    EXPECT_FALSE(hasRedPoint(recommendation));
    EXPECT_TRUE(hasRedPoint(entry(*dialog, 3)));
    // This row asks for camp 90, above the player's 20, so nothing can be claimed and the entry
    // stays dark.
    EXPECT_FALSE(hasRedPoint(entry(*dialog, 4)));
    // Selecting an entry takes its red point away.
    tap(*entry(*dialog, 3));
    // Nothing was claimed here. Viewing the entry is enough to clear its point, even with the
    // award still waiting.
    EXPECT_FALSE(hasRedPoint(entry(*dialog, 3)));
}

TEST_F(ActivityDlgTest, PagesAreKeptBetweenSelections) {
    // The window ends ten seconds ahead, short enough for the countdown check at the end to notice
    // lost time. Row 1 is handed over as completed, and row 2 needs camp 10, which the player's 20
    // meets.
    loadActivities({activity(1001, "Camp race", window(10),
                             {{1, std::pair{C::Base, 5}}, {2, std::pair{C::Base, 10}}}),
                    activity(1002, "Campaign", window(), {{1, std::pair{C::Mission, 1000}}})},
                   {{1001, 1}});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    auto* race = shown<ListActivity>(*dialog);
    ASSERT_NE(race, nullptr);
    ASSERT_EQ(race->GetRows().size(), 2u);
    EXPECT_TRUE(looksClaimed(*race->GetRows()[0].node));  // claimed at an earlier login
    // A row that was claimed before the page was built gets no button at all, so code reading
    // `btn` must allow for null.
    EXPECT_EQ(race->GetRows()[0].btn, nullptr);

    // A claim: the stamp at once, the request with the activity and row.
    ASSERT_TRUE(race->GetRows()[1].btn && race->GetRows()[1].btn->isEnabled());
    tap(*race->GetRows()[1].btn, 0.5f);
    // No answer has been delivered at this point, so the stamp comes from the tap itself and not
    // from the server's reply.
    EXPECT_TRUE(looksClaimed(*race->GetRows()[1].node));
    std::vector<Posted> claims = posted(RequestID::GetActivityAward);
    ASSERT_EQ(claims.size(), 1u);
    // In the request `type` holds the activity's id and `id` the row's.
    EXPECT_EQ(claims[0].as<korvat::GetActivityAwardRequest>().type(), 1001);
    EXPECT_EQ(claims[0].as<korvat::GetActivityAwardRequest>().id(), 2);

    // Away and back: the same page, the stamp kept, its countdown still running.
    tap(*entry(*dialog, 4));
    // Entry 4 also uses ListActivity, so the class cannot tell the two pages apart; the pointers
    // can.
    EXPECT_NE(shown<ListActivity>(*dialog), race);
    // The page left behind is hidden, not destroyed, which is why `race` may still be used after
    // the switch.
    EXPECT_FALSE(race->isVisible());
    run(3.f);
    tap(*entry(*dialog, 3));
    EXPECT_EQ(shown<ListActivity>(*dialog), race);
    EXPECT_TRUE(looksClaimed(*race->GetRows()[1].node));
    // The runs so far add up to 0.2 + 0.5 + 0.3 + 3 + 0.3 = 4.3 seconds, leaving about 5.7 of the
    // ten. Had the hidden page stood still for its three seconds, more than 8 would be left.
    EXPECT_LE(*race->GetCountdown(), 6);
}

TEST_F(ActivityDlgTest, CountdownStopsAtZero) {
    loadActivities({activity(1001, "Last call", window(3), {{1, std::pair{C::Base, 5}}})});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<ListActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    // Read straight after opening, without the short run other tests make first, because even a
    // brief wait could change the seconds shown.
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_title"), "Countdown: 0 day(s) 00:00:03");
    EXPECT_TRUE(page->IsTimerRunning());
    // Five seconds overshoot the three second window, so a count that did not stop would have gone
    // below zero.
    run(5.f);
    EXPECT_EQ(*page->GetCountdown(), 0);
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_title"), "Countdown: 0 day(s) 00:00:00");
    EXPECT_FALSE(page->IsTimerRunning());
    // The rows stay as they were.
    ASSERT_TRUE(page->GetRows()[0].btn);
    EXPECT_TRUE(page->GetRows()[0].btn->isEnabled());
    // Whole days are split off before the hours: 183845 seconds are 2 days and 11045 seconds,
    // which is 3 hours, 4 minutes and 5 seconds.
    EXPECT_EQ(CommonActivity::GetTimeDownStr(2 * 86400 + 3 * 3600 + 4 * 60 + 5),
              "Countdown: 2 day(s) 03:04:05");
}

// One row is part way and the other past its goal, which covers both the scaled figure of recharge
// rows and the cap of the bar.
TEST_F(ActivityDlgTest, ChargeRowShowsItsProgressInTenths) {
    loadActivities({activity(1005, "Top-up gift", window(),
                             {{1, std::pair{C::Charge, 600}}, {2, std::pair{C::Consume, 5}}})});
    const auto [from, to] = window();
    // Both logs are entered before the dialog opens, with a window from the same helper as the
    // activity's: 300 towards the recharge row and 25 diamonds towards the consume row.
    model->UpdateUserLog(300, 1, from, to);
    model->UpdateUserLog(25, td::ItemID_Diamond, from, to);
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<ListActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRows().size(), 2u);
    // Sorted by value: the consume row of 5 first.
    const CommonActivity::Row& consume = page->GetRows()[0];
    const CommonActivity::Row& charge = page->GetRows()[1];
    EXPECT_EQ(conditionText(charge), "Recharge 600 diamonds");
    EXPECT_EQ(conditionText(consume), "Consume 5 diamonds");
    auto* bar = nodeOf<engine::ui::LoadingBar>(*charge.node, "LoadingBar_progress");
    ASSERT_NE(bar, nullptr);
    // 300 of 600 is half. The figure below shows both numbers divided by ten, 30/60, while the
    // condition text keeps the full 600.
    EXPECT_FLOAT_EQ(bar->getPercent(), 50.f);
    auto* figure = nodeOf<engine::Label>(*charge.node, "Label_progress");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), "30/60");
    EXPECT_FALSE(charge.btn->isEnabled());
    auto* spent = nodeOf<engine::Label>(*consume.node, "Label_progress");
    ASSERT_NE(spent, nullptr);
    // Consume rows are not scaled. The figure may exceed its goal, but the bar stops at 100
    // percent where 25/5 would give 500.
    EXPECT_EQ(spent->getString(), "25/5");
    EXPECT_FLOAT_EQ(nodeOf<engine::ui::LoadingBar>(*consume.node, "LoadingBar_progress")->getPercent(),
                    100.f);
    EXPECT_TRUE(consume.btn->isEnabled());
}

// A smaller rank is better, so a row opens when the best rank is at most its value. Best rank 100
// opens 1000 and 100 but not 99; best rank 300 opens 1000 alone.
TEST_F(ActivityDlgTest, ArenaRowsRunFromTheLargestRankAndOpenByBestRank) {
    struct Case {
        int bestRank;
        std::vector<bool> claimable;  ///< rows of rank 1000, 100, 99
    };
    for (const Case& c : {Case{100, {true, true, false}}, Case{300, {true, false, false}}}) {
        SCOPED_TRACE(c.bestRank);
        korvat::GetPVPDataResponse arena;
        arena.mutable_arenaproto()->set_rank(c.bestRank);
        arena.mutable_arenaproto()->set_max_rank(c.bestRank);
        // The rank has to reach the game before the dialog is opened, as the rows are read right
        // after that.
        deliver(RequestID::GetPVPData_req, arena);
        // The values are given out of order on purpose of the sort: by number they must come out
        // as 1000, 100, 99, whereas sorting them downwards as text would put 99 first.
        loadActivities({activity(1003, "Arena ladder", window(),
                                 {{1, std::pair{C::Arena, 99}},
                                  {2, std::pair{C::Arena, 1000}},
                                  {3, std::pair{C::Arena, 100}}})});
        auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
        ASSERT_NE(dialog, nullptr);
        auto* page = shown<ListActivity>(*dialog);
        ASSERT_NE(page, nullptr);
        std::vector<std::string> order;
        std::vector<bool> claimable;
        for (const CommonActivity::Row& row : page->GetRows()) {
            order.push_back(conditionText(row));
            // A row without a button counts as not claimable, and testing the pointer first avoids
            // reading through null.
            claimable.push_back(row.btn && row.btn->isEnabled());
        }
        EXPECT_EQ(order, (std::vector<std::string>{"Get ranking 1000 in Arena",
                                                   "Get ranking 100 in Arena",
                                                   "Get ranking 99 in Arena"}));
        EXPECT_EQ(claimable, c.claimable);
        dialog->close();
        // Lets the closing dialog go before the next round opens its own with the other rank.
        run(0.5f);
    }
}

// Needs no dialog, since the label is made from the row alone. Kinds without a sentence of their
// own, such as Online, show the bare value, and a row with no condition shows 0.
TEST_F(ActivityDlgTest, ConditionTextsByKind) {
    ActivityEntry entry;
    entry.id = 1001;
    auto page = ListActivity::create(entry);
    struct Case {
        std::optional<std::pair<C, int>> condition;
        std::string text;
    };
    const std::vector<Case> cases = {
        {std::pair{C::Base, 15}, "Basecamp upgrade to LV.15"},
        {std::pair{C::Online, 600}, "600"},
        {std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        ActivityItem row;
        // The condition is left unset for the last case, which differs from a condition whose
        // value is 0.
        if (c.condition) {
            row.condition = ActivityCondition{td::toInt(c.condition->first), c.condition->second};
        }
        std::string text;
        auto label = page->GetConditionLabel(row);
        for (const auto& element : label->getElements()) {
            text += element.text;
        }
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(ActivityDlgTest, TouchOutsideTheBackgroundClosesAfterATenth) {
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity);
    ASSERT_NE(dialog, nullptr);
    run(0.2f);
    touch({4, 4});
    // The two checks bracket the delay: at 0.05 seconds the dialog must still be open, and at 0.25
    // it must be closing or gone.
    run(0.05f);
    EXPECT_FALSE(dialog->IsClosing());
    run(0.2f);
    // By now the dialog may have been destroyed, so the test looks among the scene's children
    // instead of using `dialog`. Emptiness is tested first because `front()` on an empty list is
    // undefined.
    EXPECT_TRUE(childrenOf<ActivityDlg>().empty() || childrenOf<ActivityDlg>().front()->IsClosing());
}

}  // namespace
}  // namespace activitytest
