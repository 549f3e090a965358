// A package bought against the local server: order number, store payment, receipt check and
// the order poll until the server confirms it.
#include "app/net/Purchase.h"

#include "LocalServer.h"
#include "Player2Fixture.h"
#include "support/LocalServerSupport.h"
#include "support/TestSupport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace player2test {
namespace {

class PurchaseEndToEndTest : public Player2Fixture {
protected:
    void SetUp() override {
        Player2Fixture::SetUp();
        account.uid = "1";  // the server takes orders only for an account id
        server = testsupport::StartLocalServer(dataDir.path() / "players", "unused here", *layer);
        ASSERT_TRUE(server);
    }
    void TearDown() override {
        engine::HttpClient::setInstance(nullptr);
        server->stop();
        Player2Fixture::TearDown();
    }
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }

    bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        return testsupport::stepUntil([this] { frame(); }, done, seconds);
    }

    testsupport::TempDir dataDir;
    std::unique_ptr<localserver::LocalServer> server;
};

TEST_F(PurchaseEndToEndTest, PackageIsCreditedAfterTheServerConfirmsTheOrder) {
    PurchaseRoad* road = PurchaseRoad::GetInstance();

    road->GetTradeIdRequest(2, td::PayType::Charge);
    ASSERT_TRUE(runUntil([&] { return !bridge->orders.empty(); }));
    EXPECT_EQ(bridge->orders[0].productId, "td.pack300");
    // The local server passes only the test store's stand-in receipt of the very order.
    bridge->orders[0].callback(std::string(localserver::ShopRoads::kTestReceipt) +
                               bridge->orders[0].orderId);
    ASSERT_TRUE(road->IsVerifying());

    // One poll at a time: the next only once the previous answer is in.
    ASSERT_TRUE(runUntil([&] {
        if (road->IsVerifying() && engine::HttpClient::getInstance()->outstanding() == 0) {
            road->Update(3.1);
        }
        return !road->IsVerifying();
    }));
    EXPECT_EQ(road->GetPollCount(), 2);  // the first poll finds the order still open
    ASSERT_EQ(account.gains.size(), 1u);
    EXPECT_DOUBLE_EQ(account.gains[0].amount, 600);
    EXPECT_DOUBLE_EQ(account.totalCharge, 300);
    EXPECT_FALSE(road->GetPayInfo());
}

}  // namespace
}  // namespace player2test
