// The player's own dialogs against the local game server: a first naming and a rename by taps
// on the card, the server's rules for names and portraits, and an achievement's award paid
// once; a new login finds every change.
#include "ProfileFixture.h"

#include "app/chat/ChatManager.h"
#include "app/layers/NameDlg.h"
#include "app/layers/chat/ChatDlg.h"
#include "app/widgets/ChatScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/text/Label.h"
#include "native/RichLabel.h"
#include "app/layers/worldmap/PlayerInfoDlg.h"
#include "app/net/ReplyState.h"
#include "app/widgets/EditBox.h"

#include "LocalServer.h"
#include "ProfileRoads.h"
#include "RoadMessages.h"
#include "support/LocalServerSupport.h"

namespace profiletest {
namespace {

// Drives the client model against a server on this machine and compares two views of one account:
// what the model shows after a reply, and what the server keeps as that account's JoinGame reply.
// A login yields the account id, then joinAndLoad keeps it in accountId, joins and waits for the
// first loads, so reads of the server's state by that id come after a login. Names are changed
// through the dialogs or sent bare with stateOf, which puts the server's own rules to the test. A
// second login then shows what was really kept.
class ProfileServerTest : public testsupport::LocalServerFixture<ProfileTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        // Values of type Login are held outside the fixture, so ones left by an earlier test would
        // otherwise pass for this login's.
        GameControl::ClearValueForType(td::GameControlType::Login);
    }
    // The join is left to each test, since beforeJoin has to change the stored state before the
    // join reply is built from it.
    bool JoinsOnSetUp() const override { return false; }

    /// Logs the starter in, lets `beforeJoin` change its stored state, joins and loads.
    void logIn(const std::function<void(long long account)>& beforeJoin = {}) {
        const std::optional<long long> account =
            testsupport::LogInToLocalServer(*layer, *server, kPassword, [this] { step(); });
        // A fatal assertion leaves this helper alone, not the calling test, which runs on although
        // it is already marked as failed.
        ASSERT_TRUE(account);
        joinAndLoad(*account, beforeJoin);
    }
    /// Registers an account, as the register dialog does.
    void registerAccount(const std::string& name, const std::string& password) {
        // Stays empty until a reply with a body comes: an empty reply assigns nullopt, so the wait
        // below fails for it just as for no reply at all.
        std::optional<nlohmann::json> answer;
        layer->SendNoProto("AddUserServlet", FormFields{{"username", name}, {"pwd", password}},
                           [&](const std::optional<nlohmann::json>& reply) { answer = reply; });
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    }
    /// Logs an account in by name, as the login screen does, and joins.
    void logInAs(const std::string& name, const std::string& password) {
        GameControl::ClearValueForType(td::GameControlType::Login);
        std::optional<long long> account;
        layer->SendNoProto("UserServlet", FormFields{{"username", name}, {"pwd", password}},
                           [&](const std::optional<nlohmann::json>& reply) {
                               // The session and user id go into the model before the join is
                               // sent. The id comes as text, which the model takes as it is, while
                               // accountId needs the number.
                               if (reply) {
                                   model->SetSessionId(reply->value("sessionId", ""));
                                   model->SetUId(reply->value("id", ""));
                                   account = std::stoll(reply->value("id", "0"));
                               }
                           });
        ASSERT_TRUE(waitFor([&] { return account.has_value(); }));
        layer->SetServer("127.0.0.1", server->port());
        joinAndLoad(*account, {});
    }
    // The order matters: beforeJoin needs the account id but must run before the join request, or
    // the join would answer with the old state. The first loads follow only once the model has
    // announced its login data.
    void joinAndLoad(long long account, const std::function<void(long long account)>& beforeJoin) {
        accountId = account;
        if (beforeJoin) {
            beforeJoin(account);
        }
        bool joined = false;
        // Added before the request goes out so that the event cannot be missed, and removed after
        // the wait because it writes to a local variable.
        auto listener =
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(td::LOGIN_DATA_INITED), [&](engine::EventCustom&) { joined = true; });
        model->SendJoinGameRequest();
        ASSERT_TRUE(waitFor([&] { return joined; }));
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        model->SendInitialLoads();
        // An empty queue means that the first loads are done, so a test starts with no request of
        // the login still open.
        ASSERT_TRUE(waitFor([&] { return layer->GetQueueSize() == 0; }));
        run(0.5f);
    }
    // Reads the server's copy, not the model's, so a check on it proves that a change was kept and
    // not merely shown.
    korvat::UserDetail stored() {
        return localserver::storedReply<korvat::UserDetail>(server->playerRoads(), accountId,
                                                           RequestID::JoinGame);
    }
    void store(const korvat::UserDetail& detail) {
        server->playerRoads().storeReply(accountId, RequestID::JoinGame, detail);
    }
    // Sends the change without a dialog, so no check of the client's can refuse it first. Gives
    // the reply's state, -1 for a reply that carries none, and nullopt when no reply came in time;
    // neither of the last two can pass for Success or Fail in a comparison.
    std::optional<int> stateOf(const korvat::ModifyUserDetailsRequest& body) {
        std::optional<int> state;
        const auto handle = layer->registerCallback(
            RequestID::ModifyUserDetails,
            [&](const google::protobuf::Message& reply, const engine::Value&) {
                state = td::GetReplyState(reply).value_or(-1);
            });
        layer->Send(MsgRecord{RequestID::ModifyUserDetails,
                              std::make_shared<korvat::ModifyUserDetailsRequest>(body), {}},
                    true);
        waitFor([&] { return state.has_value(); });
        // The callback writes to the local state, so it must not outlive this call.
        layer->unregisterCallback(RequestID::ModifyUserDetails, handle);
        return state;
    }
    // Sets the nickname field even for an empty name, so the server sees a request to be named ""
    // and not one without a name.
    static korvat::ModifyUserDetailsRequest named(const std::string& name) {
        korvat::ModifyUserDetailsRequest body;
        body.set_nickname(name);
        return body;
    }
};

