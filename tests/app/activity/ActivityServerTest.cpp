// The local server's activity roads against the client over real HTTP: the listed activities,
// an award paid once and only while its condition holds, the advert's daily limit and gap, the
// sign-ins and the box, the fund's purchase with the log of diamonds spent, and the redeem codes.
#include "app/ActivityDataManager.h"
#include "app/layers/MainMenuUI/ActivityModules.h"
#include "app/shops/ShopServerFixture.h"

#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/ToolProto.pb.h"

#include <ctime>
#include <set>

namespace activitytest {
namespace {

using td::RequestID;
using State = td::ResponseState;

// Drives the real client against the local server and checks both sides of each exchange: the
// state in the reply and the record the server stored. A test calls enter() to prepare the stored
// record, log in and load the activities, then sends requests through claim(), redeem() or
// stateOf(). Calling enter() again in the same test is a fresh login, which shows what the server
// kept or lets the test change the record in between. Results come back as optionals, so an empty
// one equals neither ok() nor fail() and fails either expectation.
class ActivityServerTest : public shoptest::ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        RegisterActivityModules();
    }

    /// Logs in with the stored record changed first, then loads the activities.
    void enter(const std::function<void(korvat::UserDetail&)>& change = {}) {
        logIn([&](long long account) {
            if (change) {
                storeDetail(account, change);
            }
        });
        // The listener goes in before the request is sent, so the loaded event cannot arrive
        // unheard. Tests read the activity data right after enter(), which is why it waits here.
        bool loaded = false;
        auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::ACTIVITY_INITED), [&](engine::EventCustom&) { loaded = true; });
        ActivityDataManager::GetInstance()->GetActivityListRequest();
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }

    std::optional<int> claim(int activity, int row) {
        auto request = std::make_shared<korvat::GetActivityAwardRequest>();
        request->set_type(activity);
        request->set_id(row);
        return stateOf(RequestID::GetActivityAward, request);
    }
    /// The redeem servlet's state for a code.
    std::optional<int> redeem(const std::string& code) {
        // The state stays empty until one of the two callbacks sets it, which is what the wait
        // below looks for. Both write to it by reference, so this frame has to outlive the
        // exchange.
        std::optional<int> state;
        layer->SendNoProto(
            "GetInvitationServelt",
            FormFields{{"invitationId", code}, {"uid", model->GetUId()}, {"serverId", "2"}},
            [&](const std::optional<nlohmann::json>& reply) {
                // A reply without a body, or an object without a state, becomes -1, the same value
                // as a failed transport.
                state = reply ? reply->value("state", -1) : -1;
            },
            [&](TDHttpRequest::ServletEnd end) {
                if (end == TDHttpRequest::ServletEnd::Refused) {
                    state = kRefused;  // the request layer has shown the error state
                } else if (end == TDHttpRequest::ServletEnd::Failed) {
                    state = -1;
                }
            });
        waitFor([&] { return state.has_value(); });
        return state;
    }
    // Kept apart from the -1 of a failure, so a test can tell a code the server turned down from a
    // request that went wrong.
    static constexpr int kRefused = -2;
    static int ok() { return td::toInt(State::Success); }
    static int fail() { return td::toInt(State::Fail); }
};

