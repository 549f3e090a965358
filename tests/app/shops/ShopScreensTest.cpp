// Every screen of the supply hub, the shops, top-up, VIP, first charge, the card draw, the
// exchange and the gift pack drawn to PNG, as a player with some progress sees it, for a person
// to look at.
#include "app/ActivityDataManager.h"
#include "app/layers/MainMenuUI/DrawCardDlg.h"
#include "app/layers/MainMenuUI/StoreDlg.h"
#include "app/layers/MainMenuUI/TopupDlg.h"

#include "ShopFixture.h"
#include "pb/ToolProto.pb.h"

namespace shoptest {
namespace {

// Gives each screen a player with a partly spent wallet, some VIP progress and a few items, so
// that counters and prices have something to show.
class ShopScreensTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The times are whole seconds before the test clock: the last gold draw lies 5000 seconds
        // back, the last diamond draw 3600.
        joinAs({.diamond = 460, .vip = 2, .totalCharge = 400, .storeRefresh = 1,
                .moneyType = "2", .goldTime = static_cast<long long>(clock.now()) - 5000,
                .diamondTime = static_cast<long long>(clock.now()) - 3600});
        giveItems({{td::ItemId_FriendNote, 45}, {20129, 12}, {td::ItemID_Check, 300}});
    }
    /// Answers every shop list with a few entries, one of them sold out.
    void answerStock() {
        frame();
        // Index 0 is the request that has waited longest. The loop relies on each reply taking its
        // request off the list, and ends when none is left.
        while (!http->pending.empty()) {
            // Entry 102 is limited to 5, so its first copy, with 5 bought, is sold out, while the
            // copy at position 3 is untouched.
            auto list = stock({{102, 5}, {201, 2}, {102, 0}, {401, 1}, {501, 0}, {701, 3}});
            http->reply(0, 200, nettest::replyOf({{RequestID::GetArenaShops, &list}}));
        }
    }
};

TEST_F(ShopScreensTest, EveryScreenDrawsReadably) {
    // Each entry holds the picture's name, the steps that bring the screen up and the seconds to
    // let pass after them. Steps that need time or replies in between run the frames themselves.
    std::vector<Screen> screens = {
        {"supply", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::Supply); }, 0.5f},
        {"store",
         [this](engine::Scene&) {
             auto* store = dynamic_cast<StoreDlg*>(g_MC().OpenModule(td::UIModule::Store));
             run(0.5f);
             answerStock();
             run(1.f);
             if (store) {
                 // Positions count from 1, so this selects entry 201. It has to follow the answer,
                 // since there are no rows to select before the list arrives.
                 store->OnStoreItemClicked(2);
             }
         },
         1.f},
        {"store-arena",
         [this](engine::Scene&) {
             engine::Value arena = engine::Value::table();
             // Type 2 opens the arena's shop alone, without the tabs of the other shops.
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
        {"draw-card", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::DrawCard); }, 1.5f},
        {"draw-card-flash",
         [this](engine::Scene&) {
             auto* draw = dynamic_cast<DrawCardDlg*>(g_MC().OpenModule(td::UIModule::DrawCard));
             run(1.f);
             if (draw) {
                 draw->OnDrawTapped(2);
             }
             // Lets the tap's request reach the queue; otherwise the loop below could find nothing
             // to answer.
             frame();
             korvat::DrawCardResponse cards;
             korvat::ItemNumProto* card = cards.add_items();
             card->set_item_id(20129);
             card->set_item_num(2);
             while (!http->pending.empty()) {
                 http->reply(0, 200, nettest::replyOf({{RequestID::DrawCard, &cards}}));
             }
         },
         3.7f},
        {"gold-exchange", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::BuyGold); }, 0.3f},
        {"stamina-exchange",
         [](engine::Scene&) { g_MC().OpenModule(td::UIModule::BuyStamina); }, 0.3f},
        {"gift-pack",
         [this](engine::Scene&) {
             // The result is unused: the call makes sure the manager exists before the activity
             // list is delivered.
             ActivityDataManager::GetInstance();
             korvat::GetActivityListResponse list;
             korvat::ActivityProto* offer = list.add_activityproto();
             offer->set_type(10001);
             offer->set_start_time(static_cast<long long>(clock.now()) - 60);
             // The offer began a minute ago and has 177800 seconds to run, which is 2 days, 1
             // hour, 23 minutes and 20 seconds, so the time left has days as well as hours to
             // show.
             offer->set_end_time(static_cast<long long>(clock.now()) + 2 * 86400 + 5000);
             korvat::ActivityItemProto* row = offer->add_activityproto();
             row->set_id(1);
             row->add_award("1#1");
             deliver(RequestID::GetActivityList, list);
             frame();
             // Drops whatever has been queued up to here, so the dialog opens with no older
             // request waiting.
             http->pending.clear();
             g_MC().OpenModule(td::UIModule::SoldierGift);
         },
         1.2f},
    };
    drawScreens("shop-screens", screens, [](engine::Scene&) {});
}

}  // namespace
}  // namespace shoptest
