// The friends dialog and its popups over a fake server: the tabs and the friend counter, the
// recommendations asked once, a search that replaces the rows without being kept, an add that
// moves the player into the asked list, accept and refuse, the assistance rows' filter and the
// missing item, the duel's level checks and its way into the arena battle, the card's cache and
// its add button, the assist tip's count and bar with a former friend, the confirmation's
// callback once, and every screen drawn.
#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/campaign/CampaignFixture.h"
#include "app/data/BattleModeData.h"
#include "app/layers/MainMenuUI/FriendDlg.h"
#include "app/layers/MainMenuUI/FriendPopups.h"
#include "app/layers/MainMenuUI/SocialModules.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/widgets/EditBox.h"
#include "app/widgets/TabButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/RoleProto.pb.h"

#include <string>
#include <vector>

namespace {

using campaigntest::Posted;
using td::FriendType;
using td::RequestID;

// Plays the server and the player against the dialog. A test delivers the lists to the user data
// first, opens the dialog on them, touches named nodes, reads the requests that were posted and
// answers them; a frame then lets the screen rebuild before it is read. The user data is the
// shared state: the tests change it through replies or directly, and check it beside the rows that
// are shown. A person here becomes one server record, whose type decides the list that the player
// lands in.
struct Person {
    std::string fid;
    FriendType type;
    int level = 20;
    int giftId = 0;
    int giftNum = 0;
    int num = 0;
};

// Picture and attack are fixed and the name follows from the id (2_a is called Name 2_a), so a
// test states only the values it depends on.
korvat::FriendProto recordOf(const Person& person) {
    korvat::FriendProto record;
    record.set_fid(person.fid);
    record.set_uname("Name " + person.fid);
    record.set_image_id(1);
    record.set_level(person.level);
    record.set_attack(1200);
    record.set_gift_id(person.giftId);
    record.set_gift_num(person.giftNum);
    record.set_num(person.num);
    record.set_type(td::toInt(person.type));
    return record;
}

class FriendDlgTest : public campaigntest::CampaignTest {
protected:
    // The modules have to be registered before openFriends, which opens the dialog by its module
    // id.
    void SetUp() override {
        CampaignTest::SetUp();
        RegisterSocialModules();
        joinAs({});
    }
    // The registry is reached through a global, so the dialog's entry is cleared, lest it outlast
    // the test, while the base fixture still stands.
    void TearDown() override {
        g_MC().RegisterModule(td::UIModule::Friend, nullptr);
        CampaignTest::TearDown();
    }
    // Friends and applicants go in one reply and are sorted by their type. Call it before the
    // dialog is opened, or its first rows will lack them.
    void giveFriends(const std::vector<Person>& people) {
        korvat::GetFriendsResponse reply;
        for (const Person& person : people) {
            *reply.add_friendproto() = recordOf(person);
        }
        deliver(RequestID::GetFriends_req, reply);
        frame();
    }
    FriendDlg* openFriends() {
        auto* dialog = open<FriendDlg>(td::UIModule::Friend);
        run(FriendDlg::kTabStartSeconds + 0.2f);  // the tabs' start animation, then tab 1
        return dialog;
    }
    // The names come in the order of the list, so comparing them with a vector checks the order as
    // well as the content.
    static std::vector<std::string> rows(FriendDlg& dialog, FriendDlg::TabIndex tab) {
        std::vector<std::string> names;
        for (const auto& item : dialog.GetList(tab)->getItems()) {
            names.push_back(item->getName());
        }
        return names;
    }
    static engine::ui::Button* rowButton(FriendDlg& dialog, FriendDlg::TabIndex tab,
                                         const std::string& fid, const std::string& name) {
        // Gives null when the row or the button is missing. The tests dereference the result at
        // once, so the row must be known to exist.
        for (const auto& item : dialog.GetList(tab)->getItems()) {
            if (item->getName() == "friend_" + fid) {
                return dynamic_cast<engine::ui::Button*>(td::FindNode(item.get(), name));
            }
        }
        return nullptr;
    }
    // The tab is touched, not set, so the dialog must have its tabs wired, which openFriends waits
    // for. Half a second then covers the change of page.
    void select(FriendDlg& dialog, FriendDlg::TabIndex tab) {
        touchNode(*td::FindNode(dialog.GetUIRoot(), "Tab_" + std::to_string(td::toInt(tab))));
        run(0.5f);
    }
    /// Taps the confirming button of the message box on screen.
    void confirmBox() {
        // Takes the first box that has the button. Finding none records a failure but does not
        // stop the test.
        for (MessageBoxDlg* box : childrenOf<MessageBoxDlg>()) {
            if (engine::Node* yes = td::FindNode(box, "Button_1")) {
                touchNode(*yes);
                return;
            }
        }
        ADD_FAILURE() << "no message box";
    }
    static korvat::StateResponse state(td::ResponseState value) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(value));
        return reply;
    }
    static UserDataManager& model() { return *UserDataManager::GetInstance(); }
    // Level and star stay at 1, because the tests use the soldiers only for which items the picker
    // offers.
    void giveSoldiers(const std::vector<int>& roles) {
        korvat::GetSoldiersResponse reply;
        for (int role : roles) {
            korvat::RoleProto* soldier = reply.add_roleprotos();
            soldier->set_role_id(role);
            soldier->set_level(1);
            soldier->set_star(1);
        }
        deliver(RequestID::GetSoldiers, reply);
        frame();
    }
};

