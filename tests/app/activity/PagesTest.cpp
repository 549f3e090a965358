// The special pages: the growth fund's states and its own purchase reply, the cards' days, the
// online rows' waits, the redeem page's busy state and the decoded notice.
#include "app/layers/activity/InfoActivity.h"
#include "app/layers/activity/PurchaseActivity.h"
#include "app/utils/EventUtils.h"
#include "app/widgets/EditBox.h"
#include "engine/ui/ListView.h"

#include "ActivityFixture.h"
#include "pb/MallProto.pb.h"

namespace activitytest {
namespace {

using C = td::ActConditionType;

// Opens single pages inside the real activity dialog and checks their state after time passes, a
// button is tapped or a chosen reply arrives. Each test joins a player, loads just the activities
// it needs and opens the dialog by tab and position; the first loaded activity sits at position 3
// of tab 1, behind notice and redeem. Replies are fed in by hand, so a test can look at a page
// while its request is still open. Closing a dialog takes time, so tests that open a second one
// run the clock in between.
class PagesTest : public ActivityTest {
protected:
    korvat::ActivityProto fund() {
        // The fund has no period. Its levels 10 and 40 lie on either side of the camp 20 the tests
        // use, so one condition holds and the other does not.
        return activity(td::toInt(td::ActType::Fund), "Growth fund", std::nullopt,
                        {{1, std::pair{C::Base, 10}}, {2, std::pair{C::Base, 40}}});
    }
    GrouthFundActivity* openFund() {
        auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
        return dialog ? shown<GrouthFundActivity>(*dialog) : nullptr;
    }
    korvat::ActivityProto online(const std::vector<int>& waits) {
        std::vector<RowSpec> rows;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            // Row ids count from 1 while the page's rows are indexed from 0, so the claim {1004,
            // 4} refers to GetRows()[3].
            rows.push_back({int(i) + 1, std::pair{C::Online, waits[i]}});
        }
        return activity(1004, "Stay online", window(), rows);
    }
    static std::string waitOf(const CommonActivity::Row& row) {
        auto* label = nodeOf<engine::Label>(*row.node, "Label_condition");
        // A missing label gives a marker text, so it cannot pass for a label that is present but
        // empty, which is what a finished wait shows.
        return label ? label->getString() : "<none>";
    }
};

TEST_F(PagesTest, FundStatesBeforeAndAfterItsPurchase) {
    struct Case {
        int counter;
        bool buyButton;
        std::vector<bool> claimable;  ///< rows of level 10 and 40 at camp 20
    };
    // With -1 the fund is not bought, so even the level 10 row stays shut at camp 20. With 0 it is
    // bought: level 10 opens and level 40 stays shut.
    for (const Case& c : {Case{-1, true, {false, false}}, Case{0, false, {true, false}}}) {
        SCOPED_TRACE(c.counter);
        joinAs({.camp = 20, .fund = c.counter});
        loadActivities({fund()});
        GrouthFundActivity* page = openFund();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBuyButton() != nullptr, c.buyButton);
        std::vector<bool> claimable;
        for (const CommonActivity::Row& row : page->GetRows()) {
            // A row without a button counts as not claimable, so both ways of drawing a closed row
            // are accepted.
            claimable.push_back(row.btn && row.btn->isEnabled());
        }
        EXPECT_EQ(claimable, c.claimable);
        // Without an end date there is nothing to count down to.
        EXPECT_FALSE(page->IsTimerRunning());
        // A bought fund that has paid nothing gives no red point yet.
        EXPECT_FALSE(ActivityDataManager::GetInstance()->CheckRP(1).first);
        // The old dialog has to be gone before the next case joins with another counter, or its
        // page would still be there beside the new one.
        for (auto* dialog : childrenOf<ActivityDlg>()) {
            dialog->close();
        }
        run(0.5f);
    }
}