TEST_F(ProfileServerTest, NamesTheStarterByTapsThenRenamesForTheCost) {
    logIn();
    // The second half of the pair tells whether the player has been named; it turns true when the
    // naming is accepted, which is what the wait below looks for.
    ASSERT_FALSE(model->GetNickname().second);
    auto* card = keep(dynamic_cast<PlayerInfoDlg*>(g_MC().OpenModule(td::UIModule::PlayerInfo)));
    ASSERT_NE(card, nullptr);
    run(0.5f);
    tap(*card, "Button_name");
    NameDlg* dlg = top<NameDlg>();
    ASSERT_NE(dlg, nullptr);
    dlg->GetEditBox()->setText("Ingrid");
    touchNode(*dlg->GetConfirmBtn());
    ASSERT_TRUE(waitFor([&] { return model->GetNickname().second; }));
    EXPECT_EQ(model->GetNickname().first, "Ingrid");
    EXPECT_EQ(stored().nickname(), "Ingrid");
    EXPECT_EQ(stored().diamond(), 200);  // the first naming is free
    run(1.f);

    // The rename takes its diamonds; the new count comes with the reply.
    auto rename = NameDlg::create();
    // This time the dialog is put up directly, not through the card, whose tap is covered above.
    td::popView(rename, false);
    run(0.2f);
    rename->GetEditBox()->setText("Ingrid II");
    touchNode(*rename->GetConfirmBtn());
    ASSERT_TRUE(waitFor([&] { return model->GetNickname().first == "Ingrid II"; }));
    // Waited for apart from the name, so it does not matter which of the two the model updates
    // first. The 200 diamonds pay for exactly one rename, 200 - 200 = 0, which sets up the refusal
    // that follows.
    EXPECT_TRUE(waitFor([&] { return model->GetDiamond() == 0; }));
    EXPECT_EQ(stored().diamond(), 0);

    // No diamonds left: refused by the server too.
    EXPECT_EQ(stateOf(named("Ingrid III")), td::toInt(td::ResponseState::Fail));
    EXPECT_EQ(stored().nickname(), "Ingrid II");

    // The same account joins again, so the name read next is the one the server kept and sent back
    // with the join.
    GameControl::ClearValueForType(td::GameControlType::Login);
    logIn();
    EXPECT_EQ(model->GetNickname().first, "Ingrid II");
}

