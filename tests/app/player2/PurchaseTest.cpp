// The purchase road: order number, store payment, receipt, the 3 s order poll and its bound,
// and the crediting of packages, cards and gift packs.
#include "app/ActivityDataManager.h"
#include "app/net/Purchase.h"
#include "app/utils/constants/GameConstants.h"

#include "Player2Fixture.h"

namespace player2test {
namespace {

// Drives a purchase through its stages by hand, with a fake HTTP client and a fake store. The
// order request must be answered before the store gets its order, and the store's callback with a
// receipt then starts the verification. From there Update adds up time and posts the polls until
// an answer confirms the order or the bound is reached. The payUpTo helper covers the stages up to
// the receipt, while the crediting tests skip the network and call PaySuccess directly.
class PurchaseTest : public Player2Fixture {
protected:
    void SetUp() override {
        Player2Fixture::SetUp();
        road = PurchaseRoad::GetInstance();
    }

    /// Runs the road up to a posted receipt for product (type, id), order "ord-1".
    void payUpTo(td::PayType type, int id) {
        road->GetTradeIdRequest(id, type);
        // Requests are queued and become visible in the fake client after a frame, so each step
        // that posts something is followed by one.
        frame();
        ASSERT_EQ(http->pending.size(), 1u);
        EXPECT_NE(http->pending[0].url.find("GetPayId"), std::string::npos);
        http->reply(0, 200, R"({"orderId":"ord-1"})");
        ASSERT_EQ(bridge->orders.size(), 1u);
        // Plays the store's answer. The receipt is posted to IOSServlet here because no isAndroid
        // link is set.
        bridge->orders[0].callback("receipt-text");
        frame();
        ASSERT_EQ(http->pending.size(), 1u);  // the receipt post
        EXPECT_NE(http->pending[0].url.find("IOSServlet"), std::string::npos);
        http->reply(0, 200, "{}");
    }

