// The side-mode entries: the extra-attempt purchase they share (price, boxes, one purchase in
// flight, only its own reply counted), the endless ranking and countdown, the bombardment's
// heroes, locks and start, the collect record, and the trial tower's ladder, claims and start.
#include "app/GameDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/data/SideModeRecords.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/MainMenuUI/BombDlg.h"
#include "app/layers/MainMenuUI/CollectDlg.h"
#include "app/layers/MainMenuUI/EndlessDlg.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/MainMenuUI/SideModeTicket.h"
#include "app/layers/MainMenuUI/TrialDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/widgets/BombSkillUI.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/TabButton.h"
#include "app/widgets/TouchIcon.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

#include "CampaignFixture.h"
#include "pb/EndlessProto.pb.h"
#include "pb/MallProto.pb.h"

namespace {

using campaigntest::Battle;
using campaigntest::CampaignTest;
using campaigntest::PlayerSetup;
using td::UIModule;

// Tests keep the result in a named local, because answer() is handed its address.
korvat::StateResponse state(td::ResponseState value) {
    korvat::StateResponse reply;
    reply.set_state(td::toInt(value));
    return reply;
}

class SideModesTest : public CampaignTest {
protected:
    std::vector<MessageBoxDlg*> shownBoxes() { return childrenOf<MessageBoxDlg>(); }
    // A text that is not found gives a default colour, so a wrong name shows up as a failed colour
    // comparison and not as a crash.
    engine::Color4B colourOf(BaseDlg& dialog, const std::string& name) {
        auto* text = nodeOf<engine::ui::Text>(dialog, name);
        return text ? text->getTextColor() : engine::Color4B{};
    }
    // The shared red has three channels; the full alpha is added so that it can equal a text's
    // four-channel colour.
    static constexpr engine::Color4B kRed{td::RED.r, td::RED.g, td::RED.b, 255};
    static constexpr engine::Color4B kWhite{255, 255, 255, 255};
};

// ---- the extra-attempt purchase -------------------------------------------------------------

TEST_F(SideModesTest, TheExtraAttemptCostsTenMoreWithEachPurchaseOfTheDay) {
    PlayerSetup setup;
    setup.vip = 3;  // three purchases a day
    // purchases holds what is left of the day, not what was used, so the price rises as this
    // number falls.
    for (int left : {3, 2, 1}) {
        setup.purchases = left;
        joinAs(setup);
        // The ticket gets an empty callback and does not listen: the price comes from the player's
        // records alone.
        SideModeTicket ticket(UIModule::Bombard, {});
        SCOPED_TRACE(left);
        // With three a day, 3 left gives (3 - 3 + 1) x 10 = 10, 2 left gives 20 and 1 left gives
        // 30.
        EXPECT_EQ(ticket.GetPrice(), (3 - left + 1) * 10);
    }
}

TEST_F(SideModesTest, EveryModeBuysItsOwnAttemptThroughOneRequestAtATime) {
    // Each mode has its own goods id. tableTexts tells whether its boxes use the language table or
    // the constants of SideModeTicket.
    struct Case {
        UIModule module;
        int goods;
        bool tableTexts;
    };
    const Case cases[] = {{UIModule::Bombard, td::BuyBombId, false},
                          {UIModule::Collect, td::BuyCollectId, false},
                          {UIModule::Trial, td::BuyTrialId, false},
                          {UIModule::Endless, td::BuyEndlessId, true},
                          {UIModule::Rob, td::BuyRobId, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(td::toInt(c.module));
        PlayerSetup setup;
        setup.vip = 3;
        // One purchase left of three means two are used, which makes the price 30.
        setup.purchases = 1;
        setup.attempts = 0;
        setup.diamond = 30;  // exactly the price of the day's third purchase
        joinAs(setup);
        int bought = 0;
        SideModeTicket ticket(c.module, [&] { ++bought; });
        // The ticket must listen before the reply comes, or bought would stay 0.
        ticket.Listen();

        ticket.OnAddBtnClicked();
        ASSERT_EQ(shownBoxes().size(), 1u);
        const std::string confirm =
            c.tableTexts ? g_LM().getBy("a00250") : SideModeTicket::kConfirmText;
        EXPECT_EQ(shownBoxes()[0]->GetData().content, td::FormatText(confirm, {"30", "1"}));
        shownBoxes()[0]->PressButton(0);
        ticket.OnAddBtnClicked();
        // A second box may open and be confirmed while a request is under way; the guard works at
        // the sending, so one request leaves in total.
        shownBoxes()[0]->PressButton(0);  // a second confirm while the first waits
        std::vector<campaigntest::Posted> sent = posted();
        ASSERT_EQ(sent.size(), 1u);
        korvat::MallBuyRequest request;
        ASSERT_TRUE(request.ParseFromString(sent[0].body));
        // The goods id in the request is what ties the purchase to its mode, since the request
        // type is shared by all five.
        EXPECT_EQ(request.id(), c.goods);
        EXPECT_EQ(request.num(), 1);

        const korvat::StateResponse ok = state(td::ResponseState::Success);
        answer({{td::RequestID::MallBuy, &ok}});
        EXPECT_EQ(bought, 1);
        EXPECT_FALSE(ticket.IsRequesting());
        // The reply moves one unit across: attempts go from 0 to 1 and purchases from 1 to 0.
        EXPECT_EQ(SideModeRecords::GetDungeonTime(c.module), 1);
        EXPECT_EQ(SideModeRecords::GetDungeonBuyTime(c.module), 0);

        ticket.OnAddBtnClicked();  // none left now
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0]->GetData().content,
                  c.tableTexts
                      ? g_LM().getMode("errormsg", td::toInt(td::ErrorCode::TIME_NOT_ENOUGH))
                      : SideModeTicket::kNoneLeftText);
        // With nothing left to buy the box just informs, so it has one button in place of the
        // confirm and cancel pair.
        EXPECT_EQ(shownBoxes()[0]->GetData().buttons.size(), 1u);
        // Closes the box, so the next mode starts with an empty list of boxes.
        shownBoxes()[0]->PressButton(0);
        // Ends this ticket's listening before the next mode's ticket takes over the same reply
        // type.
        ticket.StopListening();
    }
}

