// What is tested: the item dialogs against the local game server: the stamina item used, a
// wooden and a golden chest opened, a book learned, rubies composed, stones and a gem broken
// down and flasks sold, each through its dialog's buttons; then a new login finds every change.
// The server's refusals: a sale past the count held, a worn gem in a compose, a book already
// learned, an item not held used, a break-down without a yield, a non-chest opened.
#include "app/GameControl.h"
#include "app/layers/MainMenuUI/ItemComposeDlg.h"
#include "app/layers/MainMenuUI/ItemDecomposeDlg.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/layers/MainMenuUI/ItemSellDlg.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/net/ReplyState.h"

#include "ItemFixture.h"
#include "LocalServer.h"
#include "RoadMessages.h"
#include "pb/GemstoneProtos.pb.h"
#include "pb/WeaponProto.pb.h"
#include "support/LocalServerSupport.h"

namespace itemtest {
namespace {

class ItemServerTest : public testsupport::LocalServerFixture<dialogtest::DialogTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        RegisterItemModules();
    }
    void TearDown() override {
        for (td::UIModule id : kItemModules) {
            g_MC().RegisterModule(id, nullptr);
        }
        TouchIcon::ItemSourceFactory() = nullptr;
        LocalServerFixture::TearDown();
    }

    /// Logs in, joins, lets `beforeLoads` change the stored account, then loads it.
    void logIn(const std::function<void(long long account)>& beforeLoads = {}) {
        logInAndLoad(beforeLoads, [this] {
            return !model->GetGemData().empty() && model->GetItemNum(21001) > 0;
        });
    }
    /// The starter with chests, a stamina potion, a new book, flawless gems, flasks, rubies.
    void richerStarter(long long account) {
        auto& roads = server->playerRoads();
        auto pack = localserver::storedReply<korvat::GetPackResponse>(roads, account, RequestID::GetPack);
        korvat::UpdateItemsResponse ignored;
        for (auto [item, num] : {std::pair{20123, 2}, {20004, 1}, {30000, 1}, {22002, 1},
                                 {20110, 3}, {20009, 4}}) {
            localserver::changeItem(pack, ignored, item, num);
        }
        roads.storeReply(account, RequestID::GetPack, pack);
        auto gems = localserver::storedReply<korvat::GetGemsResponse>(roads, account, RequestID::GetGems);
        for (int uid = 24; uid <= 28; ++uid) {
            korvat::GemstoneProto* gem = gems.add_gemstone();
            gem->set_id(uid);
            gem->set_gemstoneid(80001);
            gem->set_hero_id(0);
        }
        roads.storeReply(account, RequestID::GetGems, gems);
    }
    template <typename T>
    T* openItem(td::UIModule id, int itemId) {
        engine::Value data = engine::Value::table();
        data.set("itemId", itemId);
        data.set("showType", 1);
        g_MC().OpenModule(id, data);
        run(0.2f);
        for (T* dialog : childrenOf<T>()) {
            if (!dialog->IsClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
    void tap(engine::Node& root, const std::string& name, float seconds = 0.2f) {
        engine::Node* node = td::FindNode(&root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(seconds);
    }
    /// Holds + of a quantity dialog until it stops counting.
    void holdAdd(ItemQuantityDlg& dialog) {
        const engine::Vec2 at = centreOf(*dialog.GetButton("Button_add"));
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, at);
        run(1.5f);
        input->dispatchTouchEnded(1, at);
        run(0.1f);
    }
    /// Runs one item action of the detail dialog and waits for its result to arrive.
    void act(int itemId, td::ItemUseType type, const std::function<bool()>& done) {
        ItemDetailDlg* detail = openItem<ItemDetailDlg>(td::UIModule::ItemDetail, itemId);
        ASSERT_NE(detail, nullptr) << itemId;
        tap(*detail->GetUIRoot(), "Button_do_" + std::to_string(td::toInt(type)));
        ASSERT_TRUE(waitFor(done)) << itemId;
        ASSERT_TRUE(waitFor([&] { return layer->GetQueueSize() == 0; }));
        run(0.5f);
    }
    /// Confirms a quantity dialog and waits for the result and for the dialog to go.
    template <typename T>
    void confirm(T* dialog, const std::function<bool()>& done) {
        ASSERT_NE(dialog, nullptr);
        tap(*dialog->GetUIRoot(), "Button_confirm");
        ASSERT_TRUE(waitFor(done));
        ASSERT_TRUE(waitFor([&] { return childrenOf<T>().empty() && layer->GetQueueSize() == 0; }));
    }
    void clearPopups() {
        for (auto* reveal : childrenOf<OpenBoxDlg>()) {
            reveal->removeFromParent();
        }
        InformationManager::GetInstance()->Reset();
    }
};

TEST_F(ItemServerTest, EveryItemChangeReachesTheServerAndTheNextLogin) {
    logIn([this](long long account) { richerStarter(account); });
    const int gold = model->GetGold();
    const int stamina = model->GetItemNum(td::ItemID_Stamina);
    ASSERT_EQ(model->GetGemNum(80001), 7);

    act(20123, td::ItemUseType::Use, [&] { return model->GetItemNum(20123) == 1; });
    EXPECT_EQ(model->GetItemNum(td::ItemID_Stamina), stamina + 50);
    act(20004, td::ItemUseType::Open, [&] { return model->GetItemNum(20004) == 0; });
    EXPECT_TRUE(waitFor([&] { return model->GetItemNum(20009) == 5; }));
    clearPopups();
    act(30000, td::ItemUseType::Open, [&] { return model->GetItemNum(30000) == 0; });
    EXPECT_TRUE(waitFor([&] { return model->GetItemNum(20110) == 4; }));
    EXPECT_FALSE(childrenOf<OpenBoxDlg>().empty());
    clearPopups();
    act(22002, td::ItemUseType::Learn, [&] { return model->GetItemNum(22002) == 0; });
    EXPECT_FALSE(ItemDetailDlg::IsCanLearn(22002));
    clearPopups();

    // Two topazes from six of the seven rubies.
    auto* compose = openItem<ItemComposeDlg>(td::UIModule::Compose, 80001);
    ASSERT_NE(compose, nullptr);
    holdAdd(*compose);
    ASSERT_EQ(compose->GetQuantity(), 2);
    confirm(compose, [&] { return model->GetGemNum(80001) == 1 && model->GetGemNum(80002) == 2; });
    clearPopups();

    // All four flawless gems into stones, then the last ruby.
    const int stones = model->GetItemNum(20107);
    auto* breakDown = openItem<ItemDecomposeDlg>(td::UIModule::Decompose, 20110);
    ASSERT_NE(breakDown, nullptr);
    holdAdd(*breakDown);
    ASSERT_EQ(breakDown->GetQuantity(), 4);
    const int perGem = breakDown->GetGainNum();
    confirm(breakDown, [&] { return model->GetItemNum(20110) == 0; });
    EXPECT_EQ(model->GetItemNum(20107), stones + 4 * perGem);
    clearPopups();
    breakDown = openItem<ItemDecomposeDlg>(td::UIModule::Decompose, 80001);
    const int perRuby = breakDown->GetGainNum();
    confirm(breakDown, [&] { return model->GetGemNum(80001) == 0; });
    EXPECT_TRUE(waitFor([&] { return model->GetItemNum(20107) == stones + 4 * perGem + perRuby; }));
    clearPopups();

    // Every flask sold.
    auto* sell = openItem<ItemSellDlg>(td::UIModule::ItemSell, 20009);
    ASSERT_NE(sell, nullptr);
    holdAdd(*sell);
    ASSERT_EQ(sell->GetQuantity(), 7);
    const int sale = sell->GetSale();
    confirm(sell, [&] { return model->GetItemNum(20009) == 0; });
    const int expectedGold = gold + 500 + 2000 + 7 * sale;
    EXPECT_TRUE(waitFor([&] { return model->GetGold() == expectedGold; }));

    // A new login finds all of it.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetItemNum(20123), 1);
    EXPECT_EQ(model->GetItemNum(td::ItemID_Stamina), stamina + 50);
    EXPECT_EQ(model->GetItemNum(20004), 0);
    EXPECT_EQ(model->GetItemNum(30000), 0);
    EXPECT_EQ(model->GetItemNum(22002), 0);
    EXPECT_FALSE(ItemDetailDlg::IsCanLearn(22002));
    EXPECT_EQ(model->GetGemNum(80001), 0);
    EXPECT_EQ(model->GetGemNum(80002), 2);
    EXPECT_EQ(model->GetItemNum(20110), 0);
    EXPECT_EQ(model->GetItemNum(20107), stones + 4 * perGem + perRuby);
    EXPECT_EQ(model->GetItemNum(20009), 0);
    EXPECT_EQ(model->GetGold(), expectedGold);
}

TEST_F(ItemServerTest, TheServerRefusesWhatItsRulesRefuse) {
    logIn();
    const int fail = td::toInt(td::ResponseState::Fail);
    auto sell = std::make_shared<korvat::SellItemRequest>();
    sell->set_item_id(20007);
    sell->set_item_num(model->GetItemNum(20007) + 1);
    EXPECT_EQ(stateOf(RequestID::SellItem, sell), fail);
    auto compose = std::make_shared<korvat::ComposeGemRequest>();
    compose->set_gemstoneid(80001);
    for (std::int64_t uid : {21, 22, 23}) {  // 23 is worn
        compose->add_id(uid);
    }
    EXPECT_EQ(stateOf(RequestID::ComposeGem, compose), fail);
    auto learn = std::make_shared<korvat::LearnSkillRequest>();
    learn->set_item_id(22001);  // skill 2050 is in the starter's library
    EXPECT_EQ(stateOf(RequestID::LearnSkill, learn), fail);
    auto use = std::make_shared<korvat::UseItemRequest>();
    use->set_itemid(20123);
    EXPECT_EQ(stateOf(RequestID::UseItem_req, use), fail);
    auto breakDown = std::make_shared<korvat::DecomposeRequest>();
    breakDown->set_id(21001);  // no yield
    breakDown->set_num(1);
    breakDown->set_type(3);
    EXPECT_EQ(stateOf(RequestID::Decompose, breakDown), fail);
    auto open = std::make_shared<korvat::OpenBoxRequest>();
    open->set_itemid(21001);
    EXPECT_EQ(stateOf(RequestID::OpenBox_req, open), fail);
    EXPECT_TRUE(waitFor([&] { return layer->GetQueueSize() == 0; }));
    EXPECT_EQ(errorToasts.size(), 6u);

    // Nothing changed.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetItemNum(21001), 5);
    EXPECT_EQ(model->GetGemNum(80001), 2);
}

}  // namespace
}  // namespace itemtest
