// The player card and the dialogs it leads to: the portrait picker, the name dialog, the
// honour ladder and the settings, reached by taps from the card.
#include "ProfileFixture.h"

#include "app/layers/MainMenuUI/PortraitDlg.h"
#include "app/layers/NameDlg.h"
#include "app/layers/worldmap/HonorDlg.h"
#include "app/layers/worldmap/PlayerInfoDlg.h"
#include "app/layers/worldmap/SettingDlg.h"
#include "app/widgets/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"

#include "pb/MissionProto.pb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace profiletest {
namespace {

// Plays the dialogs through touches and simulated time, then compares three things: what the
// widgets show, what was posted to the server and what the model holds. A test opens a dialog
// through its module, with create() or by a tap on the card, and feeds server answers in through
// deliver or answerState. The helpers build on one another: openPicker starts from openCard, and
// tapPortrait takes its touch point from the picker's own layout constants. SettingsTest extends
// the fixture with a storage file and with sound switches that outlive a single test, so it puts
// them back at both ends.
class CardTest : public ProfileTest {
protected:
    // Gives the card half a second to come up before anything is tapped. The cast can fail, so
    // callers check the result before they use it.
    PlayerInfoDlg* openCard() {
        auto* card = keep(dynamic_cast<PlayerInfoDlg*>(g_MC().OpenModule(td::UIModule::PlayerInfo)));
        run(0.5f);
        return card;
    }
    // Goes through the card's portrait button rather than creating the picker directly, so the
    // card is open as well while a test works on the picker.
    PortraitDlg* openPicker() {
        PlayerInfoDlg* card = openCard();
        EXPECT_NE(card, nullptr);
        tap(*card, "Button_head");
        return top<PortraitDlg>();
    }
    // Feeds in a soldier list with this one role, as a server reply. With role 301 portrait 3
    // opens, in addition to 1 and 2, which need nothing from the tests.
    void ownSoldier(int roleId) {
        korvat::GetSoldiersResponse reply;
        reply.add_roleprotos()->set_role_id(roleId);
        deliver(RequestID::GetSoldiers, reply);
    }
    /// Taps grid place `index` (from 1) of the picker where a player's finger would land.
    void tapPortrait(PortraitDlg& picker, int index) {
        // Places count from 1, rows and columns from 0. With five a row, place 5 is row 0, column
        // 4, and place 7 is row 1, column 1.
        const int row = (index - 1) / PortraitDlg::kPerRow;
        const int column = (index - 1) % PortraitDlg::kPerRow;
        engine::ui::Widget* item = picker.GetList()->getItem(static_cast<std::size_t>(row));
        // A failed ASSERT returns from this helper, not from the test that called it, so the test
        // runs on to its own checks without a touch having been made.
        ASSERT_NE(item, nullptr);
        // The point is in the row's own space: each column adds one kFrameGap, so place 3 lies two
        // gaps to the right of place 1, and y is the middle of the row. convertToWorldSpace then
        // allows for where the list has put the row.
        const float x = PortraitDlg::kFirstFrame + PortraitDlg::kFrameGap * float(column) + 48;
        touch(item->convertToWorldSpace({x, PortraitDlg::kRowHeight / 2}));
        run(0.5f);
    }
    /// The portrait ids of one picker row, left to right.
    static std::vector<int> rowIds(PortraitDlg& picker, int row) {
        std::vector<int> ids;
        engine::ui::Widget* item = picker.GetList()->getItem(static_cast<std::size_t>(row));
        // A missing or empty row gives an empty list, so the comparison in the test fails with a
        // readable difference instead of reading a child that is not there.
        if (!item || item->getChildren().empty()) {
            return ids;
        }
        // The frames are not direct children of the row: its first child holds them, and each
        // frame's tag is its portrait id.
        for (const auto& frame : item->getChildren().front()->getChildren()) {
            ids.push_back(frame->getTag());
        }
        return ids;
    }
};

TEST_F(CardTest, ShowsThePlayerAndFallsBackToTheFirstPortrait) {
    model->SetUId("777");
    joinAs("", 500, 900, 42);  // no name, rank 4 of the table (need 900), a portrait it lacks
    PlayerInfoDlg* card = openCard();
    ASSERT_NE(card, nullptr);
    // Without a nickname the card builds a name from the user id, with "NO." in front; the id
    // field below shows the same text without that prefix.
    EXPECT_EQ(textOf(*card, "Text_name"), "NO.777_kestro");
    EXPECT_EQ(find<engine::ui::TextField>(*card, "TextField_uid")->getString(), "777_kestro");
    EXPECT_EQ(textOf(*card, "Text_repu"), g_LM().getBy("it00003") + ":900");
    EXPECT_EQ(textOf(*card, "Text_uidTitle"), g_LM().getBy("a00105"));
    ASSERT_NE(card->GetPortraitImage(), nullptr);
    // Portrait 42 is not in the table, so the picture of portrait 1 stands in for it.
    EXPECT_EQ(card->GetPortraitImage()->getTextureFile(), "UI/touxiang/1.png");
    auto* emblem = dynamic_cast<engine::Sprite*>(find(*card, "Button_honor")->getChildByName("Emblem"));
    ASSERT_NE(emblem, nullptr);
    EXPECT_FLOAT_EQ(emblem->getScale(), 0.6f);
}

TEST_F(CardTest, MarksTheAchievementsButtonOnlyForAnUnclaimedFinishedOne) {
    using S = td::AchievementState;
    // The state decides, not the progress: achievement 2 at 1000 is already claimed and gives no
    // mark. The three marked cases take one finished achievement from each of the dialog's tabs,
    // so a check that skipped a tab would fail here.
    const struct {
        const char* what;
        std::vector<std::tuple<int, int, S>> list;
        bool marked;
    } cases[] = {
        {"nothing finished", {}, false},
        {"in progress", {{2, 10, S::Incomplete}}, false},
        {"claimed", {{2, 1000, S::Received}, {3, 1, S::Received}}, false},
        {"general finished", {{1, 100, S::Complete}}, true},
        {"missions finished", {{12, 1, S::Complete}}, true},
        {"exploration finished", {{3, 1, S::Complete}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        joinAs();  // every achievement Incomplete again
        setAchievements(c.list);
        PlayerInfoDlg* card = openCard();
        ASSERT_NE(card, nullptr);
        // The rule and the button are compared separately: CheckAchieve must give the answer, and
        // the card opened for this case must have turned it into a RedPoint child.
        EXPECT_EQ(PlayerInfoDlg::CheckAchieve(), c.marked);
        EXPECT_EQ(card->GetAchieveBtn()->getChildByName("RedPoint") != nullptr, c.marked);
        // Closes the card before the next case, whose card has to be built from the new
        // achievement states.
        card->close();
        run(0.5f);
    }
}

TEST_F(CardTest, UnlocksPortraitsByWhatThePlayerHas) {
    // The player gets one thing of each kind, a soldier, a mission and a hero, because portraits
    // ask for different kinds.
    ownSoldier(301);
    korvat::GetMissionsResponse missions;
    missions.add_missions()->set_missionid(1003);
    deliver(RequestID::GetMissions_req, missions);
    korvat::GetHerosResponse heroes;
    korvat::HeroProto* hero = heroes.add_heroprotos();
    hero->set_id(9);
    hero->set_hid(1300);
    deliver(RequestID::GetHeros_req, heroes);
    const auto& all = WardenInfoManager::GetInstance()->GetAllPortraitInfo();
    // Portrait 7 is left out of the cases: it writes a debug message, which would spoil the check
    // for an empty log after the loop.
    const struct {
        int id;
        bool open;
    } cases[] = {{1, true},  {3, true},  {4, true},  {5, true},  {6, false},
                 {8, false}, {9, false}, {10, false}, {11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PortraitDlg::CheckUnlock(all.at(c.id)), c.open);
    }
    // Has to come before portrait 7 is tried. It shows that the nine well-formed entries, open or
    // locked, are read without a complaint.
    EXPECT_TRUE(debugMessages.empty());
    // A malformed condition counts as locked and is reported with the portrait's id; it does not
    // stop the check.
    EXPECT_FALSE(PortraitDlg::CheckUnlock(all.at(7)));  // "1": a kind without an id
    EXPECT_EQ(debugMessages, std::vector<std::string>{"Portrait info error,id=7"});
}

TEST_F(CardTest, PickerListsTheUnlockedFirstFiveARow) {
    ownSoldier(301);  // portraits 1, 2 and 3 open
    PortraitDlg* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Eleven portraits at five a row make rows of 5, 5 and 1.
    ASSERT_EQ(picker->GetList()->getItems().size(), 3u);
    EXPECT_EQ(rowIds(*picker, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rowIds(*picker, 1), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(rowIds(*picker, 2), (std::vector<int>{11}));
    // The current portrait carries the selection frame, and only it.
    engine::Node* firstRow = picker->GetList()->getItem(0)->getChildren().front().get();
    // getChildByTag finds a frame by its portrait id, since the frames are tagged with it;
    // portrait 1 is the current one here.
    EXPECT_NE(firstRow->getChildByTag(1)->getChildByName("Selected"), nullptr);
    EXPECT_EQ(firstRow->getChildByTag(2)->getChildByName("Selected"), nullptr);
}

TEST_F(CardTest, PickerTapsChooseByColumn) {
    PlayerInfoDlg* card = openCard();
    ASSERT_NE(card, nullptr);
    tap(*card, "Button_head");
    PortraitDlg* picker = top<PortraitDlg>();
    ASSERT_NE(picker, nullptr);
    // Unlocked: 1, 2; locked in id order: 3 .. 11. Place 3 holds portrait 3, locked.
    tapPortrait(*picker, 3);
    // A locked portrait answers with a toast, and the picker stays open for another choice.
    EXPECT_EQ(lastToast(), g_LM().getBy("a00350"));
    EXPECT_FALSE(picker->IsClosing());
    EXPECT_TRUE(posted(RequestID::ModifyUserDetails).empty());
    // The current portrait closes without a request.
    tapPortrait(*picker, 1);
    EXPECT_TRUE(picker->IsClosing());
    EXPECT_TRUE(posted(RequestID::ModifyUserDetails).empty());
    // IsClosing is already true while the picker is still on its way out. The wait lets it go, so
    // that top finds the newly opened one.
    run(1.f);

    tap(*card, "Button_head");
    picker = top<PortraitDlg>();
    ASSERT_NE(picker, nullptr);
    tapPortrait(*picker, 2);
    const std::vector<Posted> sent = posted(RequestID::ModifyUserDetails);
    ASSERT_EQ(sent.size(), 1u);
    const auto request = sent[0].as<korvat::ModifyUserDetailsRequest>();
    EXPECT_EQ(request.image_id(), 2);
    // Portrait and nickname travel in the same request type, so the unused field must stay unset,
    // or a change of picture would also carry a name.
    EXPECT_FALSE(request.has_nickname());
    EXPECT_EQ(model->GetPortrait(), 2);  // applied before any reply
    EXPECT_EQ(card->GetPortraitImage()->getTextureFile(), "UI/touxiang/2.png");
    EXPECT_TRUE(picker->IsClosing());
    // A place past the last portrait does nothing.
    picker->OnBtnClicked(12);
}

TEST_F(CardTest, PickerClosesOnATouchOutsideItsPanelOnly) {
    PortraitDlg* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    engine::Node* panel = find(*picker, "Panel");
    // The point is given in the panel's own space and converted, so it stays inside the panel
    // wherever that is placed; {5, 5} further down is a plain screen position.
    touch(panel->convertToWorldSpace({20, 20}));  // inside the panel, beside the list
    run(0.5f);
    EXPECT_FALSE(picker->IsClosing());
    touch({5, 5});
    run(0.5f);
    EXPECT_TRUE(picker->IsClosing());
}

TEST_F(CardTest, FirstNamingIsFreeAndOnlyAnAcceptedNameEndsIt) {
    joinAs("");
    PlayerInfoDlg* card = openCard();
    ASSERT_NE(card, nullptr);
    tap(*card, "Button_name");
    // The card gives way to the name dialog instead of staying open beneath it.
    EXPECT_TRUE(card->IsClosing());
    NameDlg* dlg = top<NameDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->HaveName());
    // The random button is hidden during a first naming.
    EXPECT_FALSE(dlg->GetRandomBtn()->isVisible());
    auto* prompt = dynamic_cast<engine::ui::RichText*>(find(*dlg, "Text_prompt"));
    ASSERT_NE(prompt, nullptr);

    touch({5, 5});  // outside the box: a first naming stays
    run(0.5f);
    EXPECT_FALSE(dlg->IsClosing());

    touchNode(*dlg->GetConfirmBtn());  // empty
    run(1.5f);  // the press effect ends
    EXPECT_EQ(lastToast(), g_LM().getBy("a00302"));
    EXPECT_TRUE(posted(RequestID::ModifyUserDetails).empty());

    // The field takes 18 characters and no more.
    dlg->GetEditBox()->GetField()->insertText("Ingrid Stormbreaker of the North");
    // Longer input is cut, not refused: "Ingrid" (6), a space and "Stormbreake" (11) make exactly
    // 18.
    EXPECT_EQ(dlg->GetEditBox()->getText(), "Ingrid Stormbreake");
    dlg->GetEditBox()->setText("Ingrid");
    touchNode(*dlg->GetConfirmBtn());
    run(1.f);
    const std::vector<Posted> sent = posted(RequestID::ModifyUserDetails);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].as<korvat::ModifyUserDetailsRequest>().nickname(), "Ingrid");

    // A refusal must leave the typed text in place and the model without a name, so that the
    // player can try again and the naming still counts as the first.
    answerState(RequestID::ModifyUserDetails, td::ResponseState::Fail);
    run(0.5f);
    EXPECT_FALSE(dlg->IsClosing());
    EXPECT_EQ(dlg->GetEditBox()->getText(), "Ingrid");
    EXPECT_FALSE(model->GetNickname().second);

    run(1.f);
    touchNode(*dlg->GetConfirmBtn());
    run(0.5f);
    answerState(RequestID::ModifyUserDetails, td::ResponseState::Success);
    run(1.f);
    // The second value tells whether the player has a real nickname; it turns true with the
    // accepted reply, not with the request.
    EXPECT_EQ(model->GetNickname(), (std::pair<std::string, bool>{"Ingrid", true}));
    EXPECT_TRUE(top<NameDlg>() == nullptr);
}

TEST_F(CardTest, RenameNeedsTheCostAndAnOutsideTapCloses) {
    // The two cases sit on either side of the price: 199 diamonds are one too few, 200 are just
    // enough.
    const struct {
        int diamonds;
        bool sent;
    } cases[] = {{199, false}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        joinAs("Tess", c.diamonds);
        auto dlg = NameDlg::create();
        td::popView(dlg, false);
        run(0.2f);
        EXPECT_TRUE(dlg->HaveName());
        dlg->GetEditBox()->setText("Tessa");
        touchNode(*dlg->GetConfirmBtn());
        run(0.5f);
        EXPECT_EQ(posted(RequestID::ModifyUserDetails).size(), c.sent ? 1u : 0u);
        // With enough diamonds the dialog waits for the server's answer before it closes; without
        // them it closes at once and nothing is posted.
        EXPECT_EQ(dlg->IsClosing(), !c.sent);  // short of diamonds: the shortage box and out
        if (c.sent) {
            answerState(RequestID::ModifyUserDetails, td::ResponseState::Success);
            run(1.f);
            EXPECT_TRUE(dlg->IsClosing());
        }
        run(1.f);
        // Clears away what the case left open, such as the shortage box, so the next case's
        // touches reach its own dialog.
        for (auto* box : childrenOf<BaseDlg>()) {
            box->close();
        }
        run(1.f);
    }
    // A player who already has a name may leave by touching outside, unlike in a first naming.
    joinAs("Tess");
    auto dlg = NameDlg::create();
    td::popView(dlg, false);
    run(0.2f);
    touch({5, 5});
    run(0.5f);
    EXPECT_TRUE(dlg->IsClosing());
}

TEST_F(CardTest, NameDialogReportsItsLeavingAndIgnoresPortraitReplies) {
    joinAs("");
    auto* dlg = keep(dynamic_cast<NameDlg*>(g_MC().OpenModule(td::UIModule::Name)));
    ASSERT_NE(dlg, nullptr);
    run(0.5f);
    int firstEnterChecks = 0;
    auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::CHECK_FIRST_ENTER), [&](engine::EventCustom&) { ++firstEnterChecks; });
    // A portrait change's reply shares the message id: it names no nickname.
    PortraitDlg::create(1)->OnBtnClicked(2);
    run(0.2f);
    answerState(RequestID::ModifyUserDetails, td::ResponseState::Success);
    run(0.5f);
    EXPECT_FALSE(dlg->IsClosing());
    EXPECT_FALSE(model->GetNickname().second);
    dlg->close();
    run(1.f);
    // Closing the dialog without a name still sends the event, and exactly once.
    EXPECT_EQ(firstEnterChecks, 1);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(CardTest, HonourLadderRunsAlongTwoRowsAndSelectsTheReachedRank) {
    // Rank 5 needs 1600 in the fixture table.
    joinAs("Tess", 500, 1600);
    PlayerInfoDlg* card = openCard();
    ASSERT_NE(card, nullptr);
    tap(*card, "Button_honor");
    HonorDlg* honor = top<HonorDlg>();
    ASSERT_NE(honor, nullptr);
    run(1.f);
    ASSERT_EQ(honor->GetRanks().size(), 12u);
    // A reputation equal to the need already reaches the rank: 1600 gives rank 5. The needs seen
    // in these tests (900 for rank 4, 1600 for 5, 6400 for 9) fit 100 * (rank - 1)^2.
    EXPECT_EQ(honor->GetCurIndex(), 5);
    for (int position = 1; position <= 12; ++position) {
        SCOPED_TRACE(position);
        // Positions count from 1 and the lists from 0, hence the subtraction; index 8 further down
        // is rank 9.
        const HonorRank& rank = honor->GetRanks()[static_cast<std::size_t>(position - 1)];
        EXPECT_EQ(rank.hasFull, position <= 5);
        engine::ui::Button* button = honor->GetHonorBtns()[static_cast<std::size_t>(position - 1)];
        EXPECT_EQ(button->getNormalFile(),
                  position <= 5 ? HonorDlg::kFrameReached : HonorDlg::kFrameOpen);
        EXPECT_EQ(button->getChildByName("Selected")->isVisible(), position == 5);
    }
    EXPECT_EQ(textOf(*honor, "Text_info1"), g_LM().getBy("it00003") + ":1600");
    EXPECT_EQ(textOf(*honor, "Text_info2"), g_LM().getBy("a00141") + ":1000");
    EXPECT_EQ(textOf(*honor, "Text_info3"), g_LM().getBy("a00144") + ":25");

    // A rank out of reach can still be selected to read its figures: the selection frame moves and
    // the need changes to 6400.
    touchNode(*honor->GetHonorBtns()[8]);  // rank 9, out of reach
    run(0.5f);
    EXPECT_EQ(honor->GetCurIndex(), 9);
    EXPECT_FALSE(honor->GetHonorBtns()[4]->getChildByName("Selected")->isVisible());
    EXPECT_TRUE(honor->GetHonorBtns()[8]->getChildByName("Selected")->isVisible());
    EXPECT_EQ(textOf(*honor, "Text_info1"), g_LM().getBy("it00003") + ":6400");
    EXPECT_FALSE(honor->IsClosing());
    touch({5, 5});
    run(0.5f);
    EXPECT_TRUE(honor->IsClosing());
}

TEST_F(CardTest, HonourLadderPositionsAndLines) {
    // The ladder winds in rows of six, 100 units apart across and 110 down: odd rows run left to
    // right, even rows back. Position 7 is therefore right below 6, and 13 right below 12. The
    // line style depends on the place: 0 and then 2 around the right-hand turns (6 and 7, 18 and
    // 19), 3 after the left-hand turn (13), and 1 for the others listed.
    const struct {
        int position;
        engine::Vec2 at;
        int line;
    } cases[] = {{1, {30, 150}, 1},  {6, {530, 150}, 0}, {7, {530, 40}, 2},   {8, {430, 40}, 1},
                 {12, {30, 40}, 1},  {13, {30, -70}, 3}, {18, {530, -70}, 0}, {19, {530, -180}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(HonorDlg::LadderPosition(c.position), c.at);
        EXPECT_EQ(HonorDlg::LineStyle(c.position), c.line);
    }
}

TEST_F(CardTest, HonourWithoutReputationAndFarAboveTheLast) {
    // An absent reputation is not the same as a low one: it counts rank 1 as reached, while -5
    // reaches none. The selection stays within the ladder in both directions, at rank 1 for -5 and
    // at rank 12 for 1e9.
    const struct {
        std::optional<double> reputation;
        int selected;
        std::size_t reached;
    } cases[] = {{std::nullopt, 1, 1}, {-5, 1, 0}, {1e9, 12, 12}};
    for (const auto& c : cases) {
        auto honor = HonorDlg::create();
        honor->InitUI(c.reputation);
        EXPECT_EQ(honor->GetCurIndex(), c.selected);
        std::size_t reached = 0;
        for (const HonorRank& rank : honor->GetRanks()) {
            // hasFull is added as 0 or 1, which counts the reached ranks.
            reached += rank.hasFull;
        }
        EXPECT_EQ(reached, c.reached);
    }
}

// Settings write to storage and to the shared sound object, so each test starts with both sounds
// on and an empty storage file.
class SettingsTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        G_SoundUtil().SwitchMusic(true);
        G_SoundUtil().SwitchSound(true);
        // A storage with nothing in it, as on a first start.
        std::filesystem::remove(storageFile());
        // Opened after the old file is removed; the other way round, the states stored by an
        // earlier test would be read again.
        engine::UserDefault::setDatabasePath(storageFile());
    }
    // A test may end with music or sound switched off, and the sound object is not part of the
    // fixture, so later tests would inherit that.
    void TearDown() override {
        G_SoundUtil().SwitchMusic(true);
        G_SoundUtil().SwitchSound(true);
        CardTest::TearDown();
    }
    static std::filesystem::path storageFile() {
        // The process id keeps test runs going on side by side out of each other's file. Within
        // one process the path stays the same, which lets a test open the file a second time.
        return testsupport::binaryDir() / ("profile-settings-" + std::to_string(::getpid()) + ".sqlite");
    }
};