TEST_F(SideModesTest, OnlyThePurchasesOwnSuccessfulReplyCounts) {
    PlayerSetup setup;
    setup.vip = 3;
    setup.purchases = 3;
    // One diamond short of 10, the price of the day's first purchase.
    setup.diamond = 9;
    joinAs(setup);
    int bought = 0;
    SideModeTicket ticket(UIModule::Collect, [&] { ++bought; });
    ticket.Listen();

    // Nine diamonds: the top-up offer, no request.
    ticket.OnAddBtnClicked();
    shownBoxes()[0]->PressButton(0);
    EXPECT_EQ(countPosted(td::RequestID::MallBuy), 0u);
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0]->GetData().content, "Dimond is not enough, go to recharge?");
    // Declines the top-up, so no box is left over for the steps below.
    shownBoxes()[0]->PressButton(1);

    // A refusal ends the wait and changes nothing.
    ticket.SendBuyRequest();
    // From here SendBuyRequest is called directly, which leaves out the box and tests the handling
    // of the reply by itself.
    const korvat::StateResponse refused = state(td::ResponseState::Fail);
    answer({{td::RequestID::MallBuy, &refused}});
    EXPECT_FALSE(ticket.IsRequesting());
    // Another screen's purchase (its own request data) is not this one's.
    ticket.SendBuyRequest();
    // The frame lets the ticket's own request reach the transport, and the next line drops it
    // there, so it gets no reply of its own.
    frame();
    http->pending.clear();
    // The foreign purchase uses the same request type and differs in the goods id of its request
    // data. That id is what the ticket has to compare.
    engine::Value other = engine::Value::table();
    other.set("id", td::BuyGoldId);
    layer->Send(MsgRecord{td::RequestID::MallBuy, nullptr, other});
    const korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{td::RequestID::MallBuy, &ok}});
    // The wait is over after the other reply, but the callback has not run and both counts keep
    // their starting value of 3.
    EXPECT_FALSE(ticket.IsRequesting());
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(SideModeRecords::GetDungeonTime(UIModule::Collect), 3);
    EXPECT_EQ(SideModeRecords::GetDungeonBuyTime(UIModule::Collect), 3);
}

// ---- endless --------------------------------------------------------------------------------

/// The rows of the endless ranking as shown: "1. A 12", ..., "--" for the separator.
std::vector<std::string> rankingOf(EndlessDlg& dialog) {
    std::vector<std::string> shown;
    // The rows are read in list order, so the comparison covers the sorting and the place of the
    // separator as well as the texts.
    for (const auto& item : dialog.GetList()->getItems()) {
        if (item->getName() == "separator") {
            shown.push_back("--");
            continue;
        }
        auto* name = dynamic_cast<engine::Label*>(item->getChildByName("name"));
        auto* wave = dynamic_cast<engine::Label*>(item->getChildByName("wave"));
        // The place number is already part of the name label, as in "1. A", so just the wave is
        // added to it.
        shown.push_back(name->getString() + " " + wave->getString());
    }
    return shown;
}

// The player's own part is the same in each reply: group 77, best wave 12, time 5000 and one
// reward of 300. The ranking test looks for these numbers in GameDataManager at its end.
korvat::GetEndlessResponse endlessReply(const std::vector<std::pair<std::string, int>>& group) {
    korvat::GetEndlessResponse reply;
    korvat::EndlessProto* own = reply.mutable_endlessproto();
    own->set_max_wave(12);
    own->set_myrank(1);
    own->set_team(77);
    own->set_ctime(5000);
    korvat::ItemNumProto* item = own->add_items();
    item->set_item_id(20001);
    item->set_item_num(300);
    // Rows go in exactly as given; sorting them is the dialog's work.
    for (const auto& [name, wave] : group) {
        korvat::RankProto* row = reply.add_otherendlessproto();
        row->set_nickname(name);
        row->set_max_wave(wave);
    }
    return reply;
}

