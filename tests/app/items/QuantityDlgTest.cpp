// What is tested: the compose, break-down and sell dialogs' bounds (a hold past the bound stops
// there, a release after sliding off the button stops the counting, - stops at 1 or, selling,
// at 0), their previews, the requests they send (the unique ids of idle gems compose spends,
// the break-down type of a gem and of an item), one request at a time, the got-item popups on
// success and a refusal keeping the dialog open.
#include "app/layers/InformationDlg.h"
#include "app/layers/MainMenuUI/ItemComposeDlg.h"
#include "app/layers/MainMenuUI/ItemDecomposeDlg.h"
#include "app/layers/MainMenuUI/ItemSellDlg.h"

#include "ItemFixture.h"

#include <set>

namespace itemtest {
namespace {

// Each test opens one quantity dialog with openQuantity, works its buttons by simulated touches,
// then reads the requests it posted and feeds replies back with answerState. The helpers hold,
// confirm and previewOf use `dialog` without a null check, so openQuantity has to run before them.
class QuantityDlgTest : public ItemTest {
protected:
    template <typename T>
    T* openQuantity(td::UIModule id, int itemId) {
        // The pointer is kept twice: typed for the caller, who needs getters such as GetSale, and
        // as the shared base for the helpers, which work the same on all three dialogs.
        T* opened = openModule<T>(id, itemData(itemId));
        dialog = opened;
        return opened;
    }
    /// Holds + (1) or - (-1) for `seconds`, then lifts the finger at `liftAt` (its centre).
    void hold(int direction, float seconds, std::optional<engine::Vec2> liftAt = {}) {
        // Only the sign of `direction` counts; zero would press minus.
        engine::ui::Button* button = dialog->GetButton(direction > 0 ? "Button_add" : "Button_minus");
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = centreOf(*button);
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, at);
        run(seconds);
        if (liftAt) {
            // The move is sent before the lift, so the dialog sees the finger leave the button
            // while it is still down.
            input->dispatchTouchMoved(1, *liftAt);
        }
        input->dispatchTouchEnded(1, liftAt.value_or(at));
        // Time runs on after the lift, so a count that failed to stop would show in the quantity
        // read next.
        run(0.3f);
    }
    void confirm() { tapNode(dialog->GetUIRoot(), "Button_confirm", 0.1f); }
    /// The got-item popups queued or shown, each as its items.
    std::vector<std::map<int, int>> popups() const {
        std::vector<std::map<int, int>> shown;
        for (InformationDlg* popup : childrenOf<InformationDlg>()) {
            // Keyed by item id: two entries of the same id in one popup would leave only the last.
            // An entry without a number reads as 0, and a popup without items still adds an empty
            // map, so the number of popups stays right.
            std::map<int, int> items;
            for (const InfoDlgData::Entry& entry : popup->GetData().items.value_or(
                     std::vector<InfoDlgData::Entry>{})) {
                items[entry.id] = entry.num.value_or(0);
            }
            shown.push_back(items);
        }
        return shown;
    }
    /// The texts of a preview line (its pictures left out).
    std::string previewOf(const std::string& name) const {
        engine::Node* line = dialog->GetPanel()->getChildByName(name);
        auto* rich = dynamic_cast<engine::ui::RichText*>(line);
        if (!rich) {
            return weapontest::ShownText(line);
        }
        std::string shown;
        // The pieces are joined in order with nothing between them, so an expected string has to
        // match the whole line, including its spaces and colon.
        for (const auto& element : rich->getElements()) {
            if (element.kind != engine::ui::RichElement::Kind::Image) {
                shown += element.text;
            }
        }
        return shown;
    }

    // The last dialog opened. It does not keep the dialog alive, so after a close the tests ask
    // top() instead of using it.
    ItemQuantityDlg* dialog = nullptr;
};

// Seven idle gems at 3 each give 7 / 3 = 2 whole recipes, with one gem left over. The worn eighth
// must count neither as owned nor as material: a third recipe would need nine.
TEST_F(QuantityDlgTest, ComposeCountsWholeRecipesAndSendsTheIdleGemsSpent) {
    // Seven idle rubies (cost 3 each) and one worn.
    setGems({{1, 80001, 0}, {2, 80001, 0}, {3, 80001, 0}, {4, 80001, 0}, {5, 80001, 0},
             {6, 80001, 0}, {7, 80001, 0}, {8, 80001, 99}});
    auto* compose = openQuantity<ItemComposeDlg>(td::UIModule::Compose, 80001);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->GetCostNum(), 3);
    EXPECT_EQ(compose->GetOwned(), 7);
    EXPECT_EQ(compose->GetQuantity(), 1);
    EXPECT_EQ(previewOf("Text_cost"), "7/3");
    hold(1, 1.f);  // about ten ticks, stopped at two
    EXPECT_EQ(compose->GetQuantity(), 2);
    EXPECT_EQ(previewOf("Text_cost"), "7/6");
    EXPECT_EQ(previewOf("Text_gain"), "2");
    EXPECT_NE(dialog->GetPanel()->getChildByName("Text_prop_2"), nullptr) << "attack line";