TEST_F(ProfileServerTest, RefusesNamesItCannotKeepAndPortraitsItLacks) {
    logIn();
    // A stored join reply under another id is enough for the server to count the name as held; no
    // second login is needed. Adding 1000 keeps that id apart from the account under test.
    korvat::UserDetail other;
    other.set_nickname("Taken");
    server->playerRoads().storeReply(accountId + 1000, RequestID::JoinGame, other);
    const int fail = td::toInt(td::ResponseState::Fail);
    const struct {
        const char* what;
        std::string name;
    } refused[] = {
        {"empty", ""},
        {"19 characters", std::string(19, 'a')},
        {"held by another account", "Taken"},
        {"a line break", "Ann\nBob"},
        {"not UTF-8", "Ann\xff"},
    };
    // Each name goes to the server in turn, and the trace tells which row failed.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(stateOf(named(c.name)), fail);
    }
    // Checked once for the whole table: had one of the refused names been stored, it would show
    // here.
    EXPECT_EQ(stored().nickname(), "");
    // 18 characters, some of them two bytes long, fit.
    const std::string longest = "Åsa" + std::string(15, 'b');
    // "Åsa" is 3 characters in 4 bytes, so the name has 3 + 15 = 18 characters but 19 bytes. The
    // refused row of 19 letters has 19 bytes too, so a limit counted in bytes would turn this name
    // away.
    EXPECT_EQ(stateOf(named(longest)), td::toInt(td::ResponseState::Success));
    EXPECT_EQ(stored().nickname(), longest);

    korvat::ModifyUserDetailsRequest portrait;
    // The request carries no nickname at all. The same body is sent twice, with the second id
    // written over the first.
    portrait.set_image_id(99);
    EXPECT_EQ(stateOf(portrait), fail);
    portrait.set_image_id(4);
    EXPECT_EQ(stateOf(portrait), td::toInt(td::ResponseState::Success));
    EXPECT_EQ(stored().image_id(), 4);
    // A request without a nickname leaves the name alone and is not judged as an empty name, which
    // was refused above.
    EXPECT_EQ(stored().nickname(), longest);
}

TEST_F(ProfileServerTest, PaysAFinishedAchievementOnce) {
    // The list is stored before the join so that the loads after it already bring these two
    // entries.
    logIn([this](long long account) {
        korvat::AchieventmentResponse list;
        // The first pair spells out its type so that the bare braces of the second can take it
        // over.
        for (auto [id, state] : {std::pair{3, td::AchievementState::Complete},
                                 {2, td::AchievementState::Incomplete}}) {
            korvat::AchieventmentProto* entry = list.add_achieventmentproto();
            entry->set_id(id);
            entry->set_receive(td::toInt(state));
        }
        server->playerRoads().storeReply(account, RequestID::Achieventment, list);
    });
    // Read after the login and before the first claim, so the checks hold whatever gold the
    // account starts with.
    const int gold = model->GetGold();
    // Returns once the request is answered, be it paid or refused; what a claim did is judged by
    // the gold and the list afterwards.
    auto claim = [this](int id) {
        auto body = std::make_shared<korvat::GetAchievementAwardRequest>();
        body->set_id(id);
        bool answered = false;
        layer->Send(MsgRecord{RequestID::GetAchievementAward, body, {}, [&] { answered = true; }},
                    true);
        EXPECT_TRUE(waitFor([&] { return answered; }));
        run(0.2f);
    };
    claim(3);  // 2000 gold and five of item 21001
    EXPECT_EQ(model->GetGold(), gold + 2000);
    EXPECT_EQ(stored().gold(), gold + 2000);
    claim(3);  // claimed already
    claim(2);  // not finished
    claim(77);  // not in the table
    // One check covers the three claims before it, as a payment of gold for any of them would
    // raise the sum.
    EXPECT_EQ(stored().gold(), gold + 2000);
    // Entries keep the order in which they were stored: index 0 is id 3, now received, and index 1
    // is id 2, untouched. A size of 2 also shows that claiming 77 added no entry.
    const auto list = localserver::storedReply<korvat::AchieventmentResponse>(
        server->playerRoads(), accountId, RequestID::Achieventment);
    ASSERT_EQ(list.achieventmentproto_size(), 2);
    EXPECT_EQ(list.achieventmentproto(0).receive(), td::toInt(td::AchievementState::Received));
    EXPECT_EQ(list.achieventmentproto(1).receive(), td::toInt(td::AchievementState::Incomplete));
}