TEST_F(FriendDlgTest, TheFriendsTabListsTheFriendsWithTheCounter) {
    giveFriends({{"2_a", FriendType::Mine}, {"2_b", FriendType::Mine}, {"2_c", FriendType::Apply}});
    FriendDlg* dialog = openFriends();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetCurTab(), 1);
    EXPECT_EQ(rows(*dialog, FriendDlg::TabIndex::MyFriend),
              (std::vector<std::string>{"friend_2_a", "friend_2_b"}));
    // The applicant 2_c is left out of both the rows and the counter.
    EXPECT_EQ(textOf(*dialog, "Text_frndNum"), "2/" + std::to_string(td::MAX_FRIEND_NUM));
    EXPECT_TRUE(td::FindNode(dialog->GetUIRoot(), "Panel_1")->isVisible());
    EXPECT_FALSE(td::FindNode(dialog->GetUIRoot(), "Button_store")->isVisible());
}

TEST_F(FriendDlgTest, RecommendationsAreAskedOnceAndASearchReplacesTheRowsWithoutBeingKept) {
    giveFriends({});
    FriendDlg* dialog = openFriends();
    EXPECT_EQ(textOf(*dialog, "Text_frndNum"), "0/" + std::to_string(td::MAX_FRIEND_NUM));
    ASSERT_TRUE(dialog->GetTabs()->isWired());
    select(*dialog, FriendDlg::TabIndex::Recommend);
    EXPECT_EQ(dialog->GetTabs()->getCurTableCount(), 2);
    EXPECT_EQ(countPosted(RequestID::RecommendFriends), 1u);
    EXPECT_FALSE(td::FindNode(dialog->GetUIRoot(), "Panel_2")->isVisible());  // until the reply
    korvat::RecommendFriendsResponse recommended;
    *recommended.add_friendproto() = recordOf({"2_r", FriendType::Recommend});
    answer({{RequestID::RecommendFriends, &recommended}});
    frame();
    EXPECT_TRUE(td::FindNode(dialog->GetUIRoot(), "Panel_2")->isVisible());
    EXPECT_EQ(rows(*dialog, FriendDlg::TabIndex::Recommend),
              (std::vector<std::string>{"friend_2_r"}));

    // Sent as the event that starts a search, so the search popup is not needed here.
    td::dispatchEvent(td::SEARCH_FRIEND, engine::Value("Kes"));
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::SearchPlayerRequest asked;
    ASSERT_TRUE(asked.ParseFromString(sent[0].body));
    EXPECT_EQ(asked.nickname(), "Kes");
    korvat::SearchPlayerResponse found;
    *found.add_friendproto() = recordOf({"2_k", FriendType::Search});
    answer({{RequestID::SearchPlayer, &found}});
    frame();
    EXPECT_EQ(rows(*dialog, FriendDlg::TabIndex::Recommend),
              (std::vector<std::string>{"friend_2_k"}));

    // Leaving and coming back drops the found player: the kept recommendations return, with no new
    // request since the one answered above.
    select(*dialog, FriendDlg::TabIndex::MyFriend);
    select(*dialog, FriendDlg::TabIndex::Recommend);
    EXPECT_EQ(countPosted(RequestID::RecommendFriends), 0u);
    EXPECT_EQ(rows(*dialog, FriendDlg::TabIndex::Recommend),
              (std::vector<std::string>{"friend_2_r"}));

    // An add moves the player into the asked list: not offered again, a second ask refused.
    touchNode(*rowButton(*dialog, FriendDlg::TabIndex::Recommend, "2_r", "Button_add"));
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::AddFriend_req, &ok}});
    frame();
    select(*dialog, FriendDlg::TabIndex::MyFriend);
    select(*dialog, FriendDlg::TabIndex::Recommend);
    EXPECT_TRUE(rows(*dialog, FriendDlg::TabIndex::Recommend).empty());
    // Asked through the user data, since the row and its button are gone. The refusal shows as a
    // toast.
    model().SendAddFriendReq("2_r");
    EXPECT_EQ(lastToast(), g_LM().getBy("a00364"));
}

