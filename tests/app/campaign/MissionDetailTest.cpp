// The mission detail: the checks of its four actions as a table, what the screen shows for a
// normal, a hard and an occupied city, the fight into the loading scene (with the warning box),
// both sweeps with their ticket boxes, buying attempts, and the awards dialog after a sweep.
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/TextUtils.h"
#include "engine/ui/Button.h"

#include "CampaignFixture.h"

namespace {

using campaigntest::Battle;
using campaigntest::CampaignTest;
using td::ErrorCode;

// Each case starts from one state that passes and spoils a field or two, so the expected code
// names the rule that answered. In this table type 0 is the fight, type 1 one sweep and type 2 ten
// sweeps. Cases that break two rules at once fix the order of the checks; a change to that order
// shows up here first.
TEST(CheckCanFight, TheFirstFailingRuleWins) {
    // A hard city won with three stars, at VIP 3, with stamina and tickets for ten sweeps.
    FightCheckState rich;
    // 64 is 8 x 8: ten sweeps are charged as eight times vit, not ten. With 63 the same request
    // fails, while a single fight needs 8.
    rich.stamina = 64;
    rich.vit = 8;
    // Difficulty 2 is what makes attempts count. The case that sets difficulty 1 passes ten sweeps
    // with zero attempts.
    rich.difficulty = 2;
    rich.hasCity = true;
    // Ten sweeps take ten attempts, so this is the exact minimum; the cases with five still allow
    // a single sweep.
    rich.attempts = 10;
    rich.stars = 3;
    rich.vipLevel = 3;
    // The ticket need for ten sweeps is sweep x 8, here 1 x 8, so this state sits exactly on the
    // limit.
    rich.tickets = 8;
    rich.sweep = 1;
    struct Case {
        const char* what;
        // The function edits the state in place through the reference; the entries are generic
        // lambdas that get their parameter type from this signature.
        std::function<void(FightCheckState&)> change;
        int type;
        ErrorCode code;
    };
    const Case cases[] = {
        {"ten sweeps with exactly vit x 8 stamina", [](auto&) {}, 2, ErrorCode::SUCCESS},
        {"one stamina short of ten sweeps", [](auto& s) { s.stamina = 63; }, 2,
         ErrorCode::TL_NOT_ENOUGH},
        {"a fight needs vit alone", [](auto& s) { s.stamina = 8; }, 0, ErrorCode::SUCCESS},
        {"a fight one stamina short", [](auto& s) { s.stamina = 7; }, 0, ErrorCode::TL_NOT_ENOUGH},
        {"five attempts: one sweep", [](auto& s) { s.attempts = 5; }, 1, ErrorCode::SUCCESS},
        {"five attempts: no ten sweeps", [](auto& s) { s.attempts = 5; }, 2,
         ErrorCode::TIME_NOT_ENOUGH},
        {"no attempts: no fight", [](auto& s) { s.attempts = 0; }, 0, ErrorCode::TIME_NOT_ENOUGH},
        {"a normal city counts no attempts", [](auto& s) { s.difficulty = 1, s.attempts = 0; }, 2,
         ErrorCode::SUCCESS},
        {"a hard city never won: the fight has no limit",
         [](auto& s) { s.hasCity = false, s.attempts = 0; }, 0, ErrorCode::SUCCESS},
        {"a sweep needs a won city", [](auto& s) { s.hasCity = false; }, 1,
         ErrorCode::MISSION_LOCKED},
        {"two stars: no sweep", [](auto& s) { s.stars = 2; }, 1, ErrorCode::STAR_LOW_SWEEP},
        {"VIP 2: no ten sweeps", [](auto& s) { s.vipLevel = 2; }, 2, ErrorCode::VIP_LOW},
        {"VIP 2: one sweep", [](auto& s) { s.vipLevel = 2; }, 1, ErrorCode::SUCCESS},
        {"tickets one short of sweep x 8", [](auto& s) { s.tickets = 7; }, 2,
         ErrorCode::SWEEP_NOT_ENOUGH},
        {"a counter-attack fights with no stamina and no attempts",
         [](auto& s) { s.counterAttack = true, s.stamina = 0, s.attempts = 0; }, 0,
         ErrorCode::SUCCESS},
        {"a counter-attack's sweep: stamina first",
         [](auto& s) { s.counterAttack = true, s.stamina = 0; }, 1, ErrorCode::TL_NOT_ENOUGH},
        {"a counter-attack's sweep: attempts before the occupation",
         [](auto& s) { s.counterAttack = true, s.attempts = 0; }, 1, ErrorCode::TIME_NOT_ENOUGH},
        {"a counter-attack's sweep", [](auto& s) { s.counterAttack = true; }, 1,
         ErrorCode::MISSION_OCCUPED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's change from leaking into the next.
        FightCheckState state = rich;
        c.change(state);
        const auto [ok, code] = CheckCanFight(c.type, state);
        EXPECT_EQ(code, c.code);
        // The flag and the code come back together and must agree: true goes with SUCCESS and with
        // nothing else.
        EXPECT_EQ(ok, c.code == ErrorCode::SUCCESS);
    }
}

// The default player has VIP 3 and base level 10. A test that needs another player joins again
// with its own details before it opens the screen.
class MissionDetailTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        campaigntest::PlayerSetup setup;
        setup.vip = 3;
        setup.camp = 10;  // a power of about a thousand
        joinAs(setup);
    }
    // Opens through the module router, so its entry rules apply and the pointer should be checked
    // before use.
    MissionLayer* openMission(int id) {
        MissionLayer* detail = open<MissionLayer>(td::UIModule::MissionDetail, id);
        run(1.5f);  // the entry animation
        return detail;
    }
    /// Taps the fight, confirming the warning box when the player's power is below the
    /// recommended value.
    void pressStart(MissionLayer& detail) {
        // For mission 1000, which recommends 300, a power of about a thousand brings no box and
        // the tap alone starts the fight.
        touchNode(*nodeOf(detail, "Button_start_3"));
        if (!shownBoxes().empty()) {
            // Button 0 confirms and button 1 declines, as the test of the low power shows.
            shownBoxes()[0]->PressButton(0);
        }
        // The loading scene needs some frames before the tests read battles.
        run(0.1f);
    }
    /// The normal chapter won with all stars: the hard chapter opens.
    void winNormalChapter(std::vector<korvat::MissionProto> more = {}) {
        // The four normal cities and the extra hard ones go into one list and are given in a
        // single call.
        std::vector<korvat::MissionProto> all = {city(1000), city(1001), city(1002), city(1003)};
        all.insert(all.end(), more.begin(), more.end());
        giveCities(all);
    }
    // The state is read from the button's normal picture. A missing button also gives false, so a
    // false result says nothing about whether the button exists.
    bool grey(MissionLayer& detail, const std::string& name) {
        auto* button = nodeOf<engine::ui::Button>(detail, name);
        return button && button->getNormalFile() == "UI/button/huise_duan_button.png";
    }
    // The list is built anew at each call. Pressing a button can close one box and open another,
    // so the tests ask again instead of keeping a pointer.
    std::vector<MessageBoxDlg*> shownBoxes() { return childrenOf<MessageBoxDlg>(); }
};

