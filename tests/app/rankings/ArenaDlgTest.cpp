// The arena's entry: reached from the play hub, a card for every rival but the player, the k-th
// card fighting the k-th rival with the record the battle gets, the start's refusals, the shown
// rank rolling to the newest one, the log's sentences, arrows and ages, the reward rows, a tab
// switch dropping the choice and the gold-note count following the backpack.
#include "app/GameDataManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/PlayLayer.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

#include "RankingsFixture.h"

#include <gmock/gmock.h>

namespace {

using td::RequestID;

// Plays the arena dialog with replies made up by the test, so no server takes part. A test joins,
// opens the dialog by a tap in the play hub, which posts the arena request, and then hands in
// rivals, logs and the player's rank with answerArena. Taps on cards and buttons drive the dialog
// from there. The outcome is read from the dialog itself, from the battles the fixture records and
// from the PVP record that GameDataManager holds for the coming fight.
class ArenaDlgTest : public rankingstest::RankingsTest {
protected:
    /// From the play hub by a tap on its arena button.
    ArenaDlg* openFromHub() {
        auto* hub = open<BaseDlg>(td::UIModule::Playground);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // noted here and nullptr handed back for the caller to assert on.
        EXPECT_NE(hub, nullptr);
        if (!hub) {
            return nullptr;
        }
        run(0.1f);
        touchNode(*nodeOf(*hub, "Button_arena"));
        run(0.1f);
        auto dialogs = childrenOf<ArenaDlg>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    /// The arena reply: rivals (the player among them at rank 4) and logs.
    void answerArena(std::vector<korvat::OtherArenaProto> rivals,
                     std::vector<korvat::ArenaLogProto> logs = {}, int rank = 4) {
        korvat::GetPVPDataResponse reply;
        for (auto& entry : rivals) {
            *reply.add_otherarena() = entry;
        }
        for (auto& entry : logs) {
            *reply.add_arenglogs() = entry;
        }
        // The player's rank travels apart from the rivals, so a test that lists the player among
        // them has to give both the same number, 4 by default.
        reply.mutable_arenaproto()->set_rank(rank);
        answer({{RequestID::GetPVPData_req, &reply}});
        run(0.1f);  // the tab group selects its first tab on the next tick
    }
    void tapCard(ArenaDlg& dialog, int position) {
        // Positions count from 1, as GetCurrIndex does, while list items count from 0: position 3
        // is item 2. Position 0 would wrap round to a huge index.
        engine::ui::Widget* card = dialog.GetList()->getItem(static_cast<std::size_t>(position - 1));
        ASSERT_NE(card, nullptr);
        touchNode(*card);
    }
    // srank is the player's rank before the fight and erank the one after it, so 9 and 3 make a
    // rise of 6.
    static korvat::ArenaLogProto log(int result, const std::string& name, int srank, int erank,
                                     std::int64_t time) {
        korvat::ArenaLogProto entry;
        entry.set_result(result);
        entry.set_other_name(name);
        entry.set_other_id("id-" + name);
        entry.set_srank(srank);
        entry.set_erank(erank);
        entry.set_time(time);
        return entry;
    }
    static std::string labelText(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "<none>";
    }
};

TEST_F(ArenaDlgTest, EveryRivalButThePlayerHasACardAndTheKthCardFightsTheKthRival) {
    joinAsSelf();
    ArenaDlg* dialog = openFromHub();
    ASSERT_NE(dialog, nullptr);
    // Opening the dialog must have posted its request before a reply is handed in.
    ASSERT_EQ(countPosted(RequestID::GetPVPData_req), 1u);
    // Sent out of order, with the player in the middle and one rival without a rank, so both the
    // sorting and the skipping are put to work.
    answerArena({rival("a", "Ash", 3, 900), rival(self, "Me", 4), rival("b", "Birch", 5, 800),
                 rival("c", "Cole", std::nullopt, 700)});
    // By rank: Cole (none), Ash, Me, Birch; the player has no card.
    ASSERT_EQ(dialog->GetList()->getItems().size(), 3u);
    // The mark is a picture for the first places and a label with the number for lower ones, hence
    // the different casts below.
    auto rankMark = [&](std::size_t i) {
        return td::FindNode(dialog->GetList()->getItem(i), "Node_rank")->getChildByName("rank");
    };
    // Cole was sent without a rank, yet sorts first and carries the first-place picture.
    auto* first = dynamic_cast<engine::Sprite*>(rankMark(0));
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(first->getTexture()->name(), ::testing::HasSubstr("UI/words/no01.png"));
    auto* third = dynamic_cast<engine::Sprite*>(rankMark(1));
    ASSERT_NE(third, nullptr);
    EXPECT_THAT(third->getTexture()->name(), ::testing::HasSubstr("UI/words/no03.png"));
    // The label shows the rival's rank, 5, and not the card's position, 3.
    EXPECT_EQ(labelText(rankMark(2)), "5");

    // The third card tells a right lookup from a wrong one: in the sorted list with the player
    // still in it, the third entry is Me, and Birch is the fourth.
    tapCard(*dialog, 3);  // Birch, after the player's own entry
    EXPECT_EQ(dialog->GetCurrIndex(), 3);
    touchNode(*nodeOf(*dialog, "Button_start_4"));
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].mapId, td::ARENA_ID);
    const auto& info = GameDataManager::GetInstance()->GetCurPVPInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, "b");
    EXPECT_EQ(info->enemyName, "Birch");
    EXPECT_EQ(info->enemyRank, 5);
    EXPECT_EQ(info->enemyZhanli, 800);
    EXPECT_EQ(info->enemyHeadId, 2);
    // Comes from the rank sent beside the rivals, not from a rival's entry.
    EXPECT_EQ(info->myRank, 4);
    EXPECT_FALSE(info->isFriend);
    // Neither stamina taken nor a request sent: the battle does both.
    EXPECT_EQ(model->GetStamina(), 100);
}

