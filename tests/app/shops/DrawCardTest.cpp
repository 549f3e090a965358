// What is tested: the card draw's free and paid draws, the free flag sent with no diamonds,
// the top-up offer sending nothing, the countdown that stops at zero and turns into the free
// text when the draw is due, the buttons and the back button held through the animation, a
// refused draw that neither plays nor uses up the free draw, and the cards revealed after it.
#include "app/layers/MainMenuUI/DrawCardDlg.h"
#include "app/layers/OpenBoxDlg.h"
#include "engine/ui/Button.h"

#include "ShopFixture.h"

namespace shoptest {
namespace {

class DrawCardTest : public ShopTest {
protected:
    long long now() const { return static_cast<long long>(clock.now()); }
    DrawCardDlg* openDraw() {
        auto* draw = open<DrawCardDlg>(td::UIModule::DrawCard);
        run(1.1f);  // the entry and the countdown's first tick
        return draw;
    }
    std::string priceOf(DrawCardDlg& draw, int index) {
        auto* text = nodeOf<engine::ui::Text>(*draw.GetDrawButton(index), "Text_price");
        return text ? text->getString() : "<none>";
    }
    std::string noticeOf(DrawCardDlg& draw, int index) {
        auto* text = nodeOf<engine::ui::Text>(*draw.GetDrawButton(index), "Text_freeNotice");
        return text ? text->getString() : "<none>";
    }
    engine::ui::Button* backButton(DrawCardDlg& draw) {
        return dynamic_cast<engine::ui::Button*>(draw.findChildRecursive("Button_back"));
    }
    static korvat::DrawCardResponse cards(std::optional<td::ResponseState> state) {
        korvat::DrawCardResponse reply;
        korvat::ItemNumProto* card = reply.add_items();
        card->set_item_id(20129);
        card->set_item_num(2);
        if (state) {
            reply.set_state(td::toInt(*state));
        }
        return reply;
    }
};

TEST_F(DrawCardTest, FreeDrawGoesWithoutDiamondsThenCountsDownFromTheFullGap) {
    joinAs({.diamond = 0, .goldTime = now() - 5000, .diamondTime = now() - 100});
    DrawCardDlg* draw = openDraw();
    ASSERT_NE(draw, nullptr);
    ASSERT_TRUE(draw->IsReady());
    EXPECT_EQ(priceOf(*draw, 1), g_LM().getBy("a00254"));
    EXPECT_EQ(noticeOf(*draw, 1), " ");
    EXPECT_EQ(priceOf(*draw, 2), std::to_string(td::LotteryPrice.Super));
    EXPECT_EQ(noticeOf(*draw, 2), "Free 23:58:19");  // 86400 - 100, less the first tick

    touchNode(*draw->GetDrawButton(1));
    const auto sent = posted(RequestID::DrawCard);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].as<korvat::DrawCardRequest>().type(), 1);
    EXPECT_EQ(sent[0].as<korvat::DrawCardRequest>().num(), 1);
    auto reply = cards(td::ResponseState::Success);
    answer({{RequestID::DrawCard, &reply}});
    EXPECT_TRUE(draw->IsDrawing());
    EXPECT_EQ(model->GetUserDetailRecord().gold_time(), now());
    // Held through the animation: both draw buttons and the back button.
    run(1.f);
    EXPECT_FALSE(draw->GetDrawButton(1)->isEnabled());
    EXPECT_FALSE(draw->GetDrawButton(2)->isEnabled());
    EXPECT_FALSE(backButton(*draw)->isEnabled());
    EXPECT_EQ(priceOf(*draw, 1), std::to_string(td::LotteryPrice.Normal));
    EXPECT_EQ(noticeOf(*draw, 1), "Free 00:09:59");
    run(3.f);  // past 105/30 s: the flash is up
    EXPECT_GT(draw->GetWhiteScreen()->getOpacity(), 200);
    EXPECT_TRUE(childrenOf<OpenBoxDlg>().empty());
    run(1.f);  // past 140/30 s
    EXPECT_FALSE(draw->IsDrawing());
    EXPECT_TRUE(draw->GetDrawButton(1)->isEnabled());
    EXPECT_TRUE(backButton(*draw)->isEnabled());
    EXPECT_EQ(draw->GetWhiteScreen()->getOpacity(), 0);
    EXPECT_EQ(childrenOf<OpenBoxDlg>().size(), 1u);
}

