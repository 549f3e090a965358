// What is tested: the shared pieces of the growth dialogs. The cost check (covered, first and
// last short entry with their codes, the last short material) and the cost row's labels and
// colours as holdings change; the request guard (one request at a time, only Success taken, a
// reply without a state, a refused one or none at all as a refusal, no handler after the
// dialog has gone); the highlight text's placeholder filling and colours.
#include "app/widgets/CostRow.h"
#include "app/widgets/HighlightText.h"
#include "app/widgets/RequestGuard.h"
#include "app/widgets/TouchIcon.h"
#include "engine/text/Label.h"
#include "engine/ui/RichText.h"

#include "HeroFixture.h"
#include "pb/ErrorProto.pb.h"
#include "pb/MallProto.pb.h"

namespace herotest {
namespace {

using Code = td::ErrorCode;

// Two materials from the backpack. A shortage of either gives MATERIAL_NOT_ENOUGH, while gold has
// a code of its own.
constexpr int kCard = 60001;
constexpr int kOre = 20003;

td::ItemEntry cost(int item, int num) {
    return {item, num};
}

TEST_F(HeroTest, CostCheckNamesTheFirstAndTheLastShortEntry) {
    setItems({{kCard, 10}, {kOre, 3}});  // the fixture's player holds 5000 gold
    struct Case {
        const char* name;
        std::vector<td::ItemEntry> costs;
        bool covered;
        // Each holds the entry's index in the cost list with its code. They are empty when
        // everything is covered, and the same entry may be both first and last.
        std::optional<std::pair<std::size_t, Code>> first, last;
        // Index of the last short entry that is not gold. It differs from last when gold is the
        // last one short, as in the fourth case: last is 1, lastMaterial is 0.
        std::optional<std::size_t> lastMaterial;
    };
    // Holding exactly the cost counts as covered: 5000 of 5000 gold, 10 of 10 cards. One piece
    // less is short: 10 of 11 cards, 3 of 4 ore. In the last case the covered gold at index 1 is
    // passed over, so first is 0 and last is 2.
    const Case cases[] = {
        {"nothing to pay", {}, true, {}, {}, {}},
        {"all held", {cost(td::ItemID_Gold, 5000), cost(kCard, 10)}, true, {}, {}, {}},
        {"gold then a material short",
         {cost(td::ItemID_Gold, 6000), cost(kCard, 30)},
         false,
         std::pair{0u, Code::GOLD_NOT_ENOUGH},
         std::pair{1u, Code::MATERIAL_NOT_ENOUGH},
         1u},
        {"a material then gold short",
         {cost(kCard, 30), cost(td::ItemID_Gold, 6000)},
         false,
         std::pair{0u, Code::MATERIAL_NOT_ENOUGH},
         std::pair{1u, Code::GOLD_NOT_ENOUGH},
         0u},
        {"two materials short, gold held",
         {cost(kCard, 11), cost(td::ItemID_Gold, 100), cost(kOre, 4)},
         false,
         std::pair{0u, Code::MATERIAL_NOT_ENOUGH},
         std::pair{2u, Code::MATERIAL_NOT_ENOUGH},
         2u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CostCheck check = CheckCosts(c.costs);
        EXPECT_EQ(check.covered, c.covered);
        // The presence of each value is asserted before it is dereferenced below. In the table
        // first and last are either both set or both empty, so the test on first covers both.
        ASSERT_EQ(check.first.has_value(), c.first.has_value());
        ASSERT_EQ(check.last.has_value(), c.last.has_value());
        if (c.first) {
            EXPECT_EQ(check.first->index, c.first->first);
            EXPECT_EQ(check.first->code, c.first->second);
            EXPECT_EQ(check.last->index, c.last->first);
            EXPECT_EQ(check.last->code, c.last->second);
        }
        ASSERT_EQ(check.lastMaterial.has_value(), c.lastMaterial.has_value());
        if (c.lastMaterial) {
            EXPECT_EQ(check.lastMaterial->index, *c.lastMaterial);
        }
    }
}

TEST_F(HeroTest, CostRowLabelsFollowTheHoldings) {
    setItems({{kCard, 10}});
    CostRowStyle spaced;
    spaced.blankAfterX = true;
    auto row = CostRow::create({400, 100}, {cost(td::ItemID_Gold, 6000), cost(kCard, 30)}, spaced);
    ASSERT_NE(row->GetLabel(1), nullptr);
    // Gold shows just its price, after an X with the blank the style asks for; a material shows
    // held/needed. Both are red while short.
    EXPECT_EQ(row->GetLabel(0)->getString(), "X 6000");
    EXPECT_EQ(row->GetLabel(0)->getTextColor(), engine::Color4B(td::RED));
    EXPECT_EQ(row->GetLabel(1)->getString(), "10/30");
    EXPECT_EQ(row->GetLabel(1)->getTextColor(), engine::Color4B(td::RED));
    EXPECT_EQ(row->GetIcon(1)->GetItemId(), kCard);
    // Two costs give labels 0 and 1; an index past the end yields null.
    EXPECT_EQ(row->GetLabel(2), nullptr);

    // Gold rises to 7000 against 6000 and the cards to 10 + 20 = 30 of 30. Refresh() then redraws
    // the labels from the new holdings, and an exact match is already white.
    setGold(7000);
    pushItems({{kCard, 20}});
    row->Refresh();
    EXPECT_EQ(row->GetLabel(0)->getTextColor(), engine::Color4B(td::WHITE));
    EXPECT_EQ(row->GetLabel(1)->getString(), "30/30");
    EXPECT_EQ(row->GetLabel(1)->getTextColor(), engine::Color4B(td::WHITE));
    EXPECT_TRUE(row->GetCheck().covered);

    EXPECT_EQ(CostLabelText(cost(td::ItemID_Gold, 500)), "X500");
}

class GuardTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        guard.Listen(
            RequestID::MallBuy,
            [this](const google::protobuf::Message&, const engine::Value& cbData) {
                // Records the n that was sent along with the request, so a test sees which request
                // was answered. Data lost on the way would show up as 0.
                successes.push_back(cbData.get("n").asInt(0));
            },
            [this] { ++refusals; });
    }
    void TearDown() override {
        // The handlers capture this, so they have to be unhooked before the fixture is taken down.
        guard.StopListening();
        HeroTest::TearDown();
    }
    // Returns what the guard says: false means that another request is still out and this one was
    // not taken.
    bool send(int n) {
        engine::Value cbData = engine::Value::table();
        cbData.set("n", n);
        return guard.Send(RequestID::MallBuy, std::make_shared<korvat::MallBuyRequest>(), cbData);
    }

