// What is tested: the player model's own rules on the shipped tables: identity, the server
// clock, stamina regeneration and its server-time guard, base-camp experience, gains and
// spends, item changes pushed by the server, the hero feed past the cap and formations.
#include "app/utils/FunctionUtils.h"
#include "app/data/FormationString.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"

#include "PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

using playertest::PlayerFixture;
using PlayerModelTest = PlayerFixture;

// Every test starts from these balances, and later numbers depend on them: 100 gold or 6 diamonds
// is one more than the record holds, and a gain of 30 diamonds ends at 35. Change a value here and
// those expectations move with it.
korvat::UserDetail starter(int camp, int stamina) {
    korvat::UserDetail detail;
    detail.set_camp(camp);
    detail.set_stamina(stamina);
    detail.set_gold(99);
    detail.set_diamond(5);
    detail.set_campexp(0);
    return detail;
}

// No join is delivered here, so the values come from the model's own defaults and setters. The
// nickname is then built from the full user id, suffix included, and the pair's second value is
// false.
TEST_F(PlayerModelTest, AccountIdNicknameAndSession) {
    EXPECT_EQ(model->GetSessionId(), td::ORI_SESSION);
    model->SetSessionId("");
    EXPECT_EQ(model->GetSessionId(), td::ORI_SESSION);
    model->SetUId("88");
    EXPECT_EQ(model->GetUId(), "88_kestro");
    EXPECT_EQ(model->GetNickname(), std::make_pair(std::string("NO.88_kestro"), false));
}