TEST_F(ArenaDlgTest, TheStartRefusesWithoutAChoiceOrStamina) {
    campaigntest::PlayerSetup setup;
    setup.stamina = 1;
    joinAsSelf(setup);
    ArenaDlg* dialog = openFromHub();
    ASSERT_NE(dialog, nullptr);
    // Guards the premise: with a cost of 1 the single point of stamina would do, and the test
    // would prove nothing.
    ASSERT_GT(dialog->GetStaminaCost(), 1);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(nodeOf(*dialog, "Text_stam_data"))->getTextColor(),
              td::RED);
    // Stamina is short here as well, yet the toast is about the choice, so that check comes first.
    // Only with a card chosen does the lack of stamina show.
    touchNode(*nodeOf(*dialog, "Button_start_4"));  // before any reply: no card to choose
    EXPECT_EQ(lastToast(), g_LM().getBy("a00339"));
    answerArena({rival("a", "Ash", 3)});
    tapCard(*dialog, 1);
    run(1.f);  // the press effect of the first tap
    touchNode(*nodeOf(*dialog, "Button_start_4"));
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);  // the offer of the stamina exchange
}

TEST_F(ArenaDlgTest, TheShownRankRollsToTheNewestAndTheNextFightCarriesIt) {
    joinAsSelf();
    ArenaDlg* dialog = openFromHub();
    answerArena({rival("a", "Ash", 3)}, {}, 40);
    ASSERT_NE(dialog->GetRankLabel(), nullptr);
    // The first rank is in place within the tenth of a second that answerArena runs; a roll is
    // needed for later changes.
    EXPECT_EQ(dialog->GetRankLabel()->GetNumber(), 40);
    // A fight moved the player up: the next reply's rank rolls the label.
    model->SendGetPVPDataRequest();
    answerArena({rival("a", "Ash", 3)}, {}, 12);
    // Long enough for the roll from 40 to 12 to end, as the label's number is compared after it.
    run(2.f);
    EXPECT_EQ(dialog->GetRankLabel()->GetNumber(), 12);
    // Chosen after the second reply, so the record has to carry 12 and not the 40 the dialog
    // opened with.
    tapCard(*dialog, 1);
    touchNode(*nodeOf(*dialog, "Button_start_4"));
    ASSERT_TRUE(GameDataManager::GetInstance()->GetCurPVPInfo());
    EXPECT_EQ(GameDataManager::GetInstance()->GetCurPVPInfo()->myRank, 12);
}