TEST_F(ActivityServerTest, ListsOneActivityOfEachPageKind) {
    enter();
    auto [tab1, tab2] = ActivityDataManager::GetInstance()->GetActivityData();
    std::set<int> kinds;
    for (const ActivityEntry& entry : tab1) {
        kinds.insert(entry.type);
        // Some entries may have no period, and those are passed over. An entry with a start is
        // taken to have an end as well, and the server's present time must lie strictly between
        // them.
        if (entry.from) {
            EXPECT_LT(*entry.from, model->GetServerTime());
            EXPECT_GT(*entry.to, model->GetServerTime());
        }
    }
    using K = td::ActType;
    // Only presence is checked, so the server may list further kinds without failing this test.
    for (K kind : {K::Notice, K::Redeem, K::Level, K::Mission, K::Arena, K::OnlineTime,
                   K::TotalCharge, K::Consume, K::Fund, K::Charge, K::NewSignIn, K::Invite}) {
        EXPECT_TRUE(kinds.contains(td::toInt(kind))) << td::toInt(kind);
    }
    EXPECT_TRUE(ActivityDataManager::GetInstance()->GetSoldierBagActivityData());
    // The advert activity is looked up in the hidden list. Starting from zero makes a missing
    // activity fail the count below just as a wrong number of rows does.
    int advertRows = 0;
    for (const ActivityEntry& hidden : ActivityDataManager::GetInstance()->GetHiddenList()) {
        if (hidden.id == ActivityDataManager::kVideoAdId) {
            advertRows = int(hidden.items.size());
        }
    }
    EXPECT_EQ(advertRows, 4);
}

TEST_F(ActivityServerTest, AwardIsPaidOnceAndOnlyWhileItsConditionHolds) {
    enter([](korvat::UserDetail& detail) { detail.set_camp(12); });
    // Read after the login, so the later check measures only what the claim paid, whatever gold
    // the account began with.
    const int gold = storedDetail().gold();
    EXPECT_EQ(claim(1001, 3), fail());  // level 20 not reached
    EXPECT_EQ(claim(1001, 1), ok());
    EXPECT_EQ(storedDetail().gold(), gold + 5000);
    EXPECT_EQ(model->GetGold(), gold + 5000);  // the wallet came with the reply
    EXPECT_EQ(claim(1001, 1), fail());         // once
    EXPECT_EQ(claim(1001, 9), fail());         // no such row
    EXPECT_EQ(claim(4242, 1), fail());         // no such activity
    EXPECT_EQ(claim(td::toInt(td::ActType::Fund), 1), fail());  // the fund is not bought

    // The next login knows the claim.
    enter();
    EXPECT_TRUE(ActivityDataManager::GetInstance()->IsRewardReceived(1001, 1));
    EXPECT_FALSE(ActivityDataManager::GetInstance()->IsRewardReceived(1001, 2));
}

TEST_F(ActivityServerTest, AdvertClaimsAreSpacedAndLimited) {
    enter();
    EXPECT_EQ(claim(50000, 4), ok());
    // This is a different row from the one just paid, so the refusal comes from the gap between
    // claims and not from claiming a row twice.
    EXPECT_EQ(claim(50000, 1), fail());  // 300 s have not passed
    EXPECT_EQ(ActivityDataManager::GetInstance()->GetViewVideoAdCount(), 0);
}

TEST_F(ActivityServerTest, SevenDaySignInThenTheDailyBox) {
    enter([](korvat::UserDetail& detail) {
        // Six days signed and a time of one second after the epoch leave exactly the seventh day
        // due.
        detail.set_sign_day(6);
        detail.set_sign_time(1);
    });
    EXPECT_EQ(stateOf(RequestID::NewSignIn), ok());
    EXPECT_EQ(model->GetSignInDay(false), 7);
    EXPECT_EQ(storedDetail().sign_day(), 7);
    EXPECT_EQ(stateOf(RequestID::NewSignIn), fail());  // all seven are done

    auto box = std::make_shared<korvat::OpenBoxRequest>();
    box->set_itemid(1);
    // The seven-day sign-in and the box share the stored sign-in time. Signing day seven stamped
    // it with today, so the box has to wait for another day.
    EXPECT_EQ(stateOf(RequestID::OpenBox_req, box), fail());  // signed today already
    // Putting the time back to the distant past frees the box while the seven signed days stay as
    // they are.
    enter([](korvat::UserDetail& detail) { detail.set_sign_time(1); });
    const int gold = storedDetail().gold();
    EXPECT_EQ(stateOf(RequestID::OpenBox_req, box), ok());
    EXPECT_GT(storedDetail().sign_time(), 1);
    EXPECT_GT(storedDetail().gold() + storedDetail().stamina() + storedDetail().diamond(),
              gold);
    EXPECT_EQ(stateOf(RequestID::OpenBox_req, box), fail());  // one a day
}