TEST_F(SideModesTest, TheEndlessRankingPutsTheLineUnderTheRewardedPlaces) {
    using Rows = std::vector<std::pair<std::string, int>>;
    // The line falls after the places that earn a reward: at most five, and each with a wave above
    // 0. Waves 12, 7 and 0 put it after two rows, all zeros put it first, and six players above 0
    // still put it after the fifth. Rows with equal waves keep the order of the reply, so Z stays
    // ahead of Y.
    struct Case {
        const char* what;
        Rows group;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"waves 12, 7 and 0",
         {{"A", 12}, {"C", 0}, {"B", 7}},
         {"1. A 12", "2. B 7", "--", "3. C 0"}},
        {"all at wave 0", {{"A", 0}, {"B", 0}}, {"--", "1. A 0", "2. B 0"}},
        {"eight rows, two at 0",
         {{"A", 8}, {"B", 7}, {"Z", 0}, {"C", 6}, {"D", 5}, {"E", 4}, {"F", 3}, {"Y", 0}},
         {"1. A 8", "2. B 7", "3. C 6", "4. D 5", "5. E 4", "--", "6. F 3", "7. Z 0", "8. Y 0"}},
    };
    joinAs({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog is opened anew for each case, because its opening sends the request that the
        // next lines answer.
        EndlessDlg* dialog = open<EndlessDlg>(UIModule::Endless);
        ASSERT_NE(dialog, nullptr);
        const korvat::GetEndlessResponse reply = endlessReply(c.group);
        answer({{td::RequestID::GetEndless, &reply}});
        ASSERT_NE(dialog->GetList(), nullptr);
        EXPECT_EQ(rankingOf(*dialog), c.shown);
        // The picture depends on the group being empty, not on the waves: it stays hidden even
        // when everyone is at wave 0.
        EXPECT_FALSE(nodeOf(*dialog, "Image_no_award")->isVisible());
        dialog->close();
    }
    // The dialogs are closed by now, so these values must have been handed over when the reply
    // arrived.
    GameDataManager* battle = GameDataManager::GetInstance();
    EXPECT_EQ(battle->GetEndlessGroupId(), 77);
    EXPECT_EQ(battle->GetEndlessMaxWave(), 12);
    EXPECT_EQ(battle->GetEndlessMaxWaveTime(), 5000);
    // Three replies came in with one reward each, and one remains: a reply replaces the stored
    // list and does not add to it.
    ASSERT_EQ(battle->GetEndlessReward().size(), 1u);
    EXPECT_EQ(battle->GetEndlessReward()[0].num, 300);
}

TEST_F(SideModesTest, AnEmptyEndlessGroupShowsItsPictureAndNoList) {
    joinAs({});
    EndlessDlg* dialog = open<EndlessDlg>(UIModule::Endless);
    ASSERT_NE(dialog, nullptr);
    const korvat::GetEndlessResponse reply = endlessReply({});
    answer({{td::RequestID::GetEndless, &reply}});
    EXPECT_TRUE(nodeOf(*dialog, "Image_no_award")->isVisible());
    // There is no list at all, rather than one without rows, so callers of GetList() must allow
    // for null.
    EXPECT_EQ(dialog->GetList(), nullptr);
}

TEST_F(SideModesTest, TheSettlementCountdownRunsToLocalMidnight) {
    clock.setNow(86400.0 * 20);  // a local midnight (the test clock keeps UTC)
    joinAs({});
    EndlessDlg* dialog = open<EndlessDlg>(UIModule::Endless);
    ASSERT_NE(dialog, nullptr);
    // At midnight itself the countdown shows a full day, not 0. It also needs no reply, as none
    // was given yet.
    EXPECT_EQ(dialog->GetCountDown(), 86400);
    run(1.f);
    EXPECT_EQ(textOf(*dialog, "Text_time_data"), "23 : 59 : 59");
    // Each part is padded to two digits; the 18429 seconds here are 5 h, 7 min and 9 s.
    EXPECT_EQ(EndlessDlg::CountDownText(5 * 3600 + 7 * 60 + 9), "05 : 07 : 09");
    dialog->close();
    run(2.f);  // the timer went with the dialog
}

TEST_F(SideModesTest, TheEndlessStartNeedsAnAttemptAndSpendsNoneItself) {
    PlayerSetup setup;
    setup.attempts = 0;
    setup.vip = 1;
    // One purchase is left, so the same dialog can go from refused to allowed within this test.
    setup.purchases = 1;
    joinAs(setup);
    EndlessDlg* dialog = open<EndlessDlg>(UIModule::Endless);
    ASSERT_NE(dialog, nullptr);
    const korvat::GetEndlessResponse reply = endlessReply({{"A", 3}});
    answer({{td::RequestID::GetEndless, &reply}});
    EXPECT_EQ(textOf(*dialog, "Text_times"), "0");
    EXPECT_EQ(colourOf(*dialog, "Text_times"), kRed);
    touchNode(*nodeOf(*dialog, "Button_start"));
    EXPECT_EQ(lastToast(),
              g_LM().getMode("errormsg", td::toInt(td::ErrorCode::MISSION_TIME_NOT_ENOUGH)));
    // Battles show up after some frames, so without this run the empty list would prove nothing.
    run(0.1f);
    EXPECT_TRUE(battles.empty());

    touchNode(*nodeOf(*dialog, "Button_add_chance"));
    ASSERT_EQ(shownBoxes().size(), 1u);
    shownBoxes()[0]->PressButton(0);
    const korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{td::RequestID::MallBuy, &ok}});
    // The open dialog updates its count and colour from the purchase's callback, with no
    // reopening.
    EXPECT_EQ(textOf(*dialog, "Text_times"), "1");
    EXPECT_EQ(colourOf(*dialog, "Text_times"), kWhite);
    touchNode(*nodeOf(*dialog, "Button_start"));
    run(0.1f);
    EXPECT_EQ(battles, (std::vector<Battle>{{td::ENDLESS_ID, td::ENDLESS_ID}}));
    // The count is still 1 after the start. The trial tower differs here: its attempt is gone as
    // soon as the start is tapped.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(UIModule::Endless), 1);
}

// ---- bombardment ----------------------------------------------------------------------------