TEST_F(MissionDetailTest, ANormalMissionNeverWonFightsButDoesNotSweep) {
    giveCities({});
    MissionLayer* detail = openMission(1000);
    ASSERT_NE(detail, nullptr);
    // A normal mission has no limit on attempts, so the panel that counts them stays hidden.
    EXPECT_FALSE(nodeOf(*detail, "Panel_time_left")->isVisible());
    EXPECT_EQ(textOf(*detail, "Text_cost_data"), "x6");
    EXPECT_EQ(textOf(*detail, "Text_gain_data"), "100");
    EXPECT_EQ(textOf(*detail, "Text_recommend_lvl"), g_LM().getBy("a00131") + "300");
    EXPECT_EQ(textOf(*detail, "Text_mode"), g_LM().getBy("a00177"));
    EXPECT_FALSE(grey(*detail, "Button_start_3"));
    EXPECT_TRUE(grey(*detail, "Button_quick_5"));
    EXPECT_TRUE(grey(*detail, "Button_quick10_5"));

    // A grey button still answers: with the failing rule.
    touchNode(*nodeOf(*detail, "Button_quick_5"));
    // With no won city the sweep stops at MISSION_LOCKED, the same code the table expects, and the
    // tap sends no request.
    EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", td::toInt(ErrorCode::MISSION_LOCKED)));
    EXPECT_EQ(countPosted(td::RequestID::AddMission_req), 0u);

    pressStart(*detail);
    // For a plain mission both numbers are equal; the counter-attack further down gives 4000 and
    // 1000.
    EXPECT_EQ(battles, (std::vector<Battle>{{1000, 1000}}));
}