TEST_F(SettingsTest, AllOnWithNothingStoredAndEachSwitchAppliesAtOnce) {
    // Starts a track first, so that switching the music back on has something to resume.
    G_SoundUtil().PlayMusic(2);
    PlayerInfoDlg* card = openCard();
    ASSERT_NE(card, nullptr);
    touchNode(*card->GetSettingBtn());
    run(0.5f);
    auto* settings = top<SettingDlg>();
    ASSERT_NE(settings, nullptr);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_TRUE(settings->IsOn(row));
        EXPECT_EQ(settings->GetSwitch(row)->getNormalFile(), SettingDlg::kOnImage);
    }
    // Opening the dialogs may already have played something, so the checks below compare with
    // these counts and not with zero.
    const std::size_t played = audio->musicPlayed.size();
    const int stops = audio->musicStops;

    touchNode(*settings->GetSwitch(0));
    run(0.5f);
    EXPECT_FALSE(settings->IsOn(0));
    EXPECT_EQ(audio->musicStops, stops + 1);
    // The default passed here is true, so a false can only come from a stored value.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBool("music", true));
    touchNode(*settings->GetSwitch(0));
    run(0.5f);
    // Switching on again plays the current track once more, exactly one start.
    ASSERT_EQ(audio->musicPlayed.size(), played + 1);
    EXPECT_EQ(audio->musicPlayed.back(), "Sound/bgm/mainmenu.mp3");

    const int effectStops = audio->effectStopsAll;
    touchNode(*settings->GetSwitch(1));
    run(0.5f);
    EXPECT_FALSE(G_SoundUtil().IsSoundOn());
    EXPECT_EQ(audio->effectStopsAll, effectStops + 1);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBool("sound", true));

    touchNode(*settings->GetSwitch(2));
    run(0.5f);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBool("push", true));
    // The push switch, row 2, must leave the music alone: it is still on and no further track has
    // started.
    EXPECT_TRUE(G_SoundUtil().IsMusicOn());
    EXPECT_EQ(audio->musicPlayed.size(), played + 1);
    EXPECT_EQ(settings->GetSwitch(2)->getNormalFile(), SettingDlg::kOffImage);

    touch({5, 5});
    run(0.5f);
    EXPECT_TRUE(settings->IsClosing());
}

TEST_F(SettingsTest, KeepsTheStatesOverARestart) {
    {
        // The block ends the first dialog's use before the storage is opened again, so the second
        // dialog has to take its states from the file.
        auto settings = SettingDlg::create();
        settings->UpdateCheckBoxButtonLabel(0, false);
        settings->UpdateCheckBoxButtonLabel(2, false);
    }
    engine::UserDefault::setDatabasePath(storageFile());  // the file opened again
    auto settings = SettingDlg::create();
    EXPECT_FALSE(settings->IsOn(0));
    // Row 1 was not touched and has nothing stored, so it falls back to on.
    EXPECT_TRUE(settings->IsOn(1));
    EXPECT_FALSE(settings->IsOn(2));
    EXPECT_FALSE(G_SoundUtil().IsMusicOn());
}

}  // namespace
}  // namespace profiletest
