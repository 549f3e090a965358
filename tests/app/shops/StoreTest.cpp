// What is tested: the supply hub's two ways and its red point; the shops opened on each set and
// tab; the purchase check's order; a purchase applied to the entry it was sent for, turning
// the last unit sold out in place; the refresh's three branches and its count; list replies
// that are refused or come for another tab; kept stock on a tab change; the midnight countdown.
#include "app/layers/InformationDlg.h"
#include "app/layers/MainMenuUI/StoreDlg.h"
#include "app/layers/MainMenuUI/SupplyDlg.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/TabButton.h"
#include "app/utils/TimeUtils.h"
#include "engine/ui/ImageView.h"

#include "ShopFixture.h"

namespace shoptest {
namespace {

using engine::ui::LayoutLoader;

// Shop rows of the shipped table: 102 sells 22001 for 200 diamonds (5 a period), 201 sells
// 21001 for 5000 gold (10), 401 sells 21002 for 30 friend notes (5).
constexpr int kBook = 102;
constexpr int kGoldGoods = 201;
constexpr int kFriendGoods = 401;

class StoreTest : public ShopTest {
protected:
    StoreDlg* openStore(const engine::Value& data = {},
                        std::optional<std::vector<int>> subIndex = {}) {
        auto* store = open<StoreDlg>(td::UIModule::Store, data, std::move(subIndex));
        run(0.5f);
        return store;
    }
    /// Opens the goods shop and answers its first list.
    StoreDlg* openWithStock(const std::vector<std::pair<int, int>>& entries) {
        StoreDlg* store = openStore();
        auto list = stock(entries);
        answer({{RequestID::GetArenaShops, &list}});
        run(1.f);
        return store;
    }
    std::string limitOf(StoreDlg& store, int index) {
        engine::Node* item = store.GetItemNode(index);
        auto* label = item ? dynamic_cast<engine::Label*>(item->findChildRecursive("Label_limit"))
                           : nullptr;
        return label ? label->getString() : "<none>";
    }
    void closePopups() {
        for (InformationDlg* popup : childrenOf<InformationDlg>()) {
            popup->close();
        }
        run(0.5f);
    }
    void select(StoreDlg& store, int index) {
        engine::Node* item = store.GetItemNode(index);
        ASSERT_NE(item, nullptr);
        touchNode(*item);
        run(0.1f);
    }
};

TEST_F(StoreTest, SupplyHubLeadsToTheShopsAndTopUp) {
    joinAs({});
    registerModule(td::UIModule::Topup);
    auto* hub = open<SupplyDlg>(td::UIModule::Supply);
    ASSERT_NE(hub, nullptr);
    // Nothing stores a visit: the store's daily mark is due.
    EXPECT_NE(nodeOf(*hub, "Button_store")->getChildByName("RedPoint"), nullptr);
    tap(*hub, "Button_topup");
    EXPECT_EQ(built[td::UIModule::Topup], 1);
    g_MC().CloseTopModule();
    run(0.5f);
    tap(*hub, "Button_store");
    EXPECT_NE(top<StoreDlg>(), nullptr);
    EXPECT_EQ(nodeOf(*hub, "Button_store")->getChildByName("RedPoint"), nullptr);
}

TEST_F(StoreTest, OpensOnTheSetAndTabAsked) {
    joinAs({});
    giveItems({{td::ItemID_Check, 42}, {td::ItemId_FriendNote, 7}});
    {
        engine::Value arena = engine::Value::table();
        arena.set("type", 2);
        StoreDlg* store = openStore(arena);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetKinds(), std::vector<td::BuyType>{td::BuyType::Arena});
        EXPECT_EQ(store->GetCurKind(), td::BuyType::Arena);
        EXPECT_TRUE(nodeOf(*store, "Image_tab1")->isVisible());
        EXPECT_FALSE(nodeOf(*store, "Image_tab2")->isVisible());
        EXPECT_TRUE(nodeOf(*store, "Icon_note")->isVisible());
        EXPECT_EQ(textOf(*store, "Text_note"), "42");
        const auto sent = posted(RequestID::GetArenaShops);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].as<korvat::GetArenaShopsRequest>().store_id(),
                  td::toInt(td::BuyType::Arena));
        EXPECT_EQ(sent[0].as<korvat::GetArenaShopsRequest>().type(), 0);
        store->close();
        run(0.1f);
        http->pending.clear();
    }
    {
        StoreDlg* store = openStore({}, std::vector<int>{2});
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetKinds().size(), 5u);
        EXPECT_EQ(store->GetCurKind(), td::BuyType::Friend);
        EXPECT_EQ(store->GetTabs()->getCurTableCount(), 2);
        EXPECT_EQ(textOf(*store, "Text_note"), "7");
        const auto sent = posted(RequestID::GetArenaShops);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].as<korvat::GetArenaShopsRequest>().store_id(),
                  td::toInt(td::BuyType::Friend));
        store->close();
        run(0.1f);
        http->pending.clear();
    }
    // The goods shop shows no currency.
    StoreDlg* store = openStore();
    EXPECT_EQ(store->GetCurKind(), td::BuyType::Normal);
    EXPECT_FALSE(nodeOf(*store, "Icon_note")->isVisible());
}