TEST_F(MissionDetailTest, APowerBelowTheRecommendationAsksFirst) {
    // Without a power below 2500 no box would open, so the test stops here rather than failing
    // later for a misleading reason.
    ASSERT_LT(UserDataManager::GetInstance()->GetTotalPower(), 2500);
    // Shown as the chapter map shows it (nightmare needs base level 20 in the router).
    auto shown = MissionLayer::create(3000);  // recommends 2500
    td::popView(shown, false);
    run(1.5f);
    MissionLayer* detail = shown.get();
    touchNode(*nodeOf(*detail, "Button_start_3"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0]->GetData().content, g_LM().getBy("a00214"));
    shownBoxes()[0]->PressButton(1);
    run(0.1f);
    EXPECT_TRUE(battles.empty());
    // Declining is not remembered: the next tap asks again, and this time the confirm lets the
    // fight go.
    touchNode(*nodeOf(*detail, "Button_start_3"));
    shownBoxes()[0]->PressButton(0);
    run(0.1f);
    EXPECT_EQ(battles, (std::vector<Battle>{{3000, 3000}}));
}

TEST_F(MissionDetailTest, AnOccupiedCityIsItsCounterAttack) {
    // After the stars come the attempts left and the purchases of attempts left, then the
    // occupation state. Three stars and ten attempts leave the occupation as the one thing that
    // blocks the sweep.
    giveCities({city(1000, "1,2,3", 10, 1, td::OccupState::Occupieded)});
    MissionLayer* detail = openMission(1000);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->IsCounterAttack());
    // The counter-attack's costs and awards, the city's own name and goal.
    EXPECT_EQ(textOf(*detail, "Text_gain_data"), "100");
    ASSERT_EQ(detail->GetMissionInfo()->award.size(), 1u);
    // The 400 belongs to the counter-attack's award, while the name checked next is still that of
    // city 1000. The screen therefore mixes data of two missions.
    EXPECT_EQ(detail->GetMissionInfo()->award[0].num, 400);
    EXPECT_EQ(textOf(*detail, "Text_name"), g_LM().getBy("mis1000n"));
    EXPECT_FALSE(nodeOf(*detail, "Panel_time_left")->isVisible());
    auto* title =
        dynamic_cast<engine::Label*>(nodeOf(*detail, "Button_start_3")->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Fight");
    EXPECT_TRUE(grey(*detail, "Button_quick_5"));

    pressStart(*detail);
    // The fight runs mission 4000 and still carries city 1000 along, so the two numbers must not
    // be swapped.
    EXPECT_EQ(battles, (std::vector<Battle>{{4000, 1000}}));
}