TEST_F(SideModesTest, TheLastBombardmentHeroComesFirstAndKindsNotOwnedFollowGrey) {
    PlayerSetup setup;
    // One level below 20, where the second difficulty opens.
    setup.camp = 19;
    joinAs(setup);
    // Each entry is the hero's id, its kind and its level, so the player owns kinds 1000 and 1300.
    giveHeroes({{5, 1000, 9}, {9, 1300, 4}});
    // A stored 9 is owned and moves to the front. 0 means nothing stored and 42 is not among the
    // heroes, so both fall back to the given order with 5 first.
    for (auto [stored, first] : {std::pair{9, 9}, {0, 5}, {42, 5}}) {
        SCOPED_TRACE(stored);
        // The key is written before the dialog opens, because the order of the heroes is settled
        // during the opening.
        g_LD().SetInt(BombDlg::kLastHeroKey, stored);
        BombDlg* dialog = open<BombDlg>(UIModule::Bombard);
        ASSERT_NE(dialog, nullptr);
        // Two owned heroes plus the four kinds the player lacks.
        ASSERT_EQ(dialog->GetHeroItems().size(), 6u);
        EXPECT_EQ(dialog->GetHeroIDs().front(), first);
        // The current index counts from 1, while the item and id lists count from 0.
        EXPECT_EQ(dialog->GetCurHeroIndex(), 1);
        std::vector<std::int64_t> kinds;
        for (std::size_t i = 2; i < 6; ++i) {
            EXPECT_FALSE(dialog->GetHeroItems()[i].owned);
            // For an entry that is not owned the id is the hero kind, since there is no hero id to
            // show.
            kinds.push_back(dialog->GetHeroItems()[i].id);
        }
        // The kinds rise in order, with 1000 and 1300 left out because they are owned.
        EXPECT_EQ(kinds, (std::vector<std::int64_t>{1100, 1200, 1400, 1500}));
        dialog->close();
    }

    // The last stored value was 42, so hero 5 is first and hero 9 second in this dialog.
    BombDlg* dialog = open<BombDlg>(UIModule::Bombard);
    run(0.1f);  // the tabs select difficulty 1
    EXPECT_EQ(dialog->GetMode(), 1);
    // A tap on a kind not owned changes nothing; on the second hero it selects that hero.
    touchNode(*dialog->GetHeroItems()[3].widget);
    // Item 3 is kind 1200, which is not owned, so the selection must stay on the first hero.
    EXPECT_EQ(dialog->GetCurHeroIndex(), 1);
    touchNode(*dialog->GetHeroItems()[1].widget);
    // List position 1 becomes current index 2, and the name below confirms that it is kind 1300.
    EXPECT_EQ(dialog->GetCurHeroIndex(), 2);
    EXPECT_EQ(textOf(*dialog, "Text_name"), g_LM().getBy("hero1300"));

    // Base level 19: hard is grey and refused with its toast.
    EXPECT_NE(nodeOf(*dialog, "Tab2")->getChildByName(td::kLockedLook), nullptr);
    EXPECT_NE(nodeOf(*dialog, "Tab3")->getChildByName(td::kLockedLook), nullptr);
    touchNode(*nodeOf(*dialog, "Tab2"));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00341"));
    EXPECT_EQ(dialog->GetMode(), 1);
    // A refused tab must not stay selected: the tab control and the mode both remain at 1.
    EXPECT_EQ(dialog->GetTabs()->getCurTableCount(), 1);
}

TEST_F(SideModesTest, TheDifficultiesOfTheSideModesOpenAtTwentyAndThirty) {
    // The second number is how many difficulties are open. At 29 it is still 2, and 30 opens the
    // third.
    for (auto [level, open] : {std::pair{19, 1}, {20, 2}, {29, 2}, {30, 3}}) {
        SCOPED_TRACE(level);
        for (int d = 1; d <= 3; ++d) {
            EXPECT_EQ(td::IsSideModeDifficultyOpen(d, level), d <= open);
        }
    }
    EXPECT_EQ(td::SideModeLockText(3), g_LM().getBy("a00342"));
}

TEST_F(SideModesTest, TheSkillSlotsLockByTheHerosLevel) {
    joinAs({});
    korvat::GetSkillLibResponse skills;
    // The odd entries use skill 2050 and the even ones 2055; the hero refers to the entry ids, not
    // to these skill ids.
    for (int i = 1; i <= 5; ++i) {
        korvat::SkillProto* skill = skills.add_skillproto();
        skill->set_id(i);
        skill->set_skill_id(i % 2 ? 2050 : 2055);
        skill->set_star(1);
    }
    deliver(td::RequestID::GetSkillLib, skills);
    korvat::GetHerosResponse heroes;
    korvat::HeroProto* hero = heroes.add_heroprotos();
    hero->set_id(3);
    hero->set_hid(1000);
    // Level 9 lies between the limits: it passes 5 for the first passive slot and 1 for the first
    // active one, and misses 10 and 20.
    hero->set_level(9);
    for (int id : {1, 2, 3}) {
        hero->add_passiveskill(id);
    }
    hero->add_activeskill(4);
    hero->add_activeskill(0);  // nothing equipped
    deliver(td::RequestID::GetHeros_req, heroes);
    BombDlg* dialog = open<BombDlg>(UIModule::Bombard);
    ASSERT_NE(dialog, nullptr);
    // Passive slots open at 5, 10 and 20, active ones at 1 and 15.
    const bool locked[] = {false, true, true, false};
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        engine::Node* icon =
            nodeOf(*dialog, "Image_skill" + std::to_string(slot))->getChildByName("slotContent");
        ASSERT_NE(icon, nullptr);
        // The lock is shown by tinting the icon with the pressed colour, so a locked slot still
        // has its icon.
        EXPECT_EQ(icon->getColor() == td::BTN_PRESSED_COLOR, locked[slot - 1]);
    }
    // The second active slot holds skill id 0, so it gets no icon, locked or not.
    EXPECT_EQ(nodeOf(*dialog, "Image_skill5")->getChildByName("slotContent"), nullptr);
}