TEST_F(StoreTest, PurchaseCheckRefusesInOrder) {
    joinAs({.diamond = 150, .gold = 6000});
    StoreDlg* store = openWithStock({{kBook, 5}, {kBook, 0}, {kGoldGoods, 0}});
    ASSERT_EQ(store->GetList()->getItems().size(), 3u);
    struct Case {
        std::optional<int> select;
        std::string toast;
        bool sent;
    };
    const Case cases[] = {
        {std::nullopt, errorText(td::ErrorCode::NO_ITEM_SELECTED), false},
        {1, errorText(td::ErrorCode::TIME_NOT_ENOUGH), false},  // sold out, even if affordable
        {2, errorText(td::ErrorCode::MATERIAL_NOT_ENOUGH), false},  // 200 diamonds, holds 150
        {3, "", true},                                              // 5000 gold, holds 6000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select.value_or(0));
        run(2.f);  // the toast before has gone
        if (c.select) {
            select(*store, *c.select);
            EXPECT_EQ(store->GetSelected(), c.select);
        }
        tap(*store, "Button_purchase", 1.5f);
        if (!c.toast.empty()) {
            EXPECT_EQ(lastToast(), c.toast);
        }
        const auto sent = posted(RequestID::ArenaExchange);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0].as<korvat::ArenaExchangeRequest>().id(), kGoldGoods);
            EXPECT_EQ(sent[0].as<korvat::ArenaExchangeRequest>().store_id(),
                      td::toInt(td::BuyType::Normal));
        }
    }
    // A sold-out entry shows its dots and a zero before the slash.
    EXPECT_EQ(limitOf(*store, 1), "0/5");
    EXPECT_NE(store->GetItemNode(1)->findChildRecursive("Label_soldOut"), nullptr);
}

TEST_F(StoreTest, LastUnitTurnsSoldOutInPlaceAndGoesToTheEntrySent) {
    joinAs({.diamond = 1000});
    StoreDlg* store = openWithStock({{kBook, 4}, {kBook, 3}, {kBook, 4}});
    engine::Node* first = store->GetItemNode(1);
    select(*store, 1);
    EXPECT_NE(first->getChildByName("Frame_selected"), nullptr);
    tap(*store, "Button_purchase", 1.5f);
    answerState(RequestID::ArenaExchange, td::ResponseState::Success);
    run(0.2f);
    EXPECT_EQ(store->GetItemNode(1), first);  // not rebuilt
    EXPECT_EQ(limitOf(*store, 1), "0/5");
    EXPECT_NE(first->findChildRecursive("Label_soldOut"), nullptr);
    EXPECT_EQ(first->findChildRecursive("Image_bg")->getOpacity(), 130);
    EXPECT_EQ(first->getChildByName("Frame_selected"), nullptr);
    EXPECT_EQ(store->GetStock(td::BuyType::Normal)->at(1).remain, 0);
    ASSERT_EQ(childrenOf<InformationDlg>().size(), 1u);  // "Get item"
    closePopups();

    // Another entry selected before the reply comes: the reply goes to the entry it was for.
    select(*store, 3);
    tap(*store, "Button_purchase", 1.5f);
    select(*store, 2);
    answerState(RequestID::ArenaExchange, td::ResponseState::Success);
    run(0.2f);
    EXPECT_EQ(limitOf(*store, 3), "0/5");
    EXPECT_EQ(limitOf(*store, 2), "2/5");
    EXPECT_NE(store->GetItemNode(2)->getChildByName("Frame_selected"), nullptr);
    closePopups();

    // A reply after a tab change goes to the kept stock of the shop it was sent for.
    tap(*store, "Button_purchase", 1.5f);
    store->GetTabs()->changeCount(2);
    run(0.1f);
    answerState(RequestID::ArenaExchange, td::ResponseState::Success);
    run(0.2f);
    EXPECT_EQ(store->GetStock(td::BuyType::Normal)->at(2).remain, 1);
    closePopups();
    http->pending.clear();
    store->GetTabs()->changeCount(1);
    run(0.3f);
    EXPECT_EQ(limitOf(*store, 2), "1/5");
    select(*store, 2);

    // A refused purchase changes nothing.
    tap(*store, "Button_purchase", 1.5f);
    answerState(RequestID::ArenaExchange, td::ResponseState::Fail);
    run(0.2f);
    EXPECT_EQ(limitOf(*store, 2), "1/5");
    EXPECT_EQ(store->GetStock(td::BuyType::Normal)->at(2).remain, 1);
}