    PurchaseRoad* road = nullptr;
};

TEST_F(PurchaseTest, PollsStrictlyAfterThreeSecondsAndDropsTheRest) {
    payUpTo(td::PayType::Charge, 1);
    EXPECT_EQ(bridge->orders[0].productId, "td.pack60");
    EXPECT_EQ(bridge->orders[0].sum, "0.99");
    ASSERT_TRUE(road->IsVerifying());

    // The limit is strict: 1.5 + 1.5 gives exactly 3.0, with no rounding, and must not poll yet.
    road->Update(1.5);
    road->Update(1.5);  // exactly 3.0: not yet
    frame();
    EXPECT_TRUE(http->pending.empty());
    EXPECT_DOUBLE_EQ(road->GetPollTime(), 3.0);

    road->Update(0.25);  // above 3: poll, and the 0.25 beyond is dropped
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    EXPECT_NE(http->pending[0].url.find("GetPayOrderServlet"), std::string::npos);
    EXPECT_NE(http->pending[0].body.find("id=ord-1"), std::string::npos);
    // The timer restarts from 0, not from the 0.25 beyond the limit, so late frames do not bring
    // the next poll forward.
    EXPECT_DOUBLE_EQ(road->GetPollTime(), 0.0);

    http->reply(0, 200, R"({"order":{"success":0}})");  // not yet confirmed: nothing credited
    EXPECT_TRUE(account.gains.empty());
    EXPECT_TRUE(road->IsVerifying());
}

TEST_F(PurchaseTest, AnEmptyReceiptStartsNoVerification) {
    road->GetTradeIdRequest(1, td::PayType::Charge);
    frame();
    http->reply(0, 200, R"({"orderId":"ord-1"})");
    // Without a receipt there is nothing to verify, so even 10 seconds bring no poll. The pay info
    // stays, as the order has been neither credited nor dropped.
    bridge->orders[0].callback("");
    EXPECT_FALSE(road->IsVerifying());
    road->Update(10);
    frame();
    EXPECT_TRUE(http->pending.empty());
    ASSERT_TRUE(road->GetPayInfo());
}

TEST_F(PurchaseTest, AndroidReceiptsGoToTheGooglePlayCheck) {
    // This link decides which check receives the receipt; it is read through ClientLinks, so the
    // test can switch platforms at run time.
    ClientLinks::Get().isAndroid = [] { return true; };
    road->GetTradeIdRequest(1, td::PayType::Charge);
    frame();
    EXPECT_NE(http->pending[0].body.find("uid=me"), std::string::npos);
    EXPECT_NE(http->pending[0].body.find("serverId=2"), std::string::npos);
    http->reply(0, 200, R"({"orderId":"ord-1"})");
    bridge->orders[0].callback("not json");  // unreadable: no check, no poll
    EXPECT_FALSE(road->IsVerifying());
    // The same order accepts a second callback after the unreadable one. The data part is posted
    // as json, and verification is already on before the server has answered that post.
    bridge->orders[0].callback(R"({"data":"purchase-data","sig":"signature"})");
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    EXPECT_NE(http->pending[0].url.find("GooglePlayServlet"), std::string::npos);
    EXPECT_NE(http->pending[0].body.find("json=purchase-data"), std::string::npos);
    EXPECT_TRUE(road->IsVerifying());
}

TEST_F(PurchaseTest, ThePollStopsAfterItsBound) {
    payUpTo(td::PayType::Charge, 1);
    // Each round passes the limit once and answers its poll before the next, so exactly kMaxPolls
    // requests are used up without a confirmation.
    for (int i = 0; i < PurchaseRoad::kMaxPolls; ++i) {
        road->Update(3.5);
        frame();
        ASSERT_EQ(http->pending.size(), 1u) << i;
        http->reply(0, 200, R"({"order":{"success":0}})");
    }
    // One more interval posts nothing and ends the verification, so an order that is not confirmed
    // cannot poll forever.
    road->Update(3.5);
    frame();
    EXPECT_TRUE(http->pending.empty());
    EXPECT_FALSE(road->IsVerifying());
}

TEST_F(PurchaseTest, PackageGrantsFirstTimeThenDiscountAndCountsDiamonds) {
    struct Case {
        bool boughtBefore;
        double granted;
    };
    // Package 2: diamond 300, Discount_diamond 330, first_time 2.
    for (Case c : {Case{false, 600}, Case{true, 330}}) {
        // Assigning resets the fields in place. The address stays the same, so the installed
        // account model pointer remains valid.
        account = {};
        if (c.boughtBefore) {
            account.moneyType = {2};
        }
        // A first purchase grants 300 x 2 = 600, a repeated one the discount amount of 330. The
        // charge total and the spending log count the plain 300 in both cases.
        road->PaySuccess({"o", td::PayType::Charge, 2});
        ASSERT_EQ(account.gains.size(), 1u);
        EXPECT_EQ(account.gains[0].type, td::WealthType::DIAMOND);
        EXPECT_DOUBLE_EQ(account.gains[0].amount, c.granted);
        EXPECT_DOUBLE_EQ(account.totalCharge, 300);
        // The id is in the list once either way: added by the first purchase, and not added again
        // by the repeated one.
        EXPECT_EQ(account.moneyType, std::vector<int>{2});
        ASSERT_FALSE(account.localLogs.empty());
        EXPECT_EQ(account.localLogs.back(), (std::pair<int, double>{1, 300}));
    }
    // Popups belong to the fixture and survive the account reset, so the last one comes from the
    // repeated purchase.
    EXPECT_EQ(popups.back().at(td::ItemID_Diamond), 330);
}

TEST_F(PurchaseTest, CardsAddTheirDays) {
    struct Case {
        int card;
        const char* field;
        int held;
        int after;
    };
    // A new card stores one day less than its length, 29 or 6. With days still held the full
    // length is added: 5 + 30 = 35 and 2 + 7 = 9.
    for (Case c : {Case{30, "month_day", 0, 29}, Case{30, "month_day", 5, 35},
                   Case{7, "week_day", 0, 6}, Case{7, "week_day", 2, 9}}) {
        account = {};
        account.vip[c.field] = c.held;
        road->PaySuccess({"o", td::PayType::Prop, c.card});
        EXPECT_EQ(account.GetVipValue(c.field), c.after) << c.card << " " << c.held;
        ASSERT_EQ(account.gains.size(), 1u);
        EXPECT_DOUBLE_EQ(account.totalCharge, c.card == 30 ? 300 : 100);
    }
}

TEST_F(PurchaseTest, GiftPackCountsNothingAndMarksTheBag) {
    // A reward bag takes a path of its own: no wealth gain and no charge total, but a toast, the
    // closing event and a received mark under SoldierBag.
    road->PaySuccess({"o", td::PayType::RewardBag, 10001});
    EXPECT_TRUE(account.gains.empty());
    EXPECT_DOUBLE_EQ(account.totalCharge, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"a00365"});
    EXPECT_EQ(events.count(td::CLOSE_GIFT_PACK), 1u);
    EXPECT_TRUE(ActivityDataManager::GetInstance()->IsRewardReceived(
        static_cast<int>(td::ActType::SoldierBag), 1));
}

TEST_F(PurchaseTest, ConfirmedOrderIsCreditedOnceAndCleared) {
    payUpTo(td::PayType::Charge, 1);
    road->Update(3.1);
    frame();
    http->reply(0, 200, R"({"order":{"success":1}})");
    EXPECT_FALSE(road->GetPayInfo());
    EXPECT_FALSE(road->IsVerifying());
    ASSERT_EQ(account.gains.size(), 1u);
    EXPECT_DOUBLE_EQ(account.gains[0].amount, 120);  // 60 x first_time 2
    // With the pay info cleared, more time brings no further poll, so no second confirmation can
    // credit the order again.
    road->Update(10);
    frame();
    EXPECT_TRUE(http->pending.empty());
}

}  // namespace
}  // namespace player2test