TEST_F(FriendDlgTest, AcceptMovesAnApplicationIntoTheFriendsAndRefuseDeletesIt) {
    giveFriends({{"2_x", FriendType::Apply}, {"2_y", FriendType::Apply}});
    FriendDlg* dialog = openFriends();
    select(*dialog, FriendDlg::TabIndex::Application);
    ASSERT_EQ(rows(*dialog, FriendDlg::TabIndex::Application).size(), 2u);
    touchNode(*rowButton(*dialog, FriendDlg::TabIndex::Application, "2_x", "Button_accept"));
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::MFriendResponse accepted;
    // The reply names the player and the outcome: type 1 moves the application to the friends,
    // type 0 deletes it.
    accepted.set_fid("2_x");
    accepted.set_type(1);
    answer({{RequestID::MFriend_req, &accepted}});
    frame();
    EXPECT_TRUE(model().CheckIsFriend("2_x"));
    EXPECT_EQ(rows(*dialog, FriendDlg::TabIndex::Application),
              (std::vector<std::string>{"friend_2_y"}));
    // The counter follows although another tab is open.
    EXPECT_EQ(textOf(*dialog, "Text_frndNum"), "1/" + std::to_string(td::MAX_FRIEND_NUM));

    run(0.4f);  // the rebuilt rows slide into place
    touchNode(*rowButton(*dialog, FriendDlg::TabIndex::Application, "2_y", "Button_refuse"));
    korvat::MFriendResponse refused;
    refused.set_fid("2_y");
    refused.set_type(0);
    answer({{RequestID::MFriend_req, &refused}});
    frame();
    EXPECT_TRUE(model().GetFriendData()[td::toInt(FriendType::Apply)].empty());
    EXPECT_TRUE(rows(*dialog, FriendDlg::TabIndex::Application).empty());
}