    RequestGuard guard;
    std::vector<std::int64_t> successes;
    int refusals = 0;
};

TEST_F(GuardTest, OneRequestAtATimeAndOnlySuccessIsTaken) {
    ASSERT_TRUE(send(1));
    // The second request is dropped, not queued: after the run there is still one post, and the
    // reply below brings back n = 1 alone.
    EXPECT_FALSE(send(2));
    run(0.1f);
    EXPECT_EQ(posted(RequestID::MallBuy).size(), 1u);
    EXPECT_TRUE(guard.IsBusy());
    answerState(RequestID::MallBuy, td::ResponseState::Success);
    EXPECT_FALSE(guard.IsBusy());
    EXPECT_EQ(successes, std::vector<std::int64_t>{1});

    struct Case {
        const char* name;
        std::optional<td::ResponseState> state;
    };
    for (const Case& c :
         {Case{"refused", td::ResponseState::Fail}, Case{"no state", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        const int before = refusals;
        ASSERT_TRUE(send(3));
        run(0.1f);
        korvat::StateResponse reply;
        // Without a state the field is left unset. The HTTP reply itself arrives in both cases, so
        // it is the missing or failing state that makes the refusal.
        if (c.state) {
            reply.set_state(td::toInt(*c.state));
        }
        answer({{RequestID::MallBuy, &reply}});
        EXPECT_EQ(refusals, before + 1);
        EXPECT_FALSE(guard.IsBusy());
    }
    EXPECT_EQ(successes.size(), 1u);
}

TEST_F(GuardTest, ARequestWithoutReplyEndsAsARefusal) {
    TDHttpRequest::Transport transport = layer->GetTransport();
    // Shortens the wait before the request is sent, so that the test need not run through the
    // usual timeout.
    transport.timeoutSeconds = 1;
    layer->SetTransport(transport);
    ASSERT_TRUE(send(1));
    // The guard gives up at the timeout plus kReplyMargin. This stops half a second before that
    // moment, and the next run ends half a second after it.
    run(1 + RequestGuard::kReplyMargin - 0.5f);
    EXPECT_TRUE(guard.IsBusy());
    run(1);
    EXPECT_FALSE(guard.IsBusy());
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(send(2));  // the player may try again
}

TEST_F(GuardTest, NoHandlerRunsAfterTheDialogHasGone) {
    ASSERT_TRUE(send(1));
    run(0.1f);
    // Stands for the dialog's end while its request is out: the late reply must not reach the
    // handler, and the guard must not stay busy. TearDown() stops it a second time, so the call
    // has to bear repetition.
    guard.StopListening();
    answerState(RequestID::MallBuy, td::ResponseState::Success);
    EXPECT_TRUE(successes.empty());
    EXPECT_FALSE(guard.IsBusy());
}

TEST(HighlightText, PlaceholdersTakeTheValuesMarked) {
    struct Case {
        const char* desc;
        std::vector<std::string> values;
        const char* filled;
    };
    // Values go in by number and are wrapped in # marks. A placeholder without a value stays as it
    // is, a surplus value is ignored, and a number used twice is filled in both places.
    const Case cases[] = {
        {"Deals {1} damage every {2} s.", {"120", "3"}, "Deals #120# damage every #3# s."},
        {"Deals {1} damage every {2} s.", {"120"}, "Deals #120# damage every {2} s."},
        {"Raises crit by {1}.", {"5", "7"}, "Raises crit by #5#."},
        {"{1} and again {1}", {"9"}, "#9# and again #9#"},
        {"No values here", {}, "No values here"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillPlaceholders(c.desc, c.values), c.filled) << c.desc;
    }
}

TEST_F(HeroTest, HighlightTextDrawsMarkedPiecesInTheSecondColour) {
    auto text = HighlightText("Deals #120# damage every #3# s.", {td::BLUE, td::YELLOW, 18, {}});
    std::vector<std::pair<std::string, engine::Color3B>> pieces;
    for (const auto& element : text->getElements()) {
        pieces.emplace_back(element.text, element.color);
    }
    // The # marks split the text and are not drawn: the pieces between a pair take the second
    // colour, the others the first, which makes five pieces in turn.
    const std::vector<std::pair<std::string, engine::Color3B>> expected{
        {"Deals ", td::BLUE},
        {"120", td::YELLOW},
        {" damage every ", td::BLUE},
        {"3", td::YELLOW},
        {" s.", td::BLUE}};
    EXPECT_EQ(pieces, expected);
}

}  // namespace
}  // namespace herotest