/// The texts of a chat list's lines, as their labels show them.
std::vector<std::string> shownLines(ChatScrollView& list) {
    std::vector<std::string> lines;
    for (const auto& container : list.getShowViews()) {
        std::string text;
        // One chat line may be spread over several labels, so their texts are joined in tree
        // order, parent before children. It is a std::function because the lambda calls itself. A
        // view without labels gives an empty string, which keeps indexes in step with the views.
        std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
            if (auto* label = dynamic_cast<engine::Label*>(&at)) {
                text += label->getString();
            }
            for (const auto& child : at.getChildren()) {
                walk(*child);
            }
        };
        walk(*container);
        lines.push_back(text);
    }
    return lines;
}

TEST_F(ProfileServerTest, TwoAccountsChatInTheWorldChannel) {
    registerAccount("mira", "mira's pw");
    logIn([this](long long account) {
        // The stored detail is read, changed and written back, so its other fields stay as they
        // were. The name must be there before the join for the message to appear under [Tess].
        auto detail = localserver::storedReply<korvat::UserDetail>(server->playerRoads(), account,
                                                                   RequestID::JoinGame);
        detail.set_nickname("Tess");
        server->playerRoads().storeReply(account, RequestID::JoinGame, detail);
    });
    // Sends one message through a dialog of its own. The wait for an empty queue lets the message
    // reach the server before the dialog goes away, and the removal leaves no old dialog in the
    // scene for the next account.
    auto say = [this](const std::string& text) {
        auto chat = ChatDlg::create();
        scene->addChild(chat, td::toInt(td::ZORDER::Min) - 1);
        run(0.2f);
        chat->showOrHideDlg();
        run(0.5f);
        chat->GetInput()->setString(text);
        chat->OnSendBtnClicked();
        EXPECT_TRUE(waitFor([&] { return layer->GetQueueSize() == 0; }));
        run(1.f);
        chat->removeFromParent();
        run(0.1f);
    };
    say("anyone for the arena?");

    logInAs("mira", "mira's pw");
    auto chat = ChatDlg::create();
    scene->addChild(chat, td::toInt(td::ZORDER::Min) - 1);
    ChatScrollView* world = chat->GetList(ChannelType::World);
    ASSERT_TRUE(waitFor([&] { return world->getShowViews().size() == 2; }));  // greeting + 1
    EXPECT_NE(shownLines(*world).back().find("[Tess]"), std::string::npos) << shownLines(*world).back();
    EXPECT_NE(shownLines(*world).back().find("anyone for the arena?"), std::string::npos);
    run(3.f);  // later polls bring nothing twice
    EXPECT_EQ(world->getShowViews().size(), 2u) << testing::PrintToString(shownLines(*world));
    chat->removeFromParent();
    run(0.1f);
    // The text looks like colour markup on purpose: the other player has to see it letter by
    // letter.
    say("me! #color[0xff0000]");

    GameControl::ClearValueForType(td::GameControlType::Login);  // logged out
    logIn();
    chat = ChatDlg::create();
    scene->addChild(chat, td::toInt(td::ZORDER::Min) - 1);
    // The list belongs to its dialog, so the pointer has to be taken again from the new one.
    world = chat->GetList(ChannelType::World);
    ASSERT_TRUE(waitFor([&] { return world->getShowViews().size() == 2; }));
    // Gives later polls time to bring the player's own message; counting at once could pass before
    // it had a chance to arrive.
    run(3.f);
    const std::vector<std::string> lines = shownLines(*world);
    ASSERT_EQ(lines.size(), 2u);  // its own message is not sent back
    // The last line is mira's. Finding the markup in the labels' text shows that it was displayed
    // and not carried out as a colour change.
    EXPECT_NE(lines.back().find("me! #color[0xff0000]"), std::string::npos) << lines.back();
    chat->removeFromParent();
    run(0.1f);
}

}  // namespace
}  // namespace profiletest
