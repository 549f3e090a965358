// What is tested: a purchase with money on the desktop, through the game's own test store and
// the local server: the box names the product and price; "Buy" completes the order, which the
// server credits once (diamonds, first-purchase mark, total bought, VIP level) and a new login
// still finds; "Cancel" buys nothing; against a server that is not the local one the box only
// says purchases are not available and nothing is bought.
#include "app/layers/TestStoreDlg.h"
#include "app/layers/MainMenuUI/SupplyDlg.h"
#include "app/layers/MainMenuUI/TopupDlg.h"
#include "app/net/Purchase.h"

#include "ShopServerFixture.h"

namespace shoptest {
namespace {

class PurchaseServerTest : public ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        pu().SetBridge(std::make_unique<DesktopPlatformBridge>());
    }
    /// Polls the order as the frame update does, until the road is done with it.
    bool pollUntilDone() {
        PurchaseRoad* road = PurchaseRoad::GetInstance();
        return waitFor([&] {
            if (road->IsVerifying() && engine::HttpClient::getInstance()->outstanding() == 0) {
                road->Update(PurchaseRoad::kPollInterval + 0.1);
            }
            return !road->IsVerifying() && idle() &&
                   engine::HttpClient::getInstance()->outstanding() == 0;
        });
    }
    /// Starts the purchase and waits for the test store's box.
    MessageBoxDlg* startPurchase(int id, td::PayType type) {
        PurchaseRoad::GetInstance()->GetTradeIdRequest(id, type);
        waitFor([&] { return messageBox() != nullptr; });
        return messageBox();
    }
};

TEST_F(PurchaseServerTest, TestStoreBuysOnceAndTheServerKeepsIt) {
    logIn([this](long long account) {
        storeDetail(account, [](korvat::UserDetail& detail) {
            detail.set_diamond(10);
            detail.set_money_type("");
            detail.mutable_vipproto()->set_diamond(0);
            detail.mutable_vipproto()->set_level(0);
        });
    });
    MessageBoxDlg* box = startPurchase(2, td::PayType::Charge);
    ASSERT_NE(box, nullptr);
    const std::string& content = box->GetData().content;
    EXPECT_NE(content.find("$4.99"), std::string::npos);
    EXPECT_NE(content.find("Pouch of Diamonds"), std::string::npos);
    EXPECT_NE(content.find(g_LM().getBy("shop_test_store_free")), std::string::npos);
    ASSERT_EQ(box->GetData().buttons.size(), 2u);
    box->PressButton(0);  // "Buy"
    ASSERT_TRUE(pollUntilDone());
    // First purchase of package 2: 300 x 2 diamonds, 300 counted, VIP 2 (demand 300).
    EXPECT_EQ(model->GetDiamond(), 610);
    EXPECT_EQ(model->GetTotalCharge(), 300);
    EXPECT_EQ(model->GetVipLevel(), 2);
    EXPECT_FALSE(model->IsFirstCharge(2));
    korvat::UserDetail stored = storedDetail();
    EXPECT_EQ(stored.diamond(), 610);
    EXPECT_EQ(stored.vipproto().diamond(), 300);
    EXPECT_EQ(stored.vipproto().level(), 2);
    EXPECT_EQ(stored.money_type(), "2");

    // The server's wallet rides with the next reply and sets the same value: counted once.
    bool answered = false;
    const auto handle = layer->registerCallback(
        RequestID::GetPack, [&](const google::protobuf::Message&, const engine::Value&) {
            answered = true;
        });
    layer->Send(MsgRecord{RequestID::GetPack, nullptr, {}}, true);
    ASSERT_TRUE(waitFor([&] { return answered; }));
    layer->unregisterCallback(RequestID::GetPack, handle);
    EXPECT_EQ(model->GetDiamond(), 610);

    // A repeat purchase grants the discount amount; "Cancel" buys nothing.
    startPurchase(2, td::PayType::Charge)->PressButton(0);
    ASSERT_TRUE(pollUntilDone());
    EXPECT_EQ(model->GetDiamond(), 940);
    startPurchase(1, td::PayType::Charge)->PressButton(1);
    ASSERT_TRUE(pollUntilDone());
    EXPECT_EQ(model->GetDiamond(), 940);
    EXPECT_EQ(storedDetail().diamond(), 940);

    logIn();
    EXPECT_EQ(model->GetDiamond(), 940);
    EXPECT_EQ(model->GetTotalCharge(), 600);
    EXPECT_FALSE(model->IsFirstCharge(2));
    EXPECT_TRUE(model->IsFirstCharge(1));
}