TEST_F(StoreTest, RefreshIsFreeThenCostsThirtyThenOffersTopUp) {
    joinAs({.diamond = 40, .vip = 4, .storeRefresh = 2});
    registerModule(td::UIModule::Topup);
    StoreDlg* store = openWithStock({{kBook, 0}});
    EXPECT_EQ(textOf(*store, "Text_times_left_data"), "2/4");
    EXPECT_EQ(textOf(*store, "Text_12"), "0");
    for (const char* shown : {"1/4", ""}) {
        tap(*store, "Button_refresh");
        const auto sent = posted(RequestID::GetArenaShops);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].as<korvat::GetArenaShopsRequest>().type(), 1);
        auto list = stock({{kBook, 0}, {kGoldGoods, 0}});
        answer({{RequestID::GetArenaShops, &list}});
        run(0.3f);
        EXPECT_EQ(store->GetList()->getItems().size(), 2u);
        if (*shown) {
            EXPECT_EQ(textOf(*store, "Text_times_left_data"), shown);
        }
    }
    // No free refresh left: the price reads 30 and the count is hidden.
    EXPECT_FALSE(nodeOf(*store, "Text_times_left_data")->isVisible());
    EXPECT_FALSE(nodeOf(*store, "Text_times_left")->isVisible());
    EXPECT_EQ(textOf(*store, "Text_12"), "30");
    // 40 diamonds: the confirmation box; its confirm button sends the paid refresh.
    tap(*store, "Button_refresh");
    MessageBoxDlg* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetData().content, "Are you sure to pay 30 diamonds to refresh product list?");
    box->PressButton(0);
    EXPECT_EQ(posted(RequestID::GetArenaShops).size(), 1u);
    http->pending.clear();
    // Below 30: the top-up offer, nothing sent.
    korvat::UpgradeResponse wallet;
    wallet.set_diamond(29);
    deliver(RequestID::UpdateUser_req, wallet);
    tap(*store, "Button_refresh");
    box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetData().content, "Dimond is not enough, go to recharge?");
    EXPECT_TRUE(posted(RequestID::GetArenaShops).empty());
    box->PressButton(0);
    EXPECT_EQ(built[td::UIModule::Topup], 1);
}

TEST_F(StoreTest, RefusedListKeepsStockAndAnswersGoToTheShopAsked) {
    joinAs({.vip = 4, .storeRefresh = 2});
    StoreDlg* store = openWithStock({{kBook, 0}, {kGoldGoods, 0}});
    tap(*store, "Button_refresh");
    auto refused = stock({}, td::ResponseState::Fail);
    answer({{RequestID::GetArenaShops, &refused}});
    run(0.2f);
    EXPECT_EQ(store->GetStock(td::BuyType::Normal)->size(), 2u);
    EXPECT_EQ(model->GetStoreRefreshTimes(), 2);
    EXPECT_EQ(textOf(*store, "Text_times_left_data"), "2/4");

    // Two tabs asked before either answers: each answer fills its own shop.
    store->GetTabs()->changeCount(2);
    store->GetTabs()->changeCount(3);
    run(0.1f);
    EXPECT_EQ(store->GetCurKind(), td::BuyType::Skill);
    auto friends = stock({{kFriendGoods, 1}});
    auto skills = stock({{501, 0}, {501, 2}});
    answer({{RequestID::GetArenaShops, &friends}, {RequestID::GetArenaShops, &skills}});
    run(0.3f);
    EXPECT_EQ(store->GetStock(td::BuyType::Friend)->size(), 1u);
    EXPECT_EQ(store->GetStock(td::BuyType::Skill)->size(), 2u);
    EXPECT_EQ(store->GetList()->getItems().size(), 2u);
    // Back to a fetched tab: its kept stock, no request.
    store->GetTabs()->changeCount(2);
    run(0.3f);
    EXPECT_TRUE(posted(RequestID::GetArenaShops).empty());
    EXPECT_EQ(store->GetList()->getItems().size(), 1u);
    EXPECT_EQ(limitOf(*store, 1), "4/5");
}

TEST_F(StoreTest, MidnightCountdownFetchesTheShownShopAgain) {
    // Four seconds before the next local midnight.
    clock.setNow(double(td::GetFutureTimeStamp(clock.now(), 1, 0)) - 4);
    joinAs({});
    StoreDlg* store = openWithStock({{kBook, 0}});
    EXPECT_EQ(store->GetCountDown(), 4 - 1);  // a second has passed since the opening
    run(2.f);
    EXPECT_TRUE(posted(RequestID::GetArenaShops).empty());
    EXPECT_EQ(textOf(*store, "Text_countdown_data"), "00:00:01");
    run(1.f);
    EXPECT_EQ(textOf(*store, "Text_countdown_data"), "00:00:00");
    const auto sent = posted(RequestID::GetArenaShops);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].as<korvat::GetArenaShopsRequest>().type(), 0);
    run(1.f);
    EXPECT_EQ(textOf(*store, "Text_countdown_data"), "23:59:59");
}

}  // namespace
}  // namespace shoptest
