// What is tested: the gold and stamina exchange's cost shown against the cost checked, its
// exchanges line, the refusals, one request at a time and only its own reply taken, a stamina
// gain shown at once; the soldier gift pack's countdown from the first tick, its closing at zero
// and on the event, and an offer without an end time.
#include "app/ActivityDataManager.h"
#include "app/layers/MainMenuUI/GoldBuyDlg.h"
#include "app/layers/MainMenuUI/SoldierRewardBagDlg.h"
#include "app/utils/EventUtils.h"
#include "engine/ui/RichText.h"

#include "ShopFixture.h"
#include "pb/ToolProto.pb.h"

namespace shoptest {
namespace {

class ExchangeTest : public ShopTest {
protected:
    GoldBuyDlg* openExchange(td::UIModule kind) {
        auto* dialog = open<GoldBuyDlg>(kind);
        run(0.1f);
        return dialog;
    }
    /// The exchanges line's spans: (text, colour) in order.
    static std::vector<std::pair<std::string, engine::Color3B>> timesLine(GoldBuyDlg& dialog) {
        std::vector<std::pair<std::string, engine::Color3B>> spans;
        auto* line =
            dynamic_cast<engine::ui::RichText*>(dialog.GetUIRoot()->findChildRecursive("Text_times"));
        if (line) {
            for (const auto& element : line->getElements()) {
                spans.emplace_back(element.text, element.color);
            }
        }
        return spans;
    }
    static engine::ui::Button* buyButton(GoldBuyDlg& dialog) {
        return nodeOf<engine::ui::Button>(dialog, "Button_buy_6");
    }
    engine::Value ownData(int id) {
        engine::Value data = engine::Value::table();
        data.set("id", id);
        return data;
    }
};

TEST_F(ExchangeTest, CostShownAndCostChecked) {
    // Entry 8999: base 20 diamonds; VIP 0 gives 2 exchanges a day.
    struct Case {
        td::UIModule kind;
        int left;
        int diamonds;
        const char* shown;
        bool sends;
    };
    const Case cases[] = {
        {td::UIModule::BuyGold, 2, 10, "20", true},   // checks 10 x 1, shows 20
        {td::UIModule::BuyGold, 1, 25, "30", true},   // checks 10 x 2, shows 20 + 10
        {td::UIModule::BuyGold, 1, 19, "30", false},  // the top-up offer
        {td::UIModule::BuyStamina, 2, 60, "50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        joinAs({.diamond = c.diamonds, .goldExchanges = c.left, .staminaExchanges = c.left});
        GoldBuyDlg* dialog = openExchange(c.kind);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(textOf(*dialog, "Text_cost"), c.shown);
        EXPECT_EQ(dialog->GetEntryId(), c.kind == td::UIModule::BuyGold ? 8999 : 9000);
        tap(*dialog, "Button_buy_6", 1.5f);
        EXPECT_EQ(posted(RequestID::MallBuy).size(), c.sends ? 1u : 0u);
        if (!c.sends) {
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(messageBox()->GetData().content, "Dimond is not enough, go to recharge?");
            messageBox()->PressButton(1);
        }
        http->pending.clear();
        dialog->close();
        run(0.2f);
    }
}

TEST_F(ExchangeTest, NoExchangeLeftShowsRedZeroAndRefuses) {
    joinAs({.diamond = 500, .goldExchanges = 0});
    GoldBuyDlg* dialog = openExchange(td::UIModule::BuyGold);
    const auto spans = timesLine(*dialog);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].first, "Exchanges left today: ");
    EXPECT_EQ(spans[1].first, "0");
    EXPECT_EQ(spans[1].second, td::RED);
    EXPECT_EQ(spans[2].first, "/2");
    EXPECT_EQ(buyButton(*dialog)->getNormalFile(), "UI/button/huise_chang_button.png");
    tap(*dialog, "Button_buy_6", 1.5f);
    EXPECT_TRUE(posted(RequestID::MallBuy).empty());
    EXPECT_EQ(lastToast(), errorText(td::ErrorCode::TIME_NOT_ENOUGH));
}

TEST_F(ExchangeTest, OneRequestAtATimeAndOnlyItsOwnReply) {
    joinAs({.diamond = 500, .staminaExchanges = 2});
    GoldBuyDlg* dialog = openExchange(td::UIModule::BuyStamina);
    const int stamina = model->GetStamina();
    // A reply to someone else's purchase changes nothing.
    layer->Send(MsgRecord{RequestID::MallBuy, nullptr, ownData(td::BuyEndlessId)});
    answerState(RequestID::MallBuy, td::ResponseState::Success);
    EXPECT_EQ(model->GetBuyStamTimes(), 2);

    tap(*dialog, "Button_buy_6", 1.5f);
    tap(*dialog, "Button_buy_6", 1.5f);
    const auto sent = posted(RequestID::MallBuy);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].as<korvat::MallBuyRequest>().id(), td::BuyStaminaId);
    EXPECT_EQ(sent[0].as<korvat::MallBuyRequest>().num(), 1);
    answerState(RequestID::MallBuy, td::ResponseState::Success);
    run(0.1f);
    EXPECT_FALSE(dialog->IsRequesting());
    EXPECT_EQ(model->GetBuyStamTimes(), 1);
    EXPECT_EQ(model->GetStamina(), stamina + 120);  // at once, before any server update
    EXPECT_EQ(textOf(*dialog, "Text_cost"), "60");
    EXPECT_EQ(timesLine(*dialog)[1].first, "1");

    // A failed exchange leaves the dialog unable to exchange until it is opened again.
    tap(*dialog, "Button_buy_6", 1.5f);
    answerState(RequestID::MallBuy, td::ResponseState::Fail);
    EXPECT_TRUE(dialog->IsRequesting());
    tap(*dialog, "Button_buy_6", 1.5f);
    EXPECT_TRUE(posted(RequestID::MallBuy).empty());
    EXPECT_EQ(model->GetBuyStamTimes(), 1);
}