TEST_F(ActivityServerTest, MonthlySignInOnceADayAndMakeUpsForDiamonds) {
    const long long now = static_cast<long long>(std::time(nullptr));
    std::tm local{};
    const std::time_t t = now;
    localtime_r(&t, &local);
    const bool missedDay = local.tm_mday > 1;  // a make-up needs a missed day this month
    // No days signed, one make-up left and enough diamonds to pay for it.
    enter([&](korvat::UserDetail& detail) {
        detail.set_sign_moth(0);
        detail.set_diamond(200);
        detail.mutable_vipproto()->set_sign_num(1);
    });
    EXPECT_EQ(stateOf(RequestID::MonthSignIn), ok());
    EXPECT_EQ(storedDetail().sign_moth(), 1);
    // On the first of the month the sign-in just made already covers every day so far, so there is
    // nothing to make up and the rest does not apply.
    if (!missedDay) {
        return;
    }
    // The same request serves both purposes: once today is signed, the server treats the next one
    // as a make-up. It costs 50 diamonds (200 to 150) and uses up the one make-up.
    EXPECT_EQ(stateOf(RequestID::MonthSignIn), ok());  // the make-up
    EXPECT_EQ(storedDetail().sign_moth(), 2);
    EXPECT_EQ(storedDetail().diamond(), 150);
    EXPECT_EQ(storedDetail().vipproto().sign_num(), 0);
    EXPECT_EQ(stateOf(RequestID::MonthSignIn), fail());  // none left
}

TEST_F(ActivityServerTest, FundPurchaseIsLoggedAsSpending) {
    // The fund field is both a flag and a counter: -1 is not bought, 0 is bought with nothing paid
    // yet, and each award claimed raises it.
    enter([](korvat::UserDetail& detail) {
        detail.set_diamond(1500);
        detail.set_camp(25);
        detail.mutable_vipproto()->set_fund(-1);
    });
    auto buy = std::make_shared<korvat::MallBuyRequest>();
    buy->set_id(9001);
    buy->set_num(1);
    EXPECT_EQ(stateOf(RequestID::MallBuy, buy), ok());
    // The fund costs 980, and 1500 - 980 = 520.
    EXPECT_EQ(storedDetail().diamond(), 520);
    EXPECT_EQ(storedDetail().vipproto().fund(), 0);
    EXPECT_EQ(stateOf(RequestID::MallBuy, buy), fail());  // once
    EXPECT_EQ(claim(td::toInt(td::ActType::Fund), 2), ok());
    EXPECT_EQ(storedDetail().vipproto().fund(), 1);

    // The spending arrives as the consume activity's log at the next login.
    enter();
    const ActivityEntry* consume = nullptr;
    auto [tab1, tab2] = ActivityDataManager::GetInstance()->GetActivityData();
    for (const ActivityEntry& entry : tab1) {
        if (entry.type == td::toInt(td::ActType::Consume)) {
            consume = &entry;
            // The log is asked for over the activity's own period, so it must hold the 980 just
            // spent. That is enough for the 500 row claimed below.
            EXPECT_EQ(model->GetUserLog(td::ItemID_Diamond, *entry.from, *entry.to), 980);
        }
    }
    ASSERT_NE(consume, nullptr);
    EXPECT_EQ(claim(1006, 2), ok());  // spend 500
}

TEST_F(ActivityServerTest, RedeemCodesOncePerAccount) {
    enter();
    const int diamond = storedDetail().diamond();
    EXPECT_EQ(redeem("WELCOME2026"), ok());
    EXPECT_EQ(storedDetail().diamond(), diamond + 100);
    EXPECT_EQ(redeem("WELCOME2026"), kRefused);  // once per account
    EXPECT_EQ(redeem("NOSUCHCODE"), kRefused);
    // Still only one payment of 100: neither the repeated code nor the unknown one added anything.
    EXPECT_EQ(storedDetail().diamond(), diamond + 100);
}

}  // namespace
}  // namespace activitytest