TEST_F(MissionDetailTest, SweepsAskForDiamondsWhenTicketsAreShort) {
    giveCities({city(1000)});
    // One ticket covers the single sweep but not the eight that ten sweeps need, so one screen
    // shows both button states.
    giveItems({{MissionLayer::kSweepTicket, 1}});
    MissionLayer* detail = openMission(1000);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(grey(*detail, "Button_quick_5"));
    EXPECT_TRUE(grey(*detail, "Button_quick10_5"));  // 8 tickets needed

    touchNode(*nodeOf(*detail, "Button_quick_5"));
    std::vector<campaigntest::Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::AddMissionRequest once;
    ASSERT_TRUE(once.ParseFromString(sent[0].body));
    EXPECT_EQ(once.missionid(), 1000);
    // The request's type is not the action type of CheckCanFight: a single sweep is type 1 there
    // but is sent as type 0, and num carries the count.
    EXPECT_EQ(once.type(), 0);
    EXPECT_EQ(once.num(), 1);
    // Clears the first request, so that the next posted() holds the ten sweeps alone.
    answerAll();

    touchNode(*nodeOf(*detail, "Button_quick10_5"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    // 80 diamonds stand for eight tickets at ten each.
    EXPECT_EQ(shownBoxes()[0]->GetData().content, td::FormatText(g_LM().getBy("a00263"), {"80"}));
    shownBoxes()[0]->PressButton(0);  // 500 diamonds: the ten sweeps go
    sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::AddMissionRequest ten;
    ASSERT_TRUE(ten.ParseFromString(sent[0].body));
    EXPECT_EQ(ten.num(), 10);
}

TEST_F(MissionDetailTest, ShortOfDiamondsTheTicketBoxLeadsToTopUp) {
    korvat::UserDetail poor;
    poor.set_camp(10);
    poor.set_stamina(100);
    // One diamond below the 80 that the ticket box asks for.
    poor.set_diamond(79);
    poor.mutable_vipproto()->set_level(3);
    // The clock runs in seconds and join takes milliseconds.
    join(int64_t(clock.now() * 1000), poor);
    giveCities({city(1000)});
    MissionLayer* detail = openMission(1000);
    ASSERT_NE(detail, nullptr);
    touchNode(*nodeOf(*detail, "Button_quick10_5"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    shownBoxes()[0]->PressButton(0);
    EXPECT_EQ(countPosted(td::RequestID::AddMission_req), 0u);
    // Confirming replaced the ticket box with another one, so the count is still one although the
    // box is new.
    ASSERT_EQ(shownBoxes().size(), 1u);  // the offer to top up
    EXPECT_EQ(shownBoxes()[0]->GetData().content, "Dimond is not enough, go to recharge?");
}

TEST_F(MissionDetailTest, AHardCityShowsItsAttemptsAndBuysThemBack) {
    // The three hard cities cover the three answers of the add button: 2000 has five attempts
    // left, 2001 has none but one purchase, and 2002 has neither.
    winNormalChapter(
        {city(2000, "1,2,3", 5, 1), city(2001, "1,2,3", 0, 1), city(2002, "1,2,3", 0, 0)});
    // Twenty tickets are more than ten sweeps need, so the grey button below can come from the
    // attempts alone.
    giveItems({{MissionLayer::kSweepTicket, 20}});
    MissionLayer* detail = openMission(2000);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(nodeOf(*detail, "Panel_time_left")->isVisible());
    EXPECT_EQ(textOf(*detail, "Text_times"), "5/10");
    EXPECT_FALSE(grey(*detail, "Button_quick_5"));
    EXPECT_TRUE(grey(*detail, "Button_quick10_5"));  // fewer than 10 attempts
    touchNode(*nodeOf(*detail, "Button_add_chance"));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00347"));  // attempts are still left
    // A sweep's reply takes the stamina and an attempt; the dialog shows both.
    const int stamina = model->GetStamina();
    touchNode(*nodeOf(*detail, "Button_quick_5"));
    ASSERT_EQ(countPosted(td::RequestID::AddMission_req), 1u);
    korvat::AddMissionResponse swept;
    swept.set_state(td::toInt(td::ResponseState::Success));
    // The reply carries no items; its success state alone makes the client take the stamina and
    // count 5 down to 4.
    answer({{td::RequestID::AddMission_req, &swept}});
    EXPECT_LT(model->GetStamina(), stamina);
    EXPECT_EQ(textOf(*detail, "Text_times"), "4/10");
    detail->close();

    detail = openMission(2001);
    touchNode(*nodeOf(*detail, "Button_add_chance"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0]->GetData().content,
              g_LM().getBy("a00348") + "1" + g_LM().getBy("a00349"));
    shownBoxes()[0]->PressButton(0);
    std::vector<campaigntest::Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, td::RequestID::BuyMissionTime);
    korvat::StateResponse bought;
    bought.set_state(td::toInt(td::ResponseState::Success));
    answer({{td::RequestID::BuyMissionTime, &bought}});
    // The purchase refills the whole allowance, from 0 to 10, instead of adding one attempt.
    EXPECT_EQ(textOf(*detail, "Text_times"), "10/10");  // the reply's MISSION_UPDATE refreshed it
    detail->close();

    detail = openMission(2002);
    touchNode(*nodeOf(*detail, "Button_add_chance"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0]->GetData().content,
              g_LM().getMode("errormsg", td::toInt(ErrorCode::TIME_NOT_ENOUGH)));
    // A single button means there is nothing to confirm.
    EXPECT_EQ(shownBoxes()[0]->GetData().buttons.size(), 1u);
}

TEST_F(MissionDetailTest, BuyingAttemptsNeedsVipOne) {
    korvat::UserDetail vip0;
    vip0.set_camp(10);
    // Enough diamonds that money cannot be the reason for the refusal. The VIP level is left unset
    // and so reads as 0.
    vip0.set_diamond(500);
    join(int64_t(clock.now() * 1000), vip0);
    winNormalChapter({city(2000, "1,2,3", 0, 0)});
    MissionLayer* detail = openMission(2000);
    ASSERT_NE(detail, nullptr);
    touchNode(*nodeOf(*detail, "Button_add_chance"));
    // The city has no purchases left either, yet the answer is the VIP toast and not the box of
    // city 2002 above, so the VIP rule is checked first.
    EXPECT_EQ(lastToast(), g_LM().getBy("a00346"));
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(MissionDetailTest, TwoSweepResultsOpenOneAwardsDialog) {
    // Registering the module lets built count how often it is opened.
    registerModule(td::UIModule::FightWin);
    giveCities({city(1000)});
    giveItems({{MissionLayer::kSweepTicket, 10}});
    MissionLayer* detail = openMission(1000);
    ASSERT_NE(detail, nullptr);
    korvat::AddMissionResponse won;
    won.set_state(td::toInt(td::ResponseState::Success));
    korvat::ItemNumProto* item = won.add_missionitem();
    item->set_item_id(21001);
    item->set_item_num(2);
    touchNode(*nodeOf(*detail, "Button_quick_5"));
    // A second sweep may leave before the first reply arrives; sweeps do not wait for one another.
    touchNode(*nodeOf(*detail, "Button_quick_5"));
    EXPECT_EQ(countPosted(td::RequestID::AddMission_req), 2u);
    // Both replies arrive in one batch, and their awards must share one dialog instead of stacking
    // two.
    answer({{td::RequestID::AddMission_req, &won}, {td::RequestID::AddMission_req, &won}});
    EXPECT_EQ(built[td::UIModule::FightWin], 1);
    // Each sweep costs the 6 shown as x6 on the screen, so two replies leave 88 of 100.
    EXPECT_EQ(UserDataManager::GetInstance()->GetStamina(), 100 - 2 * 6);
}

TEST_F(MissionDetailTest, LeavingTheScreenTellsTheChapterMap) {
    int closed = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::MISSION_CLOSE), [&](engine::EventCustom&) { ++closed; });
    MissionLayer* detail = openMission(1000);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(g_MC().IsModuleShowing(td::UIModule::MissionDetail));
    detail->close();
    // No frame runs between the close and this check, so the event must be raised within close()
    // itself, and exactly once.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::MissionDetail));
}

TEST_F(MissionDetailTest, AnUnknownMissionShowsAMessageAndFightsNothing) {
    auto detail = MissionLayer::create(987654);
    td::popView(detail, false);
    EXPECT_EQ(lastToast(), g_LM().getBy("mission_unknown"));
    // The callbacks are called directly, past any state of the buttons, so the guard against a
    // missing mission has to sit inside them.
    detail->BtnStartCallback();
    detail->BtnQuickCallback();
    run(0.1f);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(countPosted(td::RequestID::AddMission_req), 0u);
}

}  // namespace