    // The second confirm comes before any reply to the first, and exactly one request may go out.
    confirm();
    confirm();
    ASSERT_EQ(posted(RequestID::ComposeGem).size(), 1u);
    const auto request = posted(RequestID::ComposeGem)[0].as<korvat::ComposeGemRequest>();
    EXPECT_EQ(request.gemstoneid(), 80001);
    // A set drops repeated ids, so a size of 6 proves that two recipes name 2 * 3 different gems.
    const std::set<std::int64_t> ids(request.id().begin(), request.id().end());
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_FALSE(ids.count(8)) << "the worn gem is not spent";
    answerState(RequestID::ComposeGem, td::ResponseState::Success);
    run(2.5f);  // the break-apart effect, then the popup
    EXPECT_EQ(popups(), (std::vector<std::map<int, int>>{{{80002, 2}}}));
    EXPECT_EQ(top<ItemComposeDlg>(), nullptr);
}

// With two gems and a cost of 3 not even one recipe is covered, yet the quantity stays at 1 rather
// than 0. The refusal therefore has to come from confirm, which shows the toast and posts nothing.
TEST_F(QuantityDlgTest, ComposeWithTooFewGemsRefusesUnsentAndARefusalKeepsTheDialog) {
    setGems({{1, 80001, 0}, {2, 80001, 0}});
    auto* compose = openQuantity<ItemComposeDlg>(td::UIModule::Compose, 80001);
    ASSERT_NE(compose, nullptr);
    hold(1, 0.5f);
    EXPECT_EQ(compose->GetQuantity(), 1);
    auto* cost = dynamic_cast<engine::Label*>(dialog->GetPanel()->getChildByName("Text_cost"));
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->getTextColor(), (engine::Color4B{td::RED.r, td::RED.g, td::RED.b, 255}));
    confirm();
    EXPECT_TRUE(posted(RequestID::ComposeGem).empty());
    EXPECT_EQ(lastToast(), errorText(td::ErrorCode::MATERIAL_NOT_ENOUGH));

    setGems({{1, 80001, 0}, {2, 80001, 0}, {3, 80001, 0}});
    // Opening a module that is already open returns the same dialog. The old one has to close, and
    // get time to go, before a new one can be opened with three gems.
    auto* again = openQuantity<ItemComposeDlg>(td::UIModule::Compose, 80001);
    EXPECT_EQ(again, compose) << "the module is open already";
    compose->close();
    run(0.5f);
    compose = openQuantity<ItemComposeDlg>(td::UIModule::Compose, 80001);
    confirm();
    ASSERT_EQ(posted(RequestID::ComposeGem).size(), 1u);
    answerState(RequestID::ComposeGem, td::ResponseState::Fail);
    run(0.3f);
    EXPECT_EQ(lastToast(), g_LM().getBy("a00323"));
    // After a refusal the dialog is open and no longer sending, so the player can confirm again.
    EXPECT_FALSE(compose->IsClosing());
    EXPECT_FALSE(compose->IsSending());
}

TEST_F(QuantityDlgTest, BreakDownRunsFromOneToTheOwnedCountAndSendsItsType) {
    setItems({{20110, 5}});
    auto* breakDown = openQuantity<ItemDecomposeDlg>(td::UIModule::Decompose, 20110);
    ASSERT_NE(breakDown, nullptr);
    ASSERT_EQ(breakDown->GetGainId(), 20107);
    const int gain = breakDown->GetGainNum();
    EXPECT_EQ(previewOf("Text_gain"), g_LM().getBy("a00234") + " : " + std::to_string(gain));
    hold(-1, 0.5f);
    EXPECT_EQ(breakDown->GetQuantity(), 1);
    // Held, slid off the button and lifted elsewhere: the counting stops where it was.
    hold(1, 0.25f, engine::Vec2{30, 30});
    const int reached = breakDown->GetQuantity();
    EXPECT_GE(reached, 2);
    run(0.5f);
    EXPECT_EQ(breakDown->GetQuantity(), reached);
    hold(1, 1.f);
    EXPECT_EQ(breakDown->GetQuantity(), 5);
    EXPECT_EQ(previewOf("Text_gain"), g_LM().getBy("a00234") + " : " + std::to_string(5 * gain));
    confirm();
    ASSERT_EQ(posted(RequestID::Decompose).size(), 1u);
    auto request = posted(RequestID::Decompose)[0].as<korvat::DecomposeRequest>();
    EXPECT_EQ(request.id(), 20110);
    EXPECT_EQ(request.num(), 5);
    EXPECT_EQ(request.type(), ItemDecomposeDlg::kItemType);
    answerState(RequestID::Decompose, td::ResponseState::Success);
    run(2.5f);
    EXPECT_EQ(popups(), (std::vector<std::map<int, int>>{{{20107, 5 * gain}}}));
    // Breaking down a plain item does not ask for the gems again; only the gem case in the next
    // test does.
    EXPECT_TRUE(posted(RequestID::GetGems).empty());
}