TEST_F(PagesTest, FundActsOnlyOnItsOwnPurchaseAndRemembersIt) {
    joinAs({.camp = 20, .fund = -1});
    loadActivities({fund()});
    GrouthFundActivity* page = openFund();
    ASSERT_NE(page, nullptr);
    dropPosts();

    // A purchase reply without the fund's own data (another dialog's) changes nothing.
    korvat::StateResponse ok;
    ok.set_state(td::toInt(td::ResponseState::Success));
    // Sent past the page, with the same request id the page uses, so the page has to tell the two
    // replies apart by more than the id.
    TDHttpRequest::getInstance()->Send({RequestID::MallBuy, nullptr, {}});
    answer({{RequestID::MallBuy, &ok}});
    ASSERT_NE(page->GetBuyButton(), nullptr);
    EXPECT_TRUE(page->GetBuyButton()->isEnabled());

    tap(*page->GetBuyButton());
    std::vector<Posted> buys = posted(RequestID::MallBuy);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].as<korvat::MallBuyRequest>().id(), 9001);
    EXPECT_EQ(buys[0].as<korvat::MallBuyRequest>().num(), 1);
    // The button is locked while the purchase is under way, so a second tap cannot buy again.
    EXPECT_FALSE(page->GetBuyButton()->isEnabled());

    // Its own reply: the button goes, the rows whose condition holds open.
    answer({{RequestID::MallBuy, &ok}});
    EXPECT_EQ(page->GetBuyButton(), nullptr);
    EXPECT_TRUE(page->GetRows()[0].btn->isEnabled());
    EXPECT_FALSE(page->GetRows()[1].btn->isEnabled());

    // The next dialog's page sees the purchase through the entry.
    for (auto* dialog : childrenOf<ActivityDlg>()) {
        // The activities are not loaded again before the dialog reopens, so the new page can only
        // learn of the purchase from the entry the first page changed.
        dialog->close();
    }
    run(0.5f);
    GrouthFundActivity* again = openFund();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBuyButton(), nullptr);
}

TEST_F(PagesTest, CardDaysFollowAConfirmedPurchase) {
    joinAs({.weekDay = 3, .monthDay = 0});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{2, 2});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<MonthCardActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    // The first text shows the weekly card's days and the second the monthly card's.
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_remain1"), "3");
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_remain2"), "0");

    tap(*page->GetUIRoot(), "Button_buy2", 0.5f);
    frame();
    ASSERT_FALSE(http->pending.empty());
    // The tap only asks for a payment id. The days shown do not depend on this request but on the
    // event sent below.
    EXPECT_NE(http->pending.back().url.find("GetPayId"), std::string::npos);
    EXPECT_NE(http->pending.back().body.find("itemId=30"), std::string::npos);

    // The purchase road's confirmation: the days rise and the page reads them again.
    model->GetVIPData().set_month_day(29);
    // The model changes before the event goes out, because the page reads the days again while the
    // event is being dispatched; no frame runs before the checks.
    model->GetVIPData().set_week_day(10);
    td::dispatchEvent(td::TOTAL_CHARGE_CHANGE);
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_remain1"), "10");
    EXPECT_EQ(textOf(*page->GetUIRoot(), "Text_remain2"), "29");
}

TEST_F(PagesTest, OnlineRowCountsDownToItsClaim) {
    joinAs({.onlineStart = kNow - 100});
    loadActivities({online({300, 600})});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<OnlineActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRows().size(), 2u);
    EXPECT_EQ(page->GetCurrentRow(), std::optional<std::size_t>(0));
    // Of the first row's 300 seconds 100 have passed, which leaves 200, or 03:20. The second row
    // shows its full 600, since its wait begins only when the first row is claimed.
    EXPECT_EQ(waitOf(page->GetRows()[0]), "Available in 03:20");
    EXPECT_EQ(waitOf(page->GetRows()[1]), "Available in 10:00");
    EXPECT_FALSE(page->GetRows()[0].btn->isEnabled());
    run(10.f);
    EXPECT_EQ(waitOf(page->GetRows()[0]), "Available in 03:10");
    // 10 + 191 = 201 seconds, one more than the 200 that were left, so the wait is over and the
    // row opens.
    run(191.f);
    EXPECT_EQ(waitOf(page->GetRows()[0]), "");
    EXPECT_TRUE(page->GetRows()[0].btn->isEnabled());
    // Minutes are not carried into hours: 7200 / 60 = 120.
    EXPECT_EQ(OnlineActivity::WaitText(7200), "Available in 120:00");

    // The claim's success restarts the timer: the next row waits its full time from now.
    tap(*page->GetRows()[0].btn, 0.5f);
    ASSERT_EQ(posted(RequestID::GetActivityAward).size(), 1u);
    answerState(RequestID::GetActivityAward, td::ResponseState::Success);
    EXPECT_EQ(page->GetCurrentRow(), std::optional<std::size_t>(1));
    EXPECT_EQ(page->GetSecondsLeft(), 600);
    EXPECT_EQ(model->GetOnlineAwardTime(), model->GetServerTime());
}