TEST_F(FriendDlgTest, TheAssistanceTabOffersOnlyOpenRequestsAndNeedsTheItem) {
    struct Case {
        Person person;
        bool offered;
    };
    // After the level come the item asked for, the player's own assist and the number of assists
    // so far. One assist leaves a request open, two close it.
    const Case cases[] = {
        {{"2_open", FriendType::Mine, 20, 21001, 0, 1}, true},
        {{"2_full", FriendType::Mine, 20, 21001, 0, 2}, false},    // two assists already
        {{"2_done", FriendType::Mine, 20, 21001, 1, 0}, false},    // assisted by the player
        {{"2_none", FriendType::Mine, 20, 0, 0, 0}, false},        // no request
        {{"2_bad", FriendType::Mine, 20, 99999999, 0, 0}, false},  // no such item
    };
    std::vector<Person> people;
    for (const Case& c : cases) {
        // Each case is tried on the filter itself and then, all five together, through the rows of
        // the tab.
        EXPECT_EQ(FriendDlg::IsAssistOffered(recordOf(c.person)), c.offered) << c.person.fid;
        people.push_back(c.person);
    }
    giveFriends(people);
    FriendDlg* dialog = openFriends();
    select(*dialog, FriendDlg::TabIndex::Donation);
    EXPECT_TRUE(td::FindNode(dialog->GetUIRoot(), "Button_store")->isVisible());
    EXPECT_EQ(textOf(*dialog, "Text_noteNum"), "x0");
    ASSERT_EQ(rows(*dialog, FriendDlg::TabIndex::Donation),
              (std::vector<std::string>{"friend_2_open"}));
    EXPECT_TRUE(td::FindNode(dialog->GetUIRoot(), "Button_askHelp")->isVisible());
    EXPECT_FALSE(td::FindNode(dialog->GetUIRoot(), "Icon_bg")->isVisible());

    touchNode(*rowButton(*dialog, FriendDlg::TabIndex::Donation, "2_open", "Button_assist"));
    EXPECT_EQ(countPosted(RequestID::DoAssist), 0u);  // the player holds none of the item
    giveItems({{21001, 3}});
    // The button is looked up again instead of being kept, because new data may rebuild the rows.
    touchNode(*rowButton(*dialog, FriendDlg::TabIndex::Donation, "2_open", "Button_assist"));
    ASSERT_EQ(countPosted(RequestID::DoAssist), 1u);
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::DoAssist, &ok}});
    frame();
    EXPECT_TRUE(
        rows(*dialog, FriendDlg::TabIndex::Donation).empty());  // assisted: the row drops out
    // The success raises gift_num from 0 to 1, the same value that keeps 2_done out of the rows.
    EXPECT_EQ(model().GetFriendData()[td::toInt(FriendType::Mine)]["2_open"].gift_num(), 1);
}

TEST_F(FriendDlgTest, ADuelChecksBothLevelsThenEntersTheArenaBattleAsAFriend) {
    giveFriends({{"2_low", FriendType::Mine, 1}, {"2_ok", FriendType::Mine, 30}});
    FriendDlg* dialog = openFriends();
    const std::string levelLow =
        g_LM().getMode("errormsg", static_cast<double>(td::toInt(td::ErrorCode::BASE_LEVEL_LOW)));
    const auto* mine = &model().GetFriendData()[td::toInt(FriendType::Mine)];
    // Called directly, to check the refusal alone: a toast made of two texts, and no request.
    dialog->OnDuel(mine->at("2_low"));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00190") + levelLow);
    EXPECT_EQ(countPosted(RequestID::GetPlayerAreanaInfo), 0u);

    touchNode(*rowButton(*dialog, FriendDlg::TabIndex::MyFriend, "2_ok", "Button_duel"));
    // The duel button raises a message box, which has to be confirmed before the battle can be
    // prepared.
    confirmBox();
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::GetPlayerAreanaInfoRequest asked;
    ASSERT_TRUE(asked.ParseFromString(sent[0].body));
    EXPECT_EQ(asked.uid(), "2_ok");
    EXPECT_EQ(asked.type(), 1);
    korvat::GetPlayerAreanaInfoResponse reply;
    korvat::OtherArenaProto* other = reply.mutable_otherarena();
    other->set_uid("2_ok");
    other->set_name("Name 2_ok");
    other->set_rank(7);
    other->set_max_attack(900);
    other->set_image_id(2);
    answer({{RequestID::GetPlayerAreanaInfo, &reply}});
    frame();
    // The reply fills the opponent's record with the friend flag set, and one battle is entered on
    // the arena map.
    const std::optional<CurPVPInfo>& info = GameDataManager::GetInstance()->GetCurPVPInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id, "2_ok");
    EXPECT_EQ(info->enemyRank, 7);
    EXPECT_EQ(info->isFriend, true);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].mapId, td::ARENA_ID);
}