// The quantity is left at its starting 1. What differs from an item is the type sent and the
// GetGems request that follows a successful reply.
TEST_F(QuantityDlgTest, BreakingDownAGemSendsTypeTwoAndAsksForTheGemsAgain) {
    setGems({{1, 80001, 0}, {2, 80001, 0}});
    auto* breakDown = openQuantity<ItemDecomposeDlg>(td::UIModule::Decompose, 80001);
    ASSERT_NE(breakDown, nullptr);
    confirm();
    ASSERT_EQ(posted(RequestID::Decompose).size(), 1u);
    EXPECT_EQ(posted(RequestID::Decompose)[0].as<korvat::DecomposeRequest>().type(),
              ItemDecomposeDlg::kGemType);
    answerState(RequestID::Decompose, td::ResponseState::Success);
    run(0.1f);
    EXPECT_EQ(posted(RequestID::GetGems).size(), 1u);
}

// Selling is the one dialog here whose lower bound is 0, where the gold reads "x0" and confirm
// posts nothing. From there + counts up again, so an empty sale is not a dead end.
TEST_F(QuantityDlgTest, SellGoesDownToNothingAndSendsOnceAboveIt) {
    setItems({{20009, 3}});
    auto* sell = openQuantity<ItemSellDlg>(td::UIModule::ItemSell, 20009);
    ASSERT_NE(sell, nullptr);
    const int sale = sell->GetSale();
    ASSERT_GT(sale, 0);
    EXPECT_EQ(sell->GetGoldText(), "x" + std::to_string(sale));
    hold(1, 1.f);
    EXPECT_EQ(sell->GetQuantity(), 3);
    EXPECT_EQ(sell->GetGoldText(), "x" + std::to_string(3 * sale));
    hold(-1, 1.f);
    EXPECT_EQ(sell->GetQuantity(), 0);
    EXPECT_EQ(sell->GetGoldText(), "x0");
    confirm();
    EXPECT_TRUE(posted(RequestID::SellItem).empty());
    run(1.5f);  // the confirm's press effect

    hold(1, 0.25f);
    // The exact number of ticks in a short hold is not fixed, so the quantity is read back and the
    // request and gold are checked against it. With 2 reached, the popup must show 2 * sale gold.
    const int quantity = sell->GetQuantity();
    ASSERT_GT(quantity, 0);
    confirm();
    confirm();  // while the first awaits its reply
    ASSERT_EQ(posted(RequestID::SellItem).size(), 1u);
    auto request = posted(RequestID::SellItem)[0].as<korvat::SellItemRequest>();
    EXPECT_EQ(request.item_id(), 20009);
    EXPECT_EQ(request.item_num(), quantity);
    answerState(RequestID::SellItem, td::ResponseState::Success);
    run(0.3f);
    EXPECT_EQ(popups(), (std::vector<std::map<int, int>>{{{td::ItemID_Gold, quantity * sale}}}));
    EXPECT_EQ(top<ItemSellDlg>(), nullptr);
}

// The quantity moves on the ticks of a hold, not on the press itself, so a quick tap on + leaves
// it at 1 although 3 are owned.
TEST_F(QuantityDlgTest, ATapShorterThanATickChangesNothingAndAnOutsideTapCloses) {
    setItems({{20009, 3}});
    auto* sell = openQuantity<ItemSellDlg>(td::UIModule::ItemSell, 20009);
    ASSERT_NE(sell, nullptr);
    touchNode(*dialog->GetButton("Button_add"));
    run(0.3f);
    EXPECT_EQ(sell->GetQuantity(), 1);
    touch({10, 10});
    run(0.5f);
    EXPECT_EQ(top<ItemSellDlg>(), nullptr);
}

}  // namespace
}  // namespace itemtest
