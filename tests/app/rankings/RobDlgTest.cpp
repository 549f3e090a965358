// Robbing: reached from the dungeon hub, a row for every player but the player with the loot
// clamped to the cap of the player's level, the k-th row raiding the k-th player, the detail kept
// for the next tap and asked again after a failure, one detail request at a time, the popup's
// defenders, and the raid started only by a successful announcement, which takes an attempt.
#include "app/GameDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/layers/MainMenuUI/RobDetailDlg.h"
#include "app/layers/MainMenuUI/RobDlg.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "RankingsFixture.h"

namespace {

using td::RequestID;

// Tests the robbery's list, its popup and the start of a raid without a server: the helpers read
// the posts the dialogs make and feed back replies built here. The usual path is joinAsSelf,
// openFromHub, answerList and tapRow, then an answer made by detail, after which popup finds the
// dialog. A raid goes one step further, through RobBefore, and only a success there adds a battle
// and takes an attempt. The order matters, since an answer needs the request that the step before
// it posted.
class RobDlgTest : public rankingstest::RankingsTest {
protected:
    /// From the dungeon hub by a tap on its first button.
    RobDlg* openFromHub() {
        // The robbery opens after city 1003, so the city is given before the hub's button is
        // tapped.
        giveCities({city(1003)});
        auto* hub = open<BaseDlg>(td::UIModule::Dungeon);
        // ASSERT_NE returns without a value and so cannot stand in a function that returns a
        // pointer; the failure is recorded here and null goes back to the caller.
        EXPECT_NE(hub, nullptr);
        if (!hub) {
            return nullptr;
        }
        touchNode(*nodeOf(*hub, "Button_1"));
        run(0.1f);
        auto dialogs = childrenOf<RobDlg>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    static korvat::PlunderProto rival(const std::string& fid, const std::string& name, int level,
                                      int num) {
        korvat::PlunderProto entry;
        entry.set_fid(fid);
        entry.set_uname(name);
        entry.set_level(level);
        entry.set_num(num);
        entry.set_attack(1000 + level);
        return entry;
    }
    // The entries keep the given order, on which the row numbers in the tests rest.
    void answerList(const std::vector<korvat::PlunderProto>& rivals) {
        korvat::GetRobListResponse reply;
        for (const auto& entry : rivals) {
            *reply.add_zplunderproto() = entry;
        }
        answer({{RequestID::GetRobList, &reply}});
    }
    // An empty list with ok set is a success without defenders, and the popup still opens; with ok
    // false it stays shut. The hero ids count up from 1 in list order.
    static korvat::GetRobDetailResponse detail(std::vector<int> heroes, bool ok = true) {
        korvat::GetRobDetailResponse reply;
        reply.set_state(td::toInt(ok ? td::ResponseState::Success : td::ResponseState::Fail));
        int id = 0;
        for (int hid : heroes) {
            korvat::HeroProto* hero = reply.add_arenaheroproto();
            hero->set_id(++id);
            hero->set_hid(hid);
        }
        return reply;
    }
    // The position counts rows from 1, not entries of the reply, since the player's own entry has
    // no row. A failed assert ends this helper only, and the test goes on.
    void tapRow(RobDlg& dialog, int position) {
        engine::ui::Widget* row = dialog.GetList()->getItem(static_cast<std::size_t>(position - 1));
        ASSERT_NE(row, nullptr);
        touchNode(*row);
        run(0.1f);
    }
    RobDetailDlg* popup() {
        auto found = childrenOf<RobDetailDlg>();
        return found.empty() ? nullptr : found.front();
    }
    /// The body of every GetRobDetail post now waiting.
    std::vector<std::string> detailsAsked() {
        // Keeps the fids in posting order, so comparing the whole vector checks both who was asked
        // about and how often.
        std::vector<std::string> fids;
        for (const campaigntest::Posted& message : posted()) {
            if (message.id == RequestID::GetRobDetail) {
                korvat::GetRobDetailRequest request;
                request.ParseFromString(message.body);
                fids.push_back(request.fid());
            }
        }
        return fids;
    }
};

TEST_F(RobDlgTest, RowsSkipThePlayerAndShowTheLootWithinTheCap) {
    joinAsSelf();
    RobDlg* dialog = openFromHub();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(countPosted(RequestID::GetRobList), 1u);
    answerList({rival(self, "Me", 9, 100), rival("a", "Ash", 7, 900), rival("b", "Birch", 7, -5),
                rival("c", "Cole", 7, 300)});
    // Four entries give three rows, and the loop below reads exactly three.
    ASSERT_EQ(dialog->GetList()->getItems().size(), 3u);
    // The cap at level 7 is 700: 900 is cut to 700, -5 is raised to 0 and 300 stays.
    const char* loot[] = {"700", "0", "300"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* gold = dynamic_cast<engine::ui::Text*>(
            td::FindNode(dialog->GetList()->getItem(i), "Text_gold_data"));
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->getString(), loot[i]) << i;
    }
    // The raid's target stays the amount offered.
    tapRow(*dialog, 1);
    EXPECT_EQ(dialog->GetEnemyData()->num, 900);
    EXPECT_EQ(dialog->GetEnemyData()->name, "Ash");
    EXPECT_EQ(dialog->GetEnemyData()->level, 7);
}

TEST_F(RobDlgTest, TheDetailIsKeptAskedAgainAfterAFailureAndAskedOneAtATime) {
    joinAsSelf();
    RobDlg* dialog = openFromHub();
    answerList({rival(self, "Me", 9, 100), rival("a", "Ash", 7, 900), rival("b", "Birch", 8, 50)});
    tapRow(*dialog, 2);  // Birch: the own entry before it has no row
    tapRow(*dialog, 1);  // while Birch's detail is out: no second request
    EXPECT_EQ(detailsAsked(), std::vector<std::string>{"b"});
    // The failure has to end the wait and leave nothing kept. Otherwise the next tap on Birch
    // would send no request, or would open a popup from an empty detail.
    const auto failed = detail({}, false);
    answer({{RequestID::GetRobDetail, &failed}});
    EXPECT_EQ(popup(), nullptr);

    tapRow(*dialog, 2);
    EXPECT_EQ(detailsAsked(), std::vector<std::string>{"b"});
    const auto two = detail({1000, 1100});
    answer({{RequestID::GetRobDetail, &two}});
    RobDetailDlg* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetRecord().fid, "b");
    EXPECT_EQ(shown->GetRecord().name, "Birch");
    // Two defenders fill slots 1 and 2; slot 3 keeps its panel but has neither light nor hero.
    for (int i = 1; i <= 3; ++i) {
        engine::Node* slot = td::FindNode(shown->GetUIRoot(), "Panel_hero" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(td::FindNode(slot, "srp_light")->isVisible(), i <= 2) << i;
        EXPECT_EQ(td::FindNode(slot, "Node_hero")->getChildByName("hero") != nullptr, i <= 2) << i;
    }
    // Closed and given time to go, so the popup found at the end is a new one.
    shown->close();
    run(1.f);

    // The same player again: the kept detail, no request.
    tapRow(*dialog, 2);
    // No answer is fed in after this tap, so the popup below can come only from the kept detail.
    EXPECT_TRUE(detailsAsked().empty());
    EXPECT_NE(popup(), nullptr);
}

TEST_F(RobDlgTest, TheRaidStartsOnlyAfterItsAnnouncementSucceeds) {
    campaigntest::PlayerSetup setup;
    setup.attempts = 2;
    joinAsSelf(setup);
    RobDlg* dialog = openFromHub();
    answerList({rival("a", "Ash", 7, 900)});
    tapRow(*dialog, 1);
    const auto one = detail({1000});
    answer({{RequestID::GetRobDetail, &one}});
    RobDetailDlg* shown = popup();
    ASSERT_NE(shown, nullptr);
    touchNode(*nodeOf(*shown, "Button_yes_2"));
    std::vector<campaigntest::Posted> sent = posted();
    // The detail request is already answered, so the announcement is the single post waiting.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].id, RequestID::RobBefore);
    korvat::RobBeforeRequest request;
    request.ParseFromString(sent[0].body);
    EXPECT_EQ(request.fid(), "a");
    EXPECT_EQ(request.item_id(), td::ItemID_Gold);
    // The message joins the player's name and the item id with a comma.
    EXPECT_EQ(request.msg(), "Tess," + std::to_string(td::ItemID_Gold));

    const korvat::StateResponse refused = [] {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(td::ResponseState::Fail));
        return reply;
    }();
    answer({{RequestID::RobBefore, &refused}});
    EXPECT_TRUE(battles.empty());
    // A refusal costs nothing: both attempts remain and no battle starts.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Rob), 2);
    // The popup must outlive the refusal, because its button is tapped again below through the
    // same pointer.
    ASSERT_NE(popup(), nullptr);

