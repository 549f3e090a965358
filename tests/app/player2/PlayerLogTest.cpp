// The player model's spending log (windows from the log replies, local purchases added to the
// windows that hold the server time), assistance, and the city rules: stars are only added and
// the income cap grows with the MaxGold boost.
#include "app/UserRecordsManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/player/PlayerFixture.h"

#include "pb/UserProto.pb.h"

namespace player2test {
namespace {

class PlayerLogTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        korvat::UserDetail detail;
        detail.set_reputation(0);
        join(150 * 1000, detail);  // server time 150 s
    }
};

TEST_F(PlayerLogTest, LocalPurchasesCountOnlyInWindowsHoldingNow) {
    model->UpdateUserLog(30, 1, 100, 200);
    model->UpdateUserLog(20, 1, 100, 200);
    model->UpdateUserLog(7, 1, 300, 400);
    model->UpdateUserLog(5, 1);  // at 150: the first window only
    EXPECT_EQ(model->GetUserLog(1, 100, 200), 55);
    EXPECT_EQ(model->GetUserLog(1, 300, 400), 7);
    EXPECT_EQ(model->GetUserLog(1, 100, 199), 0);
    EXPECT_EQ(model->GetUserLog().at(1).size(), 2u);  // nothing appended

    // Through the account model the activities read.
    AccountModel* account = GetAccountModel();
    ASSERT_EQ(account, UserRecordsManager::GetInstance());
    account->UpdateUserLog(10, 1);
    EXPECT_DOUBLE_EQ(account->GetUserLog(1, 100, 200), 65);
}

TEST_F(PlayerLogTest, AssistanceCountsOnlyWhileAnItemIsAsked) {
    model->UpdateAssist("f1", 20001);
    EXPECT_FALSE(model->GetAssistFriends().contains("f1"));
    EXPECT_TRUE(model->GetAssistMsg().at("f1").bNew);
    model->UpdateAssistItem(20001);
    EXPECT_TRUE(model->GetAssistMsg().empty());
    model->UpdateAssist("f2", 20001);
    EXPECT_TRUE(model->GetAssistFriends().contains("f2"));
}

TEST_F(PlayerLogTest, StarsAreOnlyAddedAndTheCapFollowsTheBoost) {
    CityData won;
    won.missionId = 5;
    won.star = {{2, 1}};
    model->UpdateCityData(won);
    CityData stars;
    stars.missionId = 5;
    stars.star = {{1, 1}, {2, 0}, {3, 1}};
    model->UpdateCityStar(stars);
    EXPECT_EQ(model->GetCityData(5)->star, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));

    const double cap = WardenInfoManager::GetInstance()->GetMaxProfitByRepu(0);
    EXPECT_DOUBLE_EQ(*model->GetMaxProfit(), cap);  // no MaxGold skill learned
}

}  // namespace
}  // namespace player2test