TEST_F(PlayerModelTest, ClockOffsetFromTheJoinReply) {
    // The fraction is deliberate. The reply says 1,000,500 ms while the local clock stands at
    // 990,200 ms, so the offset is 10,300 ms. Whole server seconds are cut, not rounded: 1000.5
    // reads as 1000, and one second later 1001.5 reads as 1001.
    clock.setNow(990.2);
    join(1'000'500, starter(1, 10));
    EXPECT_EQ(model->GetServerTime(), 1000);
    EXPECT_NEAR(model->GetServerTimeMil() - clock.now() * 1000, 10'300, 1e-6);
    clock.advance(1);
    EXPECT_EQ(model->GetServerTime(), 1001);
}

// A stamina tick needs two things: 360 seconds of scheduler time to fire, and 360 seconds of
// server time since the previous tick to grant a point. The cases drive the two clocks separately,
// so that a sped-up scheduler alone earns nothing.
TEST_F(PlayerModelTest, StaminaTicksAreGuardedByServerTime) {
    // Level 1 holds at most 62 stamina.
    struct Case {
        const char* what;
        int stamina;
        float timeScale;
        // How far the wall clock moves for each tick. At double speed a tick fires after 180 real
        // seconds, which is below the 360 the guard asks for, so four ticks still leave 50.
        double serverSecondsPerTick;
        int ticks;
        int expected;
    };
    const Case cases[] = {
        {"at the cap", 62, 1.f, 360, 1, 62},
        {"one below the cap stops at it", 61, 1.f, 360, 3, 62},
        {"double speed grants nothing", 50, 2.f, 180, 4, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameControl::ClearValueForType(td::GameControlType::Login);
        // Joining with the clock's own time makes the offset zero, so server time and the manual
        // clock agree for the rest of the case.
        join(int64_t(clock.now() * 1000), starter(1, c.stamina));
        ASSERT_EQ(model->GetMaxStamina(), 62);
        engine::Director::getInstance()->getScheduler()->setTimeScale(c.timeScale);
        for (int i = 0; i < c.ticks; ++i) {
            // The clock has to move before the frame runs, because the tick compares server times
            // at the moment it fires. The frame length is divided by the time scale since the
            // scheduler multiplies it back, giving 360 scaled seconds in each case.
            clock.advance(c.serverSecondsPerTick);
            frame(360.f / c.timeScale);
        }
        // The scheduler is shared by the cases, so normal speed returns before the next join runs
        // its own frame. No fatal assertion stands between setting and restoring the scale.
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.f);
        EXPECT_EQ(model->GetStamina(), c.expected);
    }
}

// The first tick comes 359 seconds after the join and grants nothing, yet it becomes the new
// reference point. The second comes exactly 360 seconds after it, which is enough for one point:
// 10 becomes 11.
TEST_F(PlayerModelTest, StaminaTickSoonerThan360SecondsMeasuresTheNextFromItself) {
    join(int64_t(clock.now() * 1000), starter(1, 10));
    clock.advance(359);
    frame(360.f);
    EXPECT_EQ(model->GetStamina(), 10);
    clock.advance(360);
    frame(360.f);
    EXPECT_EQ(model->GetStamina(), 11);
}

TEST_F(PlayerModelTest, AddExpRaisesLevelsAndGrantsHalfTheirStamina) {
    // Shipped rows: level 1 needs 110, 2 needs 120, 3 needs 130; caps 64, 66, 68 at 2, 3, 4.
    struct Case {
        int camp;
        int amount;
        bool rose;
        int camp_after;
        int exp_after;
        // Equals the final stamina, because each case joins with 0.
        int stamina_gain;
    };
    // 109 is one short of the first level. 367 pays 110 + 120 + 130 = 360, reaching level 4 with 7
    // left over, and each level reached adds half its cap: 32 + 33 + 34 = 99. That is above level
    // 4's cap of 68, so this grant is not limited by the cap that stops regeneration.
    const Case cases[] = {
        {1, 109, false, 1, 109, 0},
        {1, 360 + 7, true, 4, 7, 32 + 33 + 34},
        {30, 500, false, 30, 0, 0},  // the top level drops the experience
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        join(int64_t(clock.now() * 1000), starter(c.camp, 0));
        EXPECT_EQ(model->AddExp(c.amount), c.rose);
        EXPECT_EQ(model->GetBaseCampLevel(), c.camp_after);
        EXPECT_EQ(model->GetExp(), c.exp_after);
        EXPECT_EQ(model->GetStamina(), c.stamina_gain);
    }
}

TEST_F(PlayerModelTest, SpendChecksEveryWealthAndRefusesWhatItCannotPay) {
    join(int64_t(clock.now() * 1000), starter(1, 3));
    korvat::GetPackResponse pack;
    // State 1 marks a successful reply; a state of 0 takes the error path instead of filling the
    // backpack.
    pack.set_state(1);
    auto* held = pack.add_itemproto();
    held->set_itemid(21001);
    held->set_num(2);
    deliver(td::RequestID::GetPack, pack);

    struct Case {
        const char* what;
        td::WealthType type;
        WealthAmount amount;
        bool ok;
        td::ErrorCode code;
    };
    // The plain shortages each ask for one more than is held: 100 of 99 gold, 6 of 5 diamonds, 1
    // of 0 experience, 4 of 3 stamina, 3 of 2 items. A missing count, an unknown item, an
    // unspendable wealth and a negative amount all share the material code.
    const Case cases[] = {
        {"gold short", td::WealthType::GOLD, 100, false, td::ErrorCode::GOLD_NOT_ENOUGH},
        {"diamonds short", td::WealthType::DIAMOND, 6, false, td::ErrorCode::DIAMOND_NOT_ENOUGH},
        {"experience short", td::WealthType::EXP, 1, false, td::ErrorCode::EXP_NOT_ENOUGH},
        {"stamina short", td::WealthType::STAMINA, 4, false, td::ErrorCode::STAMINA_NOT_ENOUGH},
        {"item without count", td::WealthType::ITEM, ItemCount{21001, std::nullopt}, false,
         td::ErrorCode::MATERIAL_NOT_ENOUGH},
        {"item short", td::WealthType::ITEM, ItemCount{21001, 3}, false,
         td::ErrorCode::MATERIAL_NOT_ENOUGH},
        {"unknown item", td::WealthType::ITEM, ItemCount{1, 1}, false,
         td::ErrorCode::MATERIAL_NOT_ENOUGH},
        {"reputation is not spendable", td::WealthType::REPUTATION, 1, false,
         td::ErrorCode::MATERIAL_NOT_ENOUGH},
        {"negative gold", td::WealthType::GOLD, -50, false, td::ErrorCode::MATERIAL_NOT_ENOUGH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh for each case, since the join may already have raised the event. An
        // unchanged count shows that a refusal announces nothing.
        const std::size_t wealthEvents = events.count(td::USERWEALTH_CHANGED);
        EXPECT_EQ(model->PublicConsume(c.type, c.amount), std::make_pair(c.ok, c.code));
        EXPECT_EQ(events.count(td::USERWEALTH_CHANGED), wealthEvents);
    }
    // Checked after all the refusals together: none took a part payment, and the spend of -50 did
    // not add gold.
    EXPECT_EQ(model->GetGold(), 99);
    EXPECT_EQ(model->GetItemNum(21001), 2);

    // Spending the exact amount held is allowed and leaves a count of 0.
    EXPECT_EQ(model->PublicConsume(td::WealthType::ITEM, ItemCount{21001, 2}),
              std::make_pair(true, td::ErrorCode::SUCCESS));
    EXPECT_EQ(model->GetItemNum(21001), 0);
}

TEST_F(PlayerModelTest, NegativeSpendIsLogged) {
    join(int64_t(clock.now() * 1000), starter(1, 3));
    // The capture starts after the join, so the single matching line can only come from the spend.
    engine::log::Capture log;
    model->PublicConsume(td::WealthType::GOLD, -1);
    EXPECT_EQ(log.countContaining("negative amount"), 1u);
}

// An item gain is routed by its id. The diamond item goes straight to the balance, 5 + 30 = 35,
// while the stamina item is stored in the backpack as 4 pieces and leaves the stamina itself at 3.
TEST_F(PlayerModelTest, GainOfWealthItemsAndOfTheStaminaItem) {
    join(int64_t(clock.now() * 1000), starter(1, 3));
    korvat::GetPackResponse pack;
    pack.set_state(1);
    deliver(td::RequestID::GetPack, pack);
    model->PublicGain(td::WealthType::ITEM, ItemCount{td::ItemID_Diamond, 30});
    model->PublicGain(td::WealthType::ITEM, ItemCount{td::ItemID_Stamina, 4});
    EXPECT_EQ(model->GetDiamond(), 35);
    EXPECT_EQ(model->GetStamina(), 3);
    EXPECT_EQ(model->GetAllItem().at(td::ItemID_Stamina).num, 4);
}

TEST_F(PlayerModelTest, PushedItemChangesAndOneBackpackRedPoint) {
    join(int64_t(clock.now() * 1000), starter(1, 3));
    korvat::GetPackResponse pack;
    pack.set_state(1);
    auto* held = pack.add_itemproto();
    held->set_itemid(21001);
    held->set_num(5);
    deliver(td::RequestID::GetPack, pack);

    korvat::UpdateItemsResponse update;
    update.set_state(1);
    // Pushed numbers are changes, not totals: -3 on a held 5 leaves 2. An item not held before is
    // created and flagged new, and an id absent from the tables is skipped without stopping the
    // others.
    auto add = [&](int id, int num) {
        auto* item = update.add_itemproto();
        item->set_itemid(id);
        item->set_num(num);
    };
    add(21001, -3);
    add(21002, 2);
    add(21003, 1);
    add(1, 9);  // no such item
    deliver(td::RequestID::UpdateItems, update);
    EXPECT_EQ(model->GetItemNum(21001), 2);
    EXPECT_EQ(model->GetItemNum(21002), 2);
    EXPECT_TRUE(model->GetAllItem().at(21002).bNew);
    EXPECT_FALSE(model->GetAllItem().at(21001).bNew);
    // Two items are new in this push, yet the event is raised once for the whole reply.
    EXPECT_EQ(events.count(td::HEART_BEAT), 1u);
}

TEST_F(PlayerModelTest, HeroFeedRunsPastTheCapAndEvolutionKeepsTheLevel) {
    join(int64_t(clock.now() * 1000), starter(1, 3));
    korvat::HeroProto proto;
    proto.set_id(7);
    proto.set_hid(1000);
    proto.set_level(9);
    proto.set_star(1);
    model->UpdateHeroData(proto);
    ASSERT_NE(model->GetHeroData(7), nullptr);

    // Enough to pay for levels 9, 10 and 11 with 5 to spare. The feed keeps charging past the cap,
    // so the level stops at 10 while the experience is the remainder 5, not the whole unused
    // surplus.
    const int threeLevels = int(td::CalHeroExp(9) + td::CalHeroExp(10) + td::CalHeroExp(11)) + 5;
    model->UpdateHeroLevelOrStar(7, threeLevels);
    EXPECT_EQ(model->GetHeroData(7)->level, 10);
    EXPECT_EQ(model->GetHeroData(7)->exp, 5);

    // Passing no experience asks for an evolution instead of a feed: the star rises by one, and
    // level and experience stay.
    model->UpdateHeroLevelOrStar(7, std::nullopt);
    EXPECT_EQ(model->GetHeroData(7)->star, 2);
    EXPECT_EQ(model->GetHeroData(7)->level, 10);
    EXPECT_EQ(model->GetHeroData(7)->exp, 5);
}

TEST_F(PlayerModelTest, FormationTextsSkipMalformedEntries) {
    struct Case {
        const char* text;
        std::size_t units;
        std::size_t warnings;
    };
    // In the last text the bare word, the two-field entry and the non-numeric field each cost one
    // warning and are dropped, leaving 101, 103 and 105. An empty text is a valid empty formation
    // and warns about nothing.
    const Case cases[] = {
        {"", 0, 0},
        {"101:3:4;102:5:6", 2, 0},
        {"101:3:4;bad;102:5;103:1:2:9;104:x:1;105:7:8", 3, 3},  // a fourth field is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::log::Capture log;
        auto units = FormationString::Read(c.text);
        EXPECT_EQ(units.size(), c.units);
        EXPECT_EQ(log.count(engine::LogLevel::Warn), c.warnings);
    }
    auto units = FormationString::Read("101:3:4");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].id, 101);
    EXPECT_EQ(units[0].x, 3);
    EXPECT_EQ(units[0].y, 4);
}