TEST_F(FriendDlgTest, TheCardAsksOnceShowsANamelessPlayerByIdAndOffersAddToNonFriendsOnly) {
    giveFriends({{"2_mate", FriendType::Mine}});
    auto card = FriendInfoDlg::create();
    card->SetData("2_zed");
    td::popView(card, false);
    frame();  // the send tick
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, RequestID::PlayerDetail);
    korvat::PlayerDetailResponse detail;
    // No name is set in the answer, so the card falls back to NO. and the id.
    detail.set_fid("2_zed");
    detail.set_reputation(0);
    answer({{RequestID::PlayerDetail, &detail}});
    frame();
    EXPECT_TRUE(card->IsBuilt());
    EXPECT_EQ(card->GetShownName(), "NO.2_zed");
    EXPECT_TRUE(td::FindNode(card.get(), "Button_add"));
    // The first card is closed and given time to leave, so that the second starts alone.
    card->close();
    run(0.5f);

    auto again = FriendInfoDlg::create();
    again->SetData("2_zed");
    td::popView(again, false);
    EXPECT_EQ(countPosted(RequestID::PlayerDetail), 0u);  // from the cache
    // Built without a frame or an answer: the detail came from what the first card's reply had
    // stored.
    EXPECT_TRUE(again->IsBuilt());
    again->close();
    run(0.5f);

    // Stored directly, so this card needs no server. The add button is missing because 2_mate is
    // in the friends list delivered at the start.
    korvat::PlayerDetailResponse mate;
    mate.set_fid("2_mate");
    mate.set_uname("Mate");
    model().AddOtherData(mate);
    auto friendCard = FriendInfoDlg::create();
    friendCard->SetData("2_mate");
    td::popView(friendCard, false);
    EXPECT_EQ(friendCard->GetShownName(), "Mate");
    EXPECT_FALSE(td::FindNode(friendCard.get(), "Button_add"));
}

TEST_F(FriendDlgTest, TheAssistTipCountsEveryAssistAlsoFromAFormerFriend) {
    giveFriends({{"2_a", FriendType::Mine}});
    // An entry maps the helper's id to the item and a mark for new. The tip takes its count when
    // it is created, hence a second dialog after the second entry. Two assists fill the bar: one
    // gives 1/2 = 0.5, two give 1.
    model().GetAssistMsg()["2_a"] = {21001, true};
    auto one = AssistTipDlg::create();
    EXPECT_EQ(one->GetCount(), 1);
    EXPECT_FLOAT_EQ(td::FindNode(one->GetUIRoot(), "Image_exp_bar")->getScaleX(), 0.5f);
    model().GetAssistMsg()["2_gone"] = {21001, true};
    auto two = AssistTipDlg::create();
    EXPECT_EQ(two->GetCount(), 2);
    EXPECT_FLOAT_EQ(td::FindNode(two->GetUIRoot(), "Image_exp_bar")->getScaleX(), 1.f);
    // 2_gone is not among the friends delivered and so has no name to show; the assist counts all
    // the same.
    auto* former = td::FindNode(two->GetUIRoot(), "assist_2_gone");
    ASSERT_TRUE(former);
    EXPECT_EQ(dynamic_cast<engine::Label*>(former->getChildByName("name"))->getString(),
              "NO.2_gone");

    // The friends dialog shows the tip once for new assists and clears their marks.
    FriendDlg* dialog = openFriends();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(childrenOf<AssistTipDlg>().size(), 1u);
    EXPECT_FALSE(model().GetAssistMsg()["2_a"].bNew);
}