TEST_F(PagesTest, OnlineRowsOfAFinishedOrEndedActivity) {
    joinAs({.onlineStart = kNow - 5000});
    // The fifth row is the first unclaimed one; the others are claimed.
    loadActivities({online({60, 120, 180, 240, 9000, 9600})},
                   {{1004, 1}, {1004, 2}, {1004, 3}, {1004, 4}});
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<OnlineActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCurrentRow(), std::optional<std::size_t>(4));
    // The offset is read before the jump to the top, which then gives the value to compare it
    // with. The page scrolled by itself on opening to bring the current row into view.
    const float scrolled = page->GetList()->getInnerOffset().y;
    page->GetList()->jumpToTop();
    EXPECT_GT(scrolled, page->GetList()->getInnerOffset().y + 1.f);  // scrolled down to it
    EXPECT_EQ(waitOf(page->GetRows()[0]), "");
    dialog->close();
    run(0.5f);

    // Every row claimed: no current row, no countdown of rows.
    loadActivities({online({60, 120})}, {{1004, 1}, {1004, 2}});
    dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    page = shown<OnlineActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetCurrentRow());
    EXPECT_TRUE(looksClaimed(*page->GetRows()[1].node));
    dialog->close();
    run(0.5f);

    // The activity's own end stops the rows' count too.
    loadActivities({activity(1004, "Stay online", window(2), {{1, std::pair{C::Online, 8000}}})});
    dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 3});
    page = shown<OnlineActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    const std::int64_t left = page->GetSecondsLeft();
    run(6.f);
    EXPECT_FALSE(page->IsTimerRunning());
    EXPECT_GE(page->GetSecondsLeft(), left - 2);
}

TEST_F(PagesTest, RedeemIsIdleAgainAfterEveryEnd) {
    joinAs({});
    korvat::ServerData server;
    // The server id and the user id travel in the redeem form, so both must be set before a code
    // is sent.
    server.set_id(2);
    model->SetServerData(server);
    model->SetUId("1001");
    auto* dialog = open<ActivityDlg>(td::UIModule::Activity, {}, std::vector<int>{1, 2});
    ASSERT_NE(dialog, nullptr);
    auto* page = shown<RedeemActivity>(*dialog);
    ASSERT_NE(page, nullptr);
    dropPosts();

    // An empty code is stopped on the page: nothing goes out and the page does not turn busy.
    page->SendRedeem();  // an empty box
    EXPECT_FALSE(page->IsBusy());
    EXPECT_TRUE(http->pending.empty());

    struct Case {
        int status;
        std::string body;
        std::string toast;
    };
    // Four ways a request can end: refused by state, failed transport, a body that is not JSON,
    // and success. Only success brings a toast of the page's own, and each of them has to clear
    // the busy flag, or the page would accept no further code.
    const std::vector<Case> ends = {
        {200, R"({"state":10002})", ""},  // refused: the request layer shows it
        {500, "", ""},                                                   // failed transport
        {200, "not json", ""},
        {200, R"({"state":1})", g_LM().getBy("a00365")},
    };
    for (const Case& end : ends) {
        SCOPED_TRACE(end.body);
        page->GetEditBox()->setText("SPRING2026");
        page->SendRedeem();
        page->SendRedeem();  // the second tap while busy sends nothing
        EXPECT_TRUE(page->IsBusy());
        ASSERT_EQ(http->pending.size(), 1u);
        EXPECT_NE(http->pending[0].url.find("GetInvitationServelt"), std::string::npos);
        EXPECT_NE(http->pending[0].body.find("invitationId=SPRING2026"), std::string::npos);
        EXPECT_NE(http->pending[0].body.find("serverId=2"), std::string::npos);
        http->reply(0, end.status, end.body);
        EXPECT_FALSE(page->IsBusy());
        EXPECT_EQ(lastToast(), end.toast);
        EXPECT_EQ(page->GetEditBox()->getText(), "SPRING2026");  // the code stays in the box
        run(2.f);
    }
}

TEST_F(PagesTest, NoticeIsDecodedAndKeepsStrayPercentSigns) {
    joinAs({});
    struct Case {
        std::optional<std::string> content;
        std::string shown;
    };
    // A percent sign is decoded only with two hex digits after it. In "100%+sure%2" the first is
    // followed by a plus, which becomes a space, and the last has a single digit, so both signs
    // stay.
    const std::vector<Case> cases = {
        {"Spring+events%21%0AOpen+now.", "Spring events!\nOpen now."},
        {"100%+sure%2", "100% sure%2"},
        {"%zzodd", "%zzodd"},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        korvat::ServerData server;
        if (c.content) {
            server.set_content(*c.content);
        }
        model->SetServerData(server);
        EXPECT_EQ(NoticeActivity::NoticeText(), c.shown);
    }
    // This relies on the last case above having left the server data without content. The page
    // must then show an empty text, so that case has to stay last.
    ActivityEntry entry;
    auto page = NoticeActivity::create(entry);
    EXPECT_EQ(page->GetText()->getString(), "");
}

}  // namespace
}  // namespace activitytest
