// What is tested: the shops against the local game server, reached by touches from the supply
// hub: an entry bought with its price taken and its goods given, a free refresh renewing the
// stock, what the server refuses (a sold-out entry, a price not covered, a paid refresh without
// the diamonds), and a new login finding the stock, the wallet and the backpack as left.
#include "app/layers/InformationDlg.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/layers/MainMenuUI/DrawCardDlg.h"
#include "app/layers/MainMenuUI/GoldBuyDlg.h"
#include "app/layers/MainMenuUI/StoreDlg.h"
#include "app/layers/MainMenuUI/SupplyDlg.h"
#include "app/widgets/EnhanceListView.h"

#include "ShopServerFixture.h"
#include "pb/ArenaProto.pb.h"

#include <ctime>

namespace shoptest {
namespace {

constexpr int kBook = 102;  // 22001 for 200 diamonds, 5 a period
constexpr int kBookItem = 22001;

// Drives the store through touches and reads the result from the dialog's stock. The helpers that
// look up an entry expect the list to have arrived, which openStoreFromHub waits for.
class StoreServerTest : public ShopServerTest {
protected:
    // Returns a value, so it can't use the ASSERT macros: it records the failure and may return
    // null, which the caller has to check.
    StoreDlg* openStoreFromHub() {
        auto* hub = open<SupplyDlg>(td::UIModule::Supply);
        EXPECT_NE(hub, nullptr);
        if (!hub) {
            return nullptr;
        }
        tap(*hub, "Button_store");
        StoreDlg* store = top<StoreDlg>();
        EXPECT_NE(store, nullptr);
        if (store) {
            // The stock is null until the first list arrives, and positionOf and remainOf
            // dereference it without a check. Waiting for an idle queue as well keeps a late reply
            // from changing the stock during the test.
            EXPECT_TRUE(waitFor([&] {
                return store->GetStock(td::BuyType::Normal) &&
                       !store->GetStock(td::BuyType::Normal)->empty() && idle();
            }));
            run(1.f);
        }
        return store;
    }
    // Counts rows from 1, as GetItemNode does, and returns 0 when the entry is not in stock. With
    // duplicates the first row wins.
    static int positionOf(StoreDlg& store, int entryId) {
        int position = 0;
        for (const auto& [index, entry] : *store.GetStock(td::BuyType::Normal)) {
            ++position;
            if (entry.item_id == entryId) {
                return position;
            }
        }
        return 0;
    }
    static int remainOf(StoreDlg& store, int entryId) {
        for (const auto& [index, entry] : *store.GetStock(td::BuyType::Normal)) {
            if (entry.item_id == entryId) {
                return entry.remain;
            }
        }
        // Tells an entry that is missing from one that is sold out, which has 0 left.
        return -1;
    }
    // Touches the row first, because the purchase button acts on the selected entry. It returns
    // before the server has answered, so callers wait for the remaining count to change.
    void buy(StoreDlg& store, int entryId) {
        const int position = positionOf(store, entryId);
        ASSERT_GT(position, 0);
        touchNode(*store.GetItemNode(position));
        run(0.1f);
        tap(store, "Button_purchase", 0.1f);
    }
    // Closes the hub and any popup along with the store, so the next opening starts from an empty
    // screen; the half second lets the dialogs finish closing.
    void closeAll() {
        for (BaseDlg* dialog : childrenOf<BaseDlg>()) {
            dialog->close();
        }
        run(0.5f);
    }
};

// The wallet covers two books and leaves 30: 430 - 200 = 230, then 230 - 200 = 30. The refresh
// between them must therefore cost nothing.
TEST_F(StoreServerTest, BoughtAndRefreshedStockLastsIntoTheNextLogin) {
    logIn([this](long long account) {
        storeDetail(account, [](korvat::UserDetail& detail) {
            detail.set_diamond(430);
            detail.mutable_vipproto()->set_store_refresh(1);
        });
    });
    StoreDlg* store = openStoreFromHub();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(remainOf(*store, kBook), 5);

    buy(*store, kBook);
    // The count drops when the reply is handled. From then on the client's wallet and backpack
    // must agree with what the server stored.
    ASSERT_TRUE(waitFor([&] { return remainOf(*store, kBook) == 4 && idle(); }));
    EXPECT_EQ(model->GetDiamond(), 230);
    EXPECT_EQ(model->GetItemNum(kBookItem), 1);
    EXPECT_EQ(storedDetail().diamond(), 230);
    EXPECT_EQ(storedItem(kBookItem), 1);
    closeAll();

    // The free refresh renews the stock; then one more bought, which the next login keeps.
    store = openStoreFromHub();
    ASSERT_EQ(remainOf(*store, kBook), 4);
    tap(*store, "Button_refresh");
    // Back at 5, the entry comes from a renewed stock and no longer counts the first purchase.
    ASSERT_TRUE(waitFor([&] { return remainOf(*store, kBook) == 5 && idle(); }));
    EXPECT_EQ(storedDetail().vipproto().store_refresh(), 0);
    EXPECT_EQ(textOf(*store, "Text_12"), "30");
    buy(*store, kBook);
    ASSERT_TRUE(waitFor([&] { return remainOf(*store, kBook) == 4 && idle(); }));
    EXPECT_EQ(model->GetDiamond(), 30);
    closeAll();

    // Without a hook the stored account is left as it is, so the values below come from what the
    // server kept.
    logIn();
    EXPECT_EQ(model->GetDiamond(), 30);
    EXPECT_EQ(model->GetItemNum(kBookItem), 2);
    EXPECT_EQ(model->GetStoreRefreshTimes(), 0);
    store = openStoreFromHub();
    ASSERT_NE(store, nullptr);
    // The purchase made after the refresh is still counted; a stock made anew at login would show
    // 5.
    EXPECT_EQ(remainOf(*store, kBook), 4);
}

// Sends the requests straight to the server, because the store dialog checks the price and the
// remaining count itself and would hold such purchases back.
TEST_F(StoreServerTest, ServerRefusesWhatTheRulesForbid) {
    logIn([this](long long account) {
        storeDetail(account, [](korvat::UserDetail& detail) {
            detail.set_diamond(100);
            detail.mutable_vipproto()->set_store_refresh(0);
        });
    });
    // Sends one request and waits for its reply's state; -1 stands for no reply as well as for a
    // reply without a state. The callback refers to a local variable, so it must be unregistered
    // before the lambda returns.
    auto ask = [&](RequestID id, std::shared_ptr<google::protobuf::Message> body) {
        std::optional<int> state;
        const auto handle = layer->registerCallback(
            id, [&](const google::protobuf::Message& reply, const engine::Value&) {
                state = td::GetReplyState(reply).value_or(-1);
            });
        layer->Send(MsgRecord{id, std::move(body), {}}, true);
        EXPECT_TRUE(waitFor([&] { return state.has_value(); }));
        layer->unregisterCallback(id, handle);
        return state.value_or(-1);
    };
    const int fail = td::toInt(td::ResponseState::Fail);
    const int success = td::toInt(td::ResponseState::Success);
    auto list = std::make_shared<korvat::GetArenaShopsRequest>();
    list->set_store_id(td::toInt(td::BuyType::Normal));
    // Type 0 asks for the list as it stands, type 1 for a refresh.
    list->set_type(0);
    EXPECT_EQ(ask(RequestID::GetArenaShops, list), success);
    auto buyBook = std::make_shared<korvat::ArenaExchangeRequest>();
    buyBook->set_store_id(td::toInt(td::BuyType::Normal));
    buyBook->set_id(kBook);
    EXPECT_EQ(ask(RequestID::ArenaExchange, buyBook), fail);  // 200 diamonds, 100 held
    // A copy, so that changing the shop leaves buyBook as it is for the purchases further down.
    auto elsewhere = std::make_shared<korvat::ArenaExchangeRequest>(*buyBook);
    elsewhere->set_store_id(td::toInt(td::BuyType::Friend));
    EXPECT_EQ(ask(RequestID::ArenaExchange, elsewhere), fail);  // not in that shop's stock
    // A paid refresh is taken, a second one finds too few diamonds.
    list->set_type(1);
    EXPECT_EQ(ask(RequestID::GetArenaShops, list), success);
    EXPECT_EQ(storedDetail().diamond(), 70);
    // One diamond short of the price of 30. The refusal must also leave the 29 untouched.
    storeDetail(accountId, [](korvat::UserDetail& detail) { detail.set_diamond(29); });
    EXPECT_EQ(ask(RequestID::GetArenaShops, list), fail);
    EXPECT_EQ(storedDetail().diamond(), 29);
    // Sold out: the sixth purchase of a five-a-period entry.
    storeDetail(accountId, [](korvat::UserDetail& detail) { detail.set_diamond(5000); });
    // The earlier purchases were refused, so all 5 units are still there. Five books cost 1000 and
    // leave 4000, enough for a sixth, so its refusal can only come from the limit.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ask(RequestID::ArenaExchange, buyBook), success);
    }
    EXPECT_EQ(ask(RequestID::ArenaExchange, buyBook), fail);
    EXPECT_EQ(storedDetail().diamond(), 4000);
}

// The 300 diamonds are spent to the last one: the gold draw is free, the diamond draw takes 280
// and the gold exchange the remaining 20.
TEST_F(StoreServerTest, DrawsAndExchangesAgainstTheServer) {
    const long long now = static_cast<long long>(std::time(nullptr));  // the server's clock
    logIn([this, now](long long account) {
        storeDetail(account, [now](korvat::UserDetail& detail) {
            detail.set_diamond(300);
            detail.set_gold(1000);
            detail.set_gold_time(now - 5000);  // the free gold draw is due
            // A diamond draw made just now means that the next one has to be paid for.
            detail.set_diamond_time(now);
            detail.mutable_vipproto()->set_level(0);
            detail.mutable_vipproto()->set_gold_change_num(2);
        });
    });
    auto* draw = open<DrawCardDlg>(td::UIModule::DrawCard);
    ASSERT_NE(draw, nullptr);
    run(1.1f);
    touchNode(*draw->GetDrawButton(1));
    ASSERT_TRUE(waitFor([&] { return !draw->GetItems().empty() && idle(); }));
    EXPECT_TRUE(draw->IsDrawing());
    EXPECT_EQ(model->GetDiamond(), 300);  // free
    // The server has moved the time of the last gold draw forward, so the free draw is used up.
    EXPECT_GE(storedDetail().gold_time(), now);
    ASSERT_EQ(draw->GetItems().size(), 1u);
    // Copied here because the second draw brings other items, while the check after the new login
    // still needs this card.
    const auto [card, count] = draw->GetItems().front();
    run(5.f);
    ASSERT_EQ(childrenOf<OpenBoxDlg>().size(), 1u);  // the card revealed
    // The revealed card lies over the draw dialog and has to be gone before the next button is
    // touched.
    childrenOf<OpenBoxDlg>().front()->close();
    run(0.5f);
    touchNode(*draw->GetDrawButton(2));  // paid: 280 diamonds
    ASSERT_TRUE(waitFor([&] { return draw->IsDrawing() && model->GetDiamond() == 20; }));
    EXPECT_EQ(model->GetDiamond(), 20);
    EXPECT_EQ(storedDetail().diamond(), 20);
    run(5.f);
    closeAll();

    // The gold exchange from the top bar's gold button: 20 diamonds for 10000 gold.
    auto* hub = open<SupplyDlg>(td::UIModule::Supply);
    ASSERT_NE(hub, nullptr);
    engine::Node* goldButton = hub->findChildRecursive("Button_gold");
    ASSERT_NE(goldButton, nullptr);
    touchNode(*goldButton);
    run(0.2f);
    GoldBuyDlg* exchange = top<GoldBuyDlg>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(textOf(*exchange, "Text_cost"), "20");
    tap(*exchange, "Button_buy_6", 0.1f);
    ASSERT_TRUE(waitFor([&] { return !exchange->IsRequesting() && idle(); }));
    // Compared with the stored amount and not with a fixed number, since a drawn card may itself
    // have been gold.
    EXPECT_EQ(model->GetGold(), storedDetail().gold());
    EXPECT_EQ(storedDetail().diamond(), 0);
    EXPECT_EQ(storedDetail().vipproto().gold_change_num(), 1);
    EXPECT_EQ(model->GetBuyGoldTimes(), 1);
    closeAll();

    logIn();
    EXPECT_EQ(model->GetDiamond(), 0);
    EXPECT_EQ(model->GetBuyGoldTimes(), 1);
    // At least the first draw's count, as the second draw may have added more of the same item.
    // Gold is held in the wallet and not in the backpack, so for a gold card the bound is 0.
    EXPECT_GE(model->GetItemNum(card), card == td::ItemID_Gold ? 0 : count);
}

}  // namespace
}  // namespace shoptest