TEST_F(SideModesTest, TheBombardmentStartHandsTheServersWavesToTheBattle) {
    PlayerSetup setup;
    // Two attempts, so that the one spent by the reply can be told from an empty count.
    setup.attempts = 2;
    joinAs(setup);
    giveHeroes({{5, 1000, 9}, {9, 1300, 4}});
    BombDlg* dialog = open<BombDlg>(UIModule::Bombard);
    // The tabs choose difficulty 1 during these frames, and the request's type is checked against
    // it below.
    run(0.1f);
    touchNode(*dialog->GetHeroItems()[1].widget);  // hero 9
    touchNode(*nodeOf(*dialog, "Button_start"));
    touchNode(*nodeOf(*dialog, "Button_start"));  // one start at a time
    std::vector<campaigntest::Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::BombStartRequest request;
    ASSERT_TRUE(request.ParseFromString(sent[0].body));
    EXPECT_EQ(request.type(), 1);

    korvat::BombStartResponse reply;
    // The reply sets no state of its own, and the start is still accepted; the refusal in the next
    // test sets Fail.
    for (auto [id, monster] : {std::pair{1, 5001}, {2, 5003}}) {
        korvat::BombMonsterProto* entry = reply.add_monsters();
        entry->set_id(id);
        entry->set_monster_id(monster);
        entry->set_item_id(21001);
        entry->set_item_num(1);
    }
    answer({{td::RequestID::BombStart, &reply}});
    // The attempt goes from 2 to 1 once the reply is in.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(UIModule::Bombard), 1);
    // The chosen hero is stored with the start, so the next opening puts hero 9 first.
    EXPECT_EQ(g_LD().GetInt(BombDlg::kLastHeroKey), 9);
    const BombData& data = GameDataManager::GetInstance()->GetBombData();
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.hero, 9);
    ASSERT_EQ(data.monsters.size(), 2u);
    // Protobuf messages have no equality operator, so the serialized bytes are compared to show
    // that the wave was handed over unchanged.
    EXPECT_EQ(data.monsters[1].SerializeAsString(), reply.monsters(1).SerializeAsString());
    run(0.1f);
    EXPECT_EQ(battles, (std::vector<Battle>{{td::BOMB_ID, td::BOMB_ID}}));
}

TEST_F(SideModesTest, ARefusedOrImpossibleBombardmentStartStaysOnTheDialog) {
    PlayerSetup setup;
    setup.attempts = 1;
    joinAs(setup);
    // No hero owned: a clear toast, nothing sent.
    BombDlg* dialog = open<BombDlg>(UIModule::Bombard);
    run(0.1f);
    touchNode(*nodeOf(*dialog, "Button_start"));
    EXPECT_EQ(lastToast(), g_LM().getBy("mode_no_hero"));
    EXPECT_EQ(countPosted(td::RequestID::BombStart), 0u);
    // Closed before the heroes arrive: a new hero list reopens an open bombardment entry, and this
    // pointer would then refer to the replaced dialog.
    dialog->close();

    giveHeroes({{5, 1000, 9}});
    dialog = open<BombDlg>(UIModule::Bombard);
    run(0.1f);
    touchNode(*nodeOf(*dialog, "Button_start"));
    korvat::BombStartResponse refused;
    refused.set_state(td::toInt(td::ResponseState::Fail));
    answer({{td::RequestID::BombStart, &refused}});
    EXPECT_EQ(lastToast(), g_LM().getBy("mode_start_refused"));
    // A refusal costs nothing: the single attempt is still there and the dialog stays open for
    // another try.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(UIModule::Bombard), 1);
    run(0.1f);
    EXPECT_TRUE(battles.empty());
    EXPECT_TRUE(g_MC().IsModuleShowing(UIModule::Bombard));

    // No attempt left: the toast, nothing sent.
    SideModeRecords::UpdateDungeonTime(UIModule::Bombard, -1);
    // The count was lowered by hand from 1 to 0, so the check on the client answers and no request
    // goes out.
    touchNode(*nodeOf(*dialog, "Button_start"));
    EXPECT_EQ(lastToast(),
              g_LM().getMode("errormsg", td::toInt(td::ErrorCode::MISSION_TIME_NOT_ENOUGH)));
    EXPECT_EQ(countPosted(td::RequestID::BombStart), 0u);
}

TEST_F(SideModesTest, ANewHeroListReopensTheBombardmentEntry) {
    joinAs({});
    giveHeroes({{5, 1000, 9}});
    BombDlg* first = open<BombDlg>(UIModule::Bombard);
    ASSERT_NE(first, nullptr);
    giveHeroes({{5, 1000, 9}, {6, 1100, 2}});  // the reply raises HERO_DATA_INITED
    // From here on the name open means this list and hides the fixture's open<>() for the rest of
    // the test.
    std::vector<BombDlg*> open = childrenOf<BombDlg>();
    ASSERT_EQ(open.size(), 1u);
    // Just the address of the first dialog is compared; it has been replaced and must not be used
    // any more.
    EXPECT_NE(open[0], first);
    EXPECT_EQ(open[0]->GetHeroIDs().size(), 2u);
    EXPECT_TRUE(g_MC().IsModuleShowing(UIModule::Bombard));
}

