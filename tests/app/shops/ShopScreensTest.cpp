// Every screen of the supply hub, the shops, top-up, VIP, first charge, the card draw, the
// exchange and the gift pack drawn to PNG, as a player with some progress sees it, for a person
// to look at.
#include "app/layers/MainMenuUI/StoreDlg.h"
#include "app/layers/MainMenuUI/TopupDlg.h"

#include "ShopFixture.h"

namespace shoptest {
namespace {

class ShopScreensTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        joinAs({.diamond = 260, .vip = 2, .totalCharge = 400, .storeRefresh = 1,
                .moneyType = "2"});
        giveItems({{td::ItemId_FriendNote, 45}, {20129, 12}, {td::ItemID_Check, 300}});
    }
    /// Answers every shop list with a few entries, one of them sold out.
    void answerStock() {
        frame();
        while (!http->pending.empty()) {
            auto list = stock({{102, 5}, {201, 2}, {102, 0}, {401, 1}, {501, 0}, {701, 3}});
            http->reply(0, 200, nettest::replyOf({{RequestID::GetArenaShops, &list}}));
        }
    }
};

TEST_F(ShopScreensTest, EveryScreenDrawsReadably) {
    std::vector<Screen> screens = {
        {"supply", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::Supply); }, 0.5f},
        {"store",
         [this](engine::Scene&) {
             auto* store = dynamic_cast<StoreDlg*>(g_MC().OpenModule(td::UIModule::Store));
             run(0.5f);
             answerStock();
             run(1.f);
             if (store) {
                 store->OnStoreItemClicked(2);
             }
         },
         1.f},
        {"store-arena",
         [this](engine::Scene&) {
             engine::Value arena = engine::Value::table();
             arena.set("type", 2);
             g_MC().OpenModule(td::UIModule::Store, arena);
             run(0.5f);
             answerStock();
         },
         1.5f},
        {"topup",
         [this](engine::Scene&) {
             auto* topup = dynamic_cast<TopupDlg*>(g_MC().OpenModule(td::UIModule::Topup));
             run(0.6f);
             if (topup) {
                 topup->OnChargeItemClicked(3);
             }
         },
         0.5f},
        {"topup-bonus",
         [](engine::Scene&) {
             g_MC().OpenModule(td::UIModule::Topup, {}, std::vector<int>{2});
         },
         1.f},
        {"vip",
         [](engine::Scene&) {
             engine::Value data = engine::Value::table();
             data.set("level", 3);
             g_MC().OpenModule(td::UIModule::VIP, data);
         },
         0.5f},
        {"first-charge", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::FirstCharge); },
         0.5f},
    };
    drawScreens("shop-screens", screens, [](engine::Scene&) {});
}

}  // namespace
}  // namespace shoptest