TEST_F(DrawCardTest, WithoutFundsOrFreeDrawTheTopUpOfferSendsNothing) {
    joinAs({.diamond = td::LotteryPrice.Normal - 1, .goldTime = now() - 10,
            .diamondTime = now() - 10});
    registerModule(td::UIModule::Topup);
    DrawCardDlg* draw = openDraw();
    touchNode(*draw->GetDrawButton(1));
    EXPECT_TRUE(posted(RequestID::DrawCard).empty());
    MessageBoxDlg* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetData().content, "Dimond is not enough, go to recharge?");
    box->PressButton(0);
    EXPECT_EQ(built[td::UIModule::Topup], 1);
}

TEST_F(DrawCardTest, CountdownStopsAtZeroAndTurnsFreeWhenDue) {
    // Two seconds to the next free gold draw.
    joinAs({.diamond = 0, .goldTime = now() - (td::GoldLotteryTimeGap - 2),
            .diamondTime = now()});
    DrawCardDlg* draw = openDraw();
    EXPECT_EQ(noticeOf(*draw, 1), "Free 00:00:01");
    run(1.f);
    EXPECT_EQ(noticeOf(*draw, 1), "Free 00:00:00");
    run(1.f);  // the server clock has not moved: still not due, and never below zero
    EXPECT_EQ(noticeOf(*draw, 1), "Free 00:00:00");
    EXPECT_EQ(draw->GetSecondsLeft(1), 0);
    clock.advance(2);
    run(1.f);
    EXPECT_EQ(priceOf(*draw, 1), g_LM().getBy("a00254"));
    EXPECT_EQ(noticeOf(*draw, 1), " ");
}

TEST_F(DrawCardTest, WithoutAKnownLastFreeDrawNoCountdownShows) {
    joinAs({.diamond = 500});  // the record names no last free draw of either kind
    DrawCardDlg* draw = openDraw();
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(noticeOf(*draw, index), " ");
        EXPECT_NE(priceOf(*draw, index), g_LM().getBy("a00254"));
    }
}

TEST_F(DrawCardTest, RefusedDrawNeitherPlaysNorUsesTheFreeDraw) {
    joinAs({.diamond = 500, .goldTime = now() - 5000, .diamondTime = now()});
    DrawCardDlg* draw = openDraw();
    touchNode(*draw->GetDrawButton(1));
    ASSERT_EQ(posted(RequestID::DrawCard).size(), 1u);
    auto refused = cards(td::ResponseState::Fail);
    answer({{RequestID::DrawCard, &refused}});
    EXPECT_FALSE(draw->IsDrawing());
    EXPECT_EQ(model->GetUserDetailRecord().gold_time(), now() - 5000);
    run(5.f);
    EXPECT_TRUE(childrenOf<OpenBoxDlg>().empty());
    EXPECT_EQ(priceOf(*draw, 1), g_LM().getBy("a00254"));
    // A paid draw of the second button, answered without a state: taken as a draw.
    run(0.5f);
    touchNode(*draw->GetDrawButton(2));
    ASSERT_EQ(posted(RequestID::DrawCard).size(), 1u);
    EXPECT_EQ(posted(RequestID::DrawCard)[0].as<korvat::DrawCardRequest>().type(), 2);
    auto plain = cards(std::nullopt);
    answer({{RequestID::DrawCard, &plain}});
    EXPECT_TRUE(draw->IsDrawing());
    EXPECT_EQ(model->GetUserDetailRecord().diamond_time(), now());  // not free: untouched
}

}  // namespace
}  // namespace shoptest