TEST_F(SideModesTest, TheSkillCardOffersTheShopOrTheUnequip) {
    joinAs({});
    // The shop is registered so that built can show whether the button opened it.
    registerModule(UIModule::Store);
    SkillData skill;
    skill.skillInfo.id = 2050;  // variable 100#3;120#3;150#4, quality 3
    skill.skillInfo.name = "Blood Rage";
    skill.skillInfo.desc = "Raises own life drain by {1}% for {2} s.";
    skill.star = 0;
    auto card = BombSkillUI::create();
    // The card needs a place in the scene before touches can reach its button.
    scene->addChild(card);
    EXPECT_FALSE(card->GetButton()->isVisible());
    card->RefreshUI(nullptr);  // nothing to show: nothing changes
    EXPECT_FALSE(card->GetButton()->isVisible());

    // A skill not learnt yet: the shop.
    card->RefreshUI(&skill);
    ASSERT_TRUE(card->GetButton()->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(card->GetButton()->getChildByName("title"))->getString(),
              g_LM().getBy("a00115"));
    touchNode(*card->GetButton());
    // For a skill of star 0 the same button leads to the shop, with no callback given.
    EXPECT_EQ(built[UIModule::Store], 1);

    // A learnt skill: the given unequip, or no button without one.
    skill.star = 2;
    int unequipped = 0;
    card->RefreshUI(&skill, [&] { ++unequipped; });
    EXPECT_EQ(dynamic_cast<engine::Label*>(card->GetButton()->getChildByName("title"))->getString(),
              g_LM().getBy("a00096"));
    // The shop opened by the earlier tap is still on top, and it is closed so that the next tap
    // reaches the card.
    g_MC().CloseTopModule();
    touchNode(*card->GetButton());
    EXPECT_EQ(unequipped, 1);
    // Refreshing with no callback also drops the earlier one: the button is hidden instead of
    // keeping an old action.
    card->RefreshUI(&skill);
    EXPECT_FALSE(card->GetButton()->isVisible());

    // The description: the star's values highlighted; a skill without a hero-skill row plain.
    engine::Ptr<engine::Node> label = BombSkillUI::GetSkillLabel(skill);
    auto* rich = dynamic_cast<engine::ui::RichText*>(label.get());
    ASSERT_NE(rich, nullptr);
    std::vector<std::pair<std::string, bool>> pieces;
    // Each piece is reduced to its text and whether it is yellow, which separates the filled-in
    // values from the fixed words.
    for (const engine::ui::RichElement& element : rich->getElements()) {
        pieces.emplace_back(element.text, element.color == td::YELLOW);
    }
    // Star 2 picks the second entry, 120#3, so {1} becomes 120 and {2} becomes 3. The percent sign
    // stays in the plain text after the value.
    EXPECT_EQ(pieces,
              (std::vector<std::pair<std::string, bool>>{{"Raises own life drain by ", false},
                                                         {"120", true},
                                                         {"% for ", false},
                                                         {"3", true},
                                                         {" s.", false}}));
    skill.star = 9;  // held to the highest star
    label = BombSkillUI::GetSkillLabel(skill);
    rich = dynamic_cast<engine::ui::RichText*>(label.get());
    ASSERT_NE(rich, nullptr);
    // Element 0 is the text before the first value, so element 1 is {1}. Star 9 is held to the
    // third entry, 150#4.
    EXPECT_EQ(rich->getElements()[1].text, "150");
    skill.skillInfo.id = 999999;
    label = BombSkillUI::GetSkillLabel(skill);
    EXPECT_NE(dynamic_cast<engine::Label*>(label.get()), nullptr);
}

TEST_F(SideModesTest, TheBombardmentShowsAndHidesTheSkillCardOnItsBackground) {
    joinAs({});
    BombDlg* dialog = open<BombDlg>(UIModule::Bombard);
    SkillData skill;
    skill.skillInfo.id = 2050;
    skill.star = 1;
    dialog->ShowSkillDetail(&skill, {});
    ASSERT_NE(dialog->GetSkillUI(), nullptr);
    EXPECT_EQ(dialog->GetSkillUI()->getParent(), nodeOf(*dialog, "Image_bg"));
    // A negative order sorts the card before siblings that have the default order of 0.
    EXPECT_LT(dialog->GetSkillUI()->getLocalZOrder(), 0);
    dialog->ShowSkillDetail(&skill, {});  // one card at a time
    // Two calls to show are followed by one to hide, so a second card left behind would be found
    // by the check below.
    dialog->HideSkillDetail();
    EXPECT_EQ(dialog->GetSkillUI(), nullptr);
    // The dialog's pointer being null does not prove that the node is gone, so the background is
    // searched by name as well.
    EXPECT_EQ(nodeOf(*dialog, "Image_bg")->getChildByName("BombSkillUI"), nullptr);
}

// ---- collect --------------------------------------------------------------------------------