class GiftPackTest : public ShopTest {
protected:
    long long now() const { return static_cast<long long>(clock.now()); }
    /// The server's activity list with one soldier pack (pack 1: soldier 102), ending `to`.
    void offerPack(std::optional<long long> to) {
        ActivityDataManager::GetInstance();
        korvat::GetActivityListResponse list;
        korvat::ActivityProto* offer = list.add_activityproto();
        offer->set_type(10001);
        offer->set_name("pack");
        if (to) {
            offer->set_start_time(now() - 60);
            offer->set_end_time(*to);
        }
        korvat::ActivityItemProto* row = offer->add_activityproto();
        row->set_id(1);
        row->add_award("1#1");
        deliver(RequestID::GetActivityList, list);
        frame();
        http->pending.clear();  // the logs and the completed list the store asks for next
    }
    SoldierRewardBagDlg* openPack() {
        auto* pack = open<SoldierRewardBagDlg>(td::UIModule::SoldierGift);
        run(1.f / 60);
        return pack;
    }
};

TEST_F(GiftPackTest, CountsDownFromTheFirstTickAndClosesAtZero) {
    joinAs({});
    offerPack(now() + 86400 + 2 * 3600 + 3 * 60 + 4);
    SoldierRewardBagDlg* pack = openPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetPackId(), 1);
    EXPECT_EQ(textOf(*pack, "Text_price"), "2.99");
    EXPECT_EQ(pack->GetCountDownText(), "");  // empty until the first tick
    EXPECT_NE(pack->GetUIRoot()->findChildRecursive("Label_soldier"), nullptr);
    EXPECT_EQ(nodeOf(*pack, "Node_1")->getChildrenCount(), 1u);  // the rewards' icons
    EXPECT_EQ(nodeOf(*pack, "Node_3")->getChildrenCount(), 0u);  // two rewards only
    run(1.f);
    EXPECT_EQ(pack->GetCountDownText(), "1d 02:03:03");

    // Less than a day: the day count shows 0; at zero the dialog closes itself.
    pack->close();
    run(0.1f);
    offerPack(now() + 3);
    pack = openPack();
    run(1.f);
    EXPECT_EQ(pack->GetCountDownText(), "0d 00:00:02");
    std::size_t closed = 0;
    auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::CLOSE_GIFT_PACK), [&](engine::EventCustom&) { ++closed; });
    run(2.f);
    EXPECT_EQ(closed, 1u);
    EXPECT_TRUE(childrenOf<SoldierRewardBagDlg>().empty());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(GiftPackTest, OfferWithoutEndShowsNoCountdownAndStays) {
    joinAs({});
    offerPack(std::nullopt);
    SoldierRewardBagDlg* pack = openPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetPackId(), 1);
    EXPECT_FALSE(pack->GetSecondsLeft());
    run(3.f);
    EXPECT_EQ(pack->GetCountDownText(), "");
    EXPECT_FALSE(pack->IsClosing());
    // Any CLOSE_GIFT_PACK (a confirmed purchase, a watched advert) closes it.
    td::dispatchEvent(td::CLOSE_GIFT_PACK);
    EXPECT_TRUE(childrenOf<SoldierRewardBagDlg>().empty());
}

TEST_F(GiftPackTest, BuyButtonStartsThePurchaseOfThePack) {
    joinAs({});
    offerPack(now() + 600);
    SoldierRewardBagDlg* pack = openPack();
    tap(*pack, "Button_go", 1.5f);
    frame();
    ASSERT_FALSE(http->pending.empty());
    EXPECT_TRUE(http->pending.back().url.ends_with("GetPayId"));
    EXPECT_NE(http->pending.back().body.find("itemId=1"), std::string::npos);
    EXPECT_NE(http->pending.back().body.find("type=3"), std::string::npos);
}

}  // namespace
}  // namespace shoptest