TEST_F(FriendDlgTest, TheConfirmationRunsItsCallbackAtMostOnceAndTheSearchKeepsEighteenCharacters) {
    int runs = 0;
    auto box = AssistConfirmDlg::create("Send it?");
    box->SetCallback([&runs] { ++runs; });
    td::popView(box, false);
    // Two calls in a row act like a double tap: the second must not run the callback again.
    box->Confirm();
    box->Confirm();
    EXPECT_EQ(runs, 1);

    auto cancelled = AssistConfirmDlg::create("Send it?");
    cancelled->SetCallback([&runs] { ++runs; });
    td::popView(cancelled, false);
    touchNode(*td::FindNode(cancelled->GetUIRoot(), "Button_no"));
    // The wait lets the popup close fully, so a late callback would still be counted.
    run(0.5f);
    EXPECT_EQ(runs, 1);

    // The picker offers the assist items of the unlocked soldiers only.
    giveSoldiers({101, 102, 203});
    // Three soldiers give only two items, so the list is not one item for each soldier.
    EXPECT_EQ(FriendChooseItem::OfferedItems(), (std::vector<int>{21001, 21007}));

    auto search = FriendSearchDlg::create();
    EXPECT_EQ(search->GetEditBox()->getText(), "");
    EXPECT_EQ(FriendSearchDlg::kMaxLength, 18);
}

TEST_F(FriendDlgTest, TheScreensAreDrawn) {
    // 2_kestro has an open request with one assist, which gives the assistance page a row to draw;
    // 2_wren has asked for nothing and stays off that page.
    giveFriends({{"2_kestro", FriendType::Mine, 12, 21001, 0, 1},
                 {"2_wren", FriendType::Mine, 8},
                 {"2_ash", FriendType::Apply, 5}});
    drawScreens("social-screens",
                {{"FriendDlg", [this](engine::Scene&) { openFriends(); }, 0.2f},
                 {"FriendDlg_assist",
                  [this](engine::Scene&) {
                      FriendDlg* dialog = openFriends();
                      // The page is switched through the tab control, without a touch.
                      dialog->GetTabs()->changeCount(td::toInt(FriendDlg::TabIndex::Donation));
                  },
                  0.8f},
                 {"FriendSearchDlg",
                  [](engine::Scene&) { td::popView(FriendSearchDlg::create(), false); }, 0.2f},
                 {"AssistTipDlg",
                  [](engine::Scene&) {
                      // The entry is written first because the tip reads the assists when it is
                      // created.
                      model().GetAssistMsg()["2_kestro"] = {21001, false};
                      td::popView(AssistTipDlg::create(), false);
                  },
                  0.2f},
                 {"FriendInfoDlg",
                  [](engine::Scene&) {
                      korvat::PlayerDetailResponse other;
                      other.set_fid("2_zed");
                      other.set_uname("Zed");
                      other.set_reputation(120);
                      other.set_attack(3400);
                      // With the detail already stored, the card can be drawn in full without a
                      // request being answered.
                      model().AddOtherData(other);
                      auto card = FriendInfoDlg::create();
                      card->SetData("2_zed");
                      td::popView(card, false);
                  },
                  0.2f},
                 {"FriendChooseItem",
                  [this](engine::Scene&) {
                      giveSoldiers({102, 103, 104, 202, 203, 302});
                      td::popView(FriendChooseItem::create(), false);
                  },
                  0.2f}},
                [](engine::Scene&) {});
}

}  // namespace