TEST_F(SideModesTest, ACollectStartHandsTheGoalsOfItsKindAndDifficulty) {
    PlayerSetup setup;
    // Level 30 is the lowest one that opens the third difficulty, which this test selects.
    setup.camp = 30;
    joinAs(setup);
    CollectDlg* dialog = open<CollectDlg>(UIModule::Collect);
    ASSERT_NE(dialog, nullptr);
    run(0.1f);
    EXPECT_EQ(dialog->GetMode(), 1);
    EXPECT_EQ(nodeOf(*dialog, "Tab3")->getChildByName(td::kLockedLook), nullptr);
    EXPECT_EQ(nodeOf(*dialog, "Tab3")->getOpacity(), 255);
    // Difficulty 1: one goal per panel, in the middle.
    engine::Node* rewards = dialog->GetPanel(2)->getChildByName("Panel_rewards");
    ASSERT_EQ(rewards->getChildren().size(), 1u);
    // A single icon sits at half the width of its container.
    EXPECT_FLOAT_EQ(rewards->getChildren()[0]->getPositionX(), rewards->getContentSize().width / 2);

    touchNode(*nodeOf(*dialog, "Tab3"));
    EXPECT_EQ(dialog->GetMode(), 3);
    // The container found earlier is still valid after the change of tab: its icons are replaced,
    // not the panel itself.
    ASSERT_EQ(rewards->getChildren().size(), 2u);
    std::vector<int> shown;
    for (const auto& icon : rewards->getChildren()) {
        shown.push_back(dynamic_cast<TouchIcon*>(icon.get())->GetItemId());
    }
    EXPECT_EQ(shown, (std::vector<int>{20103, 20104}));
    // Two icons in a width of 280 stand 100 apart around the middle at 140, which gives 90 and
    // 190.
    EXPECT_FLOAT_EQ(CollectDlg::IconX(1, 2, 280), 90);
    EXPECT_FLOAT_EQ(CollectDlg::IconX(2, 2, 280), 190);

    touchNode(*dialog->GetPanel(2)->getChildByName("Button_start_1"));
    run(0.1f);
    EXPECT_EQ(battles, (std::vector<Battle>{{6008, 6008}}));
    const std::optional<CollectData>& data = GameDataManager::GetInstance()->GetCollectData();
    // The data is optional, so it must be present before the lines below look into it.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->mode, 3);
    EXPECT_EQ(data->type, 2);
    ASSERT_EQ(data->items.size(), 2u);
    // The goals are keyed by item id: max is the amount to collect and num the progress, which
    // starts at 0.
    EXPECT_EQ(data->items.at(20103).max, 20);
    EXPECT_EQ(data->items.at(20104).num, 0);
    EXPECT_EQ(SideModeRecords::GetDungeonTime(UIModule::Collect), 3);  // the battle spends it
}

TEST_F(SideModesTest, ACollectWithoutAttemptsGreysItsStartsUntilOneIsBought) {
    PlayerSetup setup;
    // At level 19 the second tab is refused, and the third attribute under test, the lack of
    // attempts, does not affect that.
    setup.camp = 19;
    setup.attempts = 0;
    setup.vip = 1;
    setup.purchases = 1;
    joinAs(setup);
    CollectDlg* dialog = open<CollectDlg>(UIModule::Collect);
    run(0.1f);
    auto* start =
        dynamic_cast<engine::ui::Button*>(dialog->GetPanel(1)->getChildByName("Button_start_1"));
    // The lack of attempts shows in the start button's picture as well as in the red count.
    EXPECT_EQ(start->getNormalFile(), "UI/button/huise_duan_button.png");
    EXPECT_EQ(colourOf(*dialog, "Text_times"), kRed);
    touchNode(*nodeOf(*dialog, "Tab2"));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00341"));
    EXPECT_EQ(dialog->GetMode(), 1);

    touchNode(*nodeOf(*dialog, "Button_add_chance"));
    shownBoxes()[0]->PressButton(0);
    const korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{td::RequestID::MallBuy, &ok}});
    // The same button pointer is read again, so the purchase must change the picture in place and
    // not rebuild the panel.
    EXPECT_EQ(start->getNormalFile(), "UI/button/huangse1_duan_button.png");
    EXPECT_EQ(colourOf(*dialog, "Text_times"), kWhite);
}

// ---- trial tower ----------------------------------------------------------------------------

korvat::GetTrialResponse trialFloors(const std::vector<std::pair<int, int>>& floors) {
    korvat::GetTrialResponse reply;
    for (auto [id, type] : floors) {
        korvat::PracticeProto* floor = reply.add_placticeproto();
        floor->set_id(id);
        // Type 1 is a cleared floor whose chest still waits, and type 0 one whose chest is
        // claimed; the ladder test relies on both.
        floor->set_type(type);
        floor->set_item_id(20001);
    }
    return reply;
}

TEST_F(SideModesTest, TheClearedFloorsAreTheLeadingRunOfRecords) {
    joinAs({});
    // max is true when the run reaches the top floor of the difficulty, here with both 101 and 102
    // recorded.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> floors;
        int cleared;
        bool max;
    };
    // Difficulty 1 has the floors 101 and 102.
    const Case cases[] = {{"none", {}, 0, false},
                          {"the first", {{101, 0}}, 1, false},
                          {"only the second", {{102, 1}}, 0, false},
                          {"both", {{101, 0}, {102, 1}}, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialDlg* dialog = open<TrialDlg>(UIModule::Trial);
        ASSERT_NE(dialog, nullptr);
        const korvat::GetTrialResponse reply = trialFloors(c.floors);
        answer({{td::RequestID::GetTrial, &reply}});
        // Counting stops at the first gap, so a record of 102 without 101 gives 0 cleared floors
        // and not 1.
        EXPECT_EQ(dialog->GetCurLevel(1), std::pair(c.cleared, c.max));
        EXPECT_EQ(dialog->GetCurLevelCount(), c.cleared);
        dialog->close();
    }
    EXPECT_FLOAT_EQ(TrialDlg::PedestalHeight(3), 0.7f);
    // A place beyond the table gets the height of the first one.
    EXPECT_FLOAT_EQ(TrialDlg::PedestalHeight(11), TrialDlg::PedestalHeight(1));  // no read past
}