    run(1.f);
    touchNode(*nodeOf(*shown, "Button_yes_2"));
    korvat::StateResponse ok;
    ok.set_state(td::toInt(td::ResponseState::Success));
    answer({{RequestID::RobBefore, &ok}});
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].mapId, td::ROB_GOLD_ID);
    // Two attempts, one refused announcement and one accepted leave 1.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Rob), 1);
    ASSERT_TRUE(GameDataManager::GetInstance()->GetRobData());
    EXPECT_EQ(GameDataManager::GetInstance()->GetRobData()->name, "Ash");
    // The raid carries the full offer of 900, not the 700 that the cap allows at level 7.
    EXPECT_EQ(GameDataManager::GetInstance()->GetRobData()->num, 900);
}

TEST_F(RobDlgTest, WithoutAttemptsARowRefusesAndThePurchaseIsStillOffered) {
    campaigntest::PlayerSetup setup;
    // No attempts but one purchase left: the row must refuse while the button for more attempts
    // still leads to the message box.
    setup.attempts = 0;
    setup.purchases = 1;
    joinAsSelf(setup);
    RobDlg* dialog = openFromHub();
    answerList({rival("a", "Ash", 7, 900)});
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(nodeOf(*dialog, "Text_times"))->getTextColor(),
              td::RED);
    tapRow(*dialog, 1);
    // The refusal comes before the detail is asked for, so the tap leaves a toast and no post.
    EXPECT_TRUE(detailsAsked().empty());
    EXPECT_FALSE(lastToast().empty());
    touchNode(*nodeOf(*dialog, "Button_add_chance"));
    run(0.2f);
    EXPECT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);
}

TEST_F(RobDlgTest, ThePopupRefusesWithoutStaminaAndAnOutsideTouchClosesIt) {
    campaigntest::PlayerSetup setup;
    setup.stamina = 0;
    joinAsSelf(setup);
    RobDlg* dialog = openFromHub();
    answerList({rival("a", "Ash", 7, 900)});
    tapRow(*dialog, 1);
    // A success without heroes still opens the popup, which lets the test reach the raid button
    // with no stamina.
    const auto none = detail({});
    answer({{RequestID::GetRobDetail, &none}});
    RobDetailDlg* shown = popup();
    ASSERT_NE(shown, nullptr);
    touchNode(*nodeOf(*shown, "Button_yes_2"));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00351"));
    // Stamina is checked before the announcement, so the server hears nothing of the refused raid.
    EXPECT_EQ(countPosted(RequestID::RobBefore), 0u);
    // A point near the screen's corner, outside the popup's panel; the run after it gives the
    // popup time to close.
    touch({5, 5});
    run(0.5f);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