TEST_F(ArenaDlgTest, TheLogTellsWhoChallengedWhomWithArrowsAndAges) {
    joinAsSelf();
    ArenaDlg* dialog = openFromHub();
    // The ages are counted from the server's time, so the entries are dated back from it and the
    // texts do not depend on the clock of the machine.
    const auto now = model->GetServerTime();
    // Ages are cut down to whole units: 30 seconds give 0 minutes, 3600 give 1 hour, 172800 give 2
    // days. The ranks cover a rise of 6 (9 to 3), a fall of 4 (3 to 7) and no change (7 to 7).
    answerArena({rival("a", "Ash", 3)},
                {log(1, "Ash", 9, 3, now - 30), log(3, "Birch", 3, 7, now - 3600),
                 log(2, "Cole", 7, 7, now - 2 * 86400)});
    // A card is chosen first so that the index of 0 after the switch shows a choice being dropped,
    // not one that was never made.
    tapCard(*dialog, 1);
    dialog->GetTabs()->changeCount(2);
    EXPECT_EQ(dialog->GetCurrIndex(), 0);
    ASSERT_EQ(dialog->GetList()->getItems().size(), 3u);
    struct Row {
        const char* sentence;
        const char* arrow;  ///< nullptr: none
        const char* change;
        const char* age;
        const char* result;
    };
    // In the order the logs were sent. Result 1 is a won challenge of the player's own, 2 a
    // challenge from a rival that was held off, 3 one that was lost.
    const Row rows[] = {
        {"You challenged Ash", ArenaDlg::kRiseArrow, "6", "0 minites ago", ArenaDlg::kSuccessIcon},
        {"Birch challenged you", ArenaDlg::kFallArrow, "4", "1 hours ago", ArenaDlg::kFailureIcon},
        {"Cole challenged you", nullptr, "", "2 days ago", ArenaDlg::kSuccessIcon},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        engine::Node* item = dialog->GetList()->getItem(i);
        std::string sentence;
        // The sentence is rich text laid out as several labels, so their strings are joined before
        // the comparison.
        for (const auto& part : td::FindNode(item, "Text_log")->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(part.get())) {
                sentence += label->getString();
            }
        }
        EXPECT_EQ(sentence, rows[i].sentence);
        auto* arrow = dynamic_cast<engine::Sprite*>(item->getChildByName("Image_arrow"));
        if (rows[i].arrow) {
            ASSERT_NE(arrow, nullptr);
            EXPECT_THAT(arrow->getTexture()->name(), ::testing::HasSubstr(rows[i].arrow));
            EXPECT_EQ(labelText(item->getChildByName("Text_change")), rows[i].change);
        } else {
            // Without a change of rank the node itself is absent, not merely hidden.
            EXPECT_EQ(arrow, nullptr);
        }
        EXPECT_EQ(labelText(item->getChildByName("Text_time")), rows[i].age);
        auto* result = dynamic_cast<engine::Sprite*>(item->getChildByName("Image_result"));
        ASSERT_NE(result, nullptr);
        EXPECT_THAT(result->getTexture()->name(), ::testing::HasSubstr(rows[i].result));
    }

    // Back on the challenge tab nothing is chosen and the start refuses.
    dialog->GetTabs()->changeCount(1);
    // Coming back does not restore the earlier choice of Ash; the refused start below confirms it
    // with stamina to spare.
    EXPECT_EQ(dialog->GetCurrIndex(), 0);
    run(1.f);
    touchNode(*nodeOf(*dialog, "Button_start_4"));
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(lastToast(), g_LM().getBy("a00339"));
}

TEST_F(ArenaDlgTest, RewardRowsNameASingleRankOrARange) {
    struct Case {
        double low, high;
        const char* text;
    };
    // A range from 2 to 3 still names one rank, NO.2, while 4 to 10 names both ends. The text is
    // made from the row alone, so this part needs no dialog.
    for (const Case& c : {Case{1, 1, "NO.1"}, Case{2, 3, "NO.2"}, Case{4, 10, "NO.4-NO.10"}}) {
        ArenaAwardInfo row;
        row.level = td::Range{c.low, c.high};
        EXPECT_EQ(ArenaDlg::RewardRankText(row), c.text);
    }
    joinAsSelf();
    ArenaDlg* dialog = openFromHub();
    // Even an empty reply leaves the reward tab with its rows, as they are taken from the award
    // table and not from the reply.
    answerArena({});
    dialog->GetTabs()->changeCount(3);
    EXPECT_EQ(dialog->GetList()->getItems().size(),
              CommonInfoManager::GetInstance()->GetArenaAwardInfo().size());
    EXPECT_FALSE(nodeOf(*dialog, "Panel_start")->isVisible());
}

TEST_F(ArenaDlgTest, TheGoldNoteCountFollowsTheBackpackAndLeadsToTheShopAndTheLeaderboard) {
    joinAsSelf();
    ArenaDlg* dialog = openFromHub();
    answerAll();
    // Given while the dialog is already open, so the count shows only if the dialog follows the
    // backpack.
    giveItems({{td::ItemID_Check, 7}});
    EXPECT_EQ(textOf(*dialog, "Text_ticket"), g_LM().getBy("it00075") + ":7");
    // Registered so that the fixture counts how often the shop is built.
    registerModule(td::UIModule::Store);
    touchNode(*nodeOf(*dialog, "Image_goldnote"));
    run(0.3f);
    ASSERT_EQ(built[td::UIModule::Store], 1);
    // The shop lies on top and has to be gone before the leaderboard's picture can be touched.
    g_MC().CloseTopModule();
    run(1.f);
    touchNode(*nodeOf(*dialog, "Image_leaderboard"));
    run(0.3f);
    EXPECT_TRUE(g_MC().IsModuleShowing(td::UIModule::Rank));
}

}  // namespace