TEST_F(SideModesTest, ATrialLadderMarksTheNextFloorAndClaimsItsChests) {
    PlayerSetup setup;
    setup.attempts = 1;
    joinAs(setup);
    TrialDlg* dialog = open<TrialDlg>(UIModule::Trial);
    ASSERT_NE(dialog, nullptr);
    touchNode(*nodeOf(*dialog, "Button_start"));  // before the first reply: nothing
    // Floor 101 is cleared with its chest waiting, so floor 102 is the next one to fight.
    const korvat::GetTrialResponse reply = trialFloors({{101, 1}});
    answer({{td::RequestID::GetTrial, &reply}});
    ASSERT_EQ(dialog->GetItems().size(), 2u);
    // The lines join neighbouring floors, so there is one fewer than there are floors.
    EXPECT_EQ(dialog->GetLines().size(), 1u);
    EXPECT_EQ(dialog->GetMode(), 1);
    // The router keeps the difficulty that was shown, outside the dialog.
    EXPECT_EQ(g_MC().GetRecentTrialDiff(), 1);
    EXPECT_NE(dialog->GetItems()[0]->getChildByName("reward")->getChildByName("glow"), nullptr);

    // The glowing chest: the claim, the popup of one item, a fresh list.
    touchNode(*dialog->GetItems()[0]->getChildByName("reward"));
    std::vector<campaigntest::Posted> sent = posted();
    // The claim is the sole request here, so the earlier tap on the start sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, td::RequestID::GetTrialReward);
    const korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{td::RequestID::GetTrialReward, &ok}});
    EXPECT_EQ(dialog->GetItems()[0]->getChildByName("reward")->getChildByName("glow"), nullptr);
    // The chest's animation has to stop together with its glow, or a claimed chest would go on
    // moving.
    EXPECT_EQ(dialog->GetItems()[0]->getChildByName("reward")->getNumberOfRunningActions(), 0u);
    // The claim's reply leads to a new request for the floors, and the records change to claimed
    // when that is answered.
    EXPECT_EQ(countPosted(td::RequestID::GetTrial), 1u);
    const korvat::GetTrialResponse claimed = trialFloors({{101, 0}});
    answer({{td::RequestID::GetTrial, &claimed}});
    EXPECT_EQ(dialog->GetRecords().at(101).type, 0);
    // The popup lies above the dialog and has to be gone before the start button can be tapped.
    for (InformationDlg* popup : childrenOf<InformationDlg>()) {
        popup->close();  // the player taps the reward popup away
    }
    run(0.5f);

    // The start: the floor announced without waiting, an attempt spent, the floor handed over.
    touchNode(*nodeOf(*dialog, "Button_start"));
    run(0.1f);
    EXPECT_EQ(battles, (std::vector<Battle>{{7010, 7010}}));
    // The single attempt is spent right at the start.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(UIModule::Trial), 0);
    const auto& trial = GameDataManager::GetInstance()->GetTrialData();
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->mode, 1);
    // One floor is cleared, so the level handed over is the second.
    EXPECT_EQ(trial->level, 2);
    std::vector<int> announced;
    for (const campaigntest::Posted& message : posted()) {
        korvat::TrialBeforeRequest before;
        // The id is compared first, so that the body of some other request is not parsed as this
        // message.
        if (message.id == td::RequestID::TrialBefore && before.ParseFromString(message.body)) {
            announced.push_back(before.id());
        }
    }
    // The floor is announced once, by its own id 102, while the fight itself runs as mission 7010.
    EXPECT_EQ(announced, std::vector<int>{102});
}

TEST_F(SideModesTest, TheStartingForceRollsFromTheValueLastShown) {
    joinAs({});
    // This is a reference to the manager's own data, so the changes below are what the dialog will
    // find.
    TrialData& trial = UserRecordsManager::GetInstance()->GetTrialData();
    trial.UpdateInitRes(-180, 1);  // 600 shown last, 420 now
    // Marks 420 as shown, so the following loss of 100 leaves a gap for the label to roll through.
    trial.UpdateLastRes(1);
    trial.UpdateInitRes(-100, 1);  // last shown 420, now 320
    TrialDlg* dialog = open<TrialDlg>(UIModule::Trial);
    const korvat::GetTrialResponse reply = trialFloors({});
    answer({{td::RequestID::GetTrial, &reply}});
    ASSERT_NE(dialog->GetForceLabel(), nullptr);
    EXPECT_EQ(dialog->GetForceLabel()->GetShownNumber(), 420);
    EXPECT_EQ(dialog->GetForceLabel()->GetNumber(), 320);
    // The new value already counts as shown, so another opening without a change has nothing to
    // roll.
    EXPECT_EQ(trial.GetLastRes(1), 320);
}

}  // namespace