// Each new entry pushes the one before it into the displayed rank and keeps its own value as the
// next rank. After 120 and then 95, the entry shows 120 with 95 waiting.
TEST_F(PlayerModelTest, OwnArenaEntryShowsThePreviousNewestRank) {
    korvat::ArenaProto first;
    first.set_rank(120);
    model->SetSelfPVPData(&first);
    korvat::ArenaProto second;
    second.set_rank(95);
    model->SetSelfPVPData(&second);
    EXPECT_EQ(model->GetPVPData().selfData->rank, 120);
    EXPECT_EQ(model->GetPVPData().selfData->next_rank, 95);
}

TEST_F(PlayerModelTest, FailedItemLoadShowsTheErrorAndAsksAgain) {
    join(int64_t(clock.now() * 1000), starter(1, 3));
    korvat::GetPackResponse failed;
    failed.set_state(0);
    // State 0 fails the load: no item event is raised and one message box appears. Its first
    // button sends the request again, and the following frame posts it, so a good reply can then
    // complete the load.
    deliver(td::RequestID::GetPack, failed);
    EXPECT_EQ(events.count(td::ITEM_UPDATE), 0u);
    ASSERT_EQ(boxes().size(), 1u);

    boxes()[0]->PressButton(0);
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    korvat::GetPackResponse ok;
    ok.set_state(1);
    http->reply(0, 200, nettest::replyOf({{td::RequestID::GetPack, &ok}}));
    EXPECT_EQ(events.count(td::ITEM_UPDATE), 1u);
}

}  // namespace