TEST_F(PurchaseServerTest, AwayFromTheLocalServerNothingIsSold) {
    logIn();
    const int diamonds = model->GetDiamond();
    // The order number still comes from the local server; the game server is elsewhere.
    layer->SetServer("203.0.113.7", 9000);
    ASSERT_FALSE(TestStoreCanSell());
    MessageBoxDlg* box = startPurchase(2, td::PayType::Charge);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetData().content.find(g_LM().getBy("shop_test_store_off")),
              std::string::npos);
    ASSERT_EQ(box->GetData().buttons.size(), 1u);
    box->PressButton(0);
    EXPECT_FALSE(PurchaseRoad::GetInstance()->IsVerifying());
    EXPECT_EQ(model->GetDiamond(), diamonds);
    EXPECT_EQ(storedDetail().diamond(), diamonds);
}

TEST_F(PurchaseServerTest, TopUpFromTheSupplyHubByTouches) {
    logIn([this](long long account) {
        storeDetail(account, [](korvat::UserDetail& detail) {
            detail.set_diamond(0);
            detail.set_money_type("");
        });
    });
    auto* hub = open<SupplyDlg>(td::UIModule::Supply);
    ASSERT_NE(hub, nullptr);
    tap(*hub, "Button_topup");
    TopupDlg* topup = top<TopupDlg>();
    ASSERT_NE(topup, nullptr);
    run(0.6f);
    touchNode(*topup->GetItemNode(1));
    run(0.1f);
    tap(*topup, "Button_purchase", 0.1f);
    ASSERT_TRUE(waitFor([&] { return messageBox() != nullptr; }));
    messageBox()->PressButton(0);
    ASSERT_TRUE(pollUntilDone());
    // Package 1: 60 x 2 the first time; the rebuilt list shows the repeat amount.
    EXPECT_EQ(model->GetDiamond(), 120);
    EXPECT_EQ(model->GetVipLevel(), 1);
    engine::Node* first = topup->GetItemNode(1)->findChildRecursive("Line_amount");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(topup->GetItemNode(1)->findChildRecursive("Label_first"), nullptr);
    EXPECT_FALSE(topup->GetSelected());
    EXPECT_EQ(storedDetail().diamond(), 120);
}

TEST_F(PurchaseServerTest, GiftPackRewardsAreTheServers) {
    logIn();
    const int gold = model->GetGold();
    startPurchase(1, td::PayType::RewardBag)->PressButton(0);
    ASSERT_TRUE(pollUntilDone());
    // Pack 1: 20 of item 21001 and 5000 gold, granted by the server, pushed to the client.
    EXPECT_EQ(storedDetail().gold(), gold + 5000);
    const int held = 5;  // the starter's
    EXPECT_EQ(storedItem(21001), held + 20);
    bool answered = false;
    const auto handle = layer->registerCallback(
        RequestID::GetPack, [&](const google::protobuf::Message&, const engine::Value&) {
            answered = true;
        });
    layer->Send(MsgRecord{RequestID::GetPack, nullptr, {}}, true);
    ASSERT_TRUE(waitFor([&] { return answered; }));
    layer->unregisterCallback(RequestID::GetPack, handle);
    EXPECT_EQ(model->GetGold(), gold + 5000);
    EXPECT_EQ(model->GetItemNum(21001), held + 20);  // the load after the push: counted once
}

}  // namespace
}  // namespace shoptest
