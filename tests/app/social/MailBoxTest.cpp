// The mailbox over a fake server: the list build and its selection, a mail read on sight, the
// claim and claim-all popups, the refused and the accepted delete, the fetch only while the
// router marks the mails, and a late read reply; then against the local server, a claim paid
// once and found again at the next login; and the screen drawn.
#include "app/UserDataManager.h"
#include "app/campaign/CampaignFixture.h"
#include "app/layers/MainMenuUI/FriendDlg.h"
#include "app/layers/MainMenuUI/MailBoxDlg.h"
#include "app/layers/MainMenuUI/SocialModules.h"
#include "app/layers/MainMenuUI/TaskDlg.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include "LocalServer.h"
#include "pb/ErrorProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MailProto.pb.h"
#include "pb/TaskProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"
#include "support/LocalServerSupport.h"

#include <memory>
#include <string>

namespace {

using campaigntest::Posted;
using td::RequestID;

// A mail in short form: type 1 is one not handled yet and type 0 a handled one. The affix lists
// attachments as pairs parted by "|", and the content is URL-encoded, so the default body reads
// "Hello commander!" once shown.
struct MailSpec {
    long long id;
    int type;
    long long time;
    std::string affix;
    std::string content = "Hello+commander%21";
};

// The fixture for the fake server. A test fills the model with holdMails, opens the box, looks at
// what was posted and answers it by hand, so each state between a request and its reply can be
// checked.
class MailBoxTest : public campaigntest::CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        RegisterSocialModules();
        joinAs({});
        // With the mark cleared, opening the box posts no fetch. The mails given to holdMails then
        // stay as they are, and the counts of posted requests hold only what the test provokes.
        g_MC().SetModuleUpdate(td::UIModule::Mail, false);
    }
    void TearDown() override {
        g_MC().RegisterModule(td::UIModule::Mail, nullptr);
        CampaignTest::TearDown();
    }

    // Builds the fetch reply in the order of the specs. The rows follow the time instead: times
    // 100, 200 and 50 for mails 1, 2 and 3 give the rows 2, 1, 3.
    static korvat::GetMailsResponse mailsOf(const std::vector<MailSpec>& specs) {
        korvat::GetMailsResponse reply;
        for (const MailSpec& spec : specs) {
            korvat::MailProto* mail = reply.add_mailproto();
            mail->set_id(spec.id);
            mail->set_type(spec.type);
            mail->set_fname("Rook");
            mail->set_title("Mail " + std::to_string(spec.id));
            mail->set_time(spec.time);
            mail->set_content(spec.content);
            // A plain mail leaves the field unset instead of carrying an empty text.
            if (!spec.affix.empty()) {
                mail->set_affix(spec.affix);
            }
        }
        return reply;
    }
    /// The model holds these mails (as a fetch leaves them, newest first).
    void holdMails(const std::vector<MailSpec>& specs) {
        deliver(RequestID::GetMails_req, mailsOf(specs));
        frame();
    }
    // Call it after the model is filled, because opening already selects the top row and, for a
    // new plain mail there, posts the read.
    MailBoxDlg* openMailBox() {
        auto* box = open<MailBoxDlg>(td::UIModule::Mail);
        run(0.7f);  // the entry animation
        return box;
    }
    // The read, the claim, claim all and the delete are all answered with this one message type,
    // so only the request id given to answer tells them apart.
    static korvat::StateResponse state(td::ResponseState value) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(value));
        return reply;
    }
    std::string iconOf(MailBoxDlg& box, std::size_t row) {
        auto* item = box.GetList()->getItem(row);
        auto* icon = item ? dynamic_cast<engine::Sprite*>(item->getChildByName("icon")) : nullptr;
        if (!icon || !icon->getTexture()) {
            return "<none>";
        }
        // The texture keeps the full path it was found at.
        for (const char* file :
             {MailBoxDlg::kIconAffix, MailBoxDlg::kIconUnread, MailBoxDlg::kIconHandled}) {
            if (icon->getTexture()->name().ends_with(file)) {
                return file;
            }
        }
        return icon->getTexture()->name();
    }
    // A node that is not found counts as hidden, the same as one that is there but switched off.
    bool visible(MailBoxDlg& box, const char* name) {
        engine::Node* node = nodeOf(box, name);
        return node && node->isVisible();
    }
    // The popup on show is counted apart from the queue. Two awards, with one on screen and one
    // waiting, give 1 + 1 = 2.
    std::size_t popups() const {
        auto* info = InformationManager::GetInstance();
        return info->GetInfoQueueSize() + (info->IsShowingInfo() ? 1 : 0);
    }
};

TEST_F(MailBoxTest, AnEmptyBoxHidesTheContentGreysClaimAllAndLetsTouchesThrough) {
    holdMails({});
    MailBoxDlg* box = openMailBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetList()->getItems().size(), 0u);
    EXPECT_FALSE(visible(*box, "Panel_conBg"));
    EXPECT_FALSE(box->IsAllGetEnabled());
    EXPECT_EQ(countPosted(RequestID::GetMails_req), 0u);  // no update mark: no fetch
    // An empty list takes no touch, so the dialog's forwarding claims none.
    EXPECT_FALSE(box->GetList()->isEnabled());
}

TEST_F(MailBoxTest, TheNewestMailIsSelectedAndAPlainOneIsReadOnSight) {
    // By time the rows become mail 2, mail 1 and mail 3. Row 0 is new and plain, row 1 is new with
    // an attachment, and row 2 is handled, so it shows the handled icon although it has an
    // attachment.
    holdMails({{1, 1, 100, "20001#5"}, {2, 1, 200, ""}, {3, 0, 50, "20001#5"}});
    MailBoxDlg* box = openMailBox();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->GetList()->getItems().size(), 3u);
    EXPECT_EQ(box->GetSelectedIndex(), 0);
    EXPECT_EQ(textOf(*box, "Text_sender"), "Rook");
    EXPECT_EQ(box->GetBodyLabel()->getString(), "Hello commander!");
    // The read is already posted but not answered, so the row keeps the unread icon until the
    // reply comes.
    EXPECT_EQ(iconOf(*box, 0), MailBoxDlg::kIconUnread);
    EXPECT_EQ(iconOf(*box, 1), MailBoxDlg::kIconAffix);
    EXPECT_EQ(iconOf(*box, 2), MailBoxDlg::kIconHandled);
    EXPECT_FALSE(visible(*box, "Button_get_4"));

    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, RequestID::GetReward_req);
    korvat::GetRewardRequest read;
    ASSERT_TRUE(read.ParseFromString(sent[0].body));
    // Reading and claiming share GetReward_req, and the type field alone says which is meant. The
    // id is that of the newest mail, 2, and not the row number.
    EXPECT_EQ(read.id(), 2);
    EXPECT_EQ(read.type(), MailBoxDlg::kRead);

    // A new mail cannot be deleted before its read reply.
    touchNode(*nodeOf(*box, "Button_dele_4"));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00345"));

    // Mail B is selected while A's read is in flight: the reply handles A only.
    box->OnItemClicked(1);
    EXPECT_TRUE(visible(*box, "Button_get_4"));
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::GetReward_req, &ok}});
    frame();
    EXPECT_EQ(iconOf(*box, 0), MailBoxDlg::kIconHandled);
    EXPECT_EQ(UserDataManager::GetInstance()->GetMails()[0].type(), 0);
    EXPECT_EQ(box->GetSelectedIndex(), 1);
    // The mail to mark comes from the request, not from the selection. If the reply were put on
    // the selected row, mail 1 would turn handled and lose its claim button with the gift still
    // unclaimed.
    EXPECT_EQ(UserDataManager::GetInstance()->GetMails()[1].type(), 1);
    EXPECT_TRUE(visible(*box, "Button_get_4"));
}

TEST_F(MailBoxTest, AFailedReadChangesNothing) {
    holdMails({{1, 1, 100, ""}});
    MailBoxDlg* box = openMailBox();
    // The mail is marked only on a Success reply. After a Fail both the model and the icon stay as
    // they were, so the mail still counts as new.
    korvat::StateResponse fail = state(td::ResponseState::Fail);
    answer({{RequestID::GetReward_req, &fail}});
    frame();
    EXPECT_EQ(UserDataManager::GetInstance()->GetMails()[0].type(), 1);
    EXPECT_EQ(iconOf(*box, 0), MailBoxDlg::kIconUnread);
}

TEST_F(MailBoxTest, AClaimShowsTheAttachmentsWithTheHeroRuleAndHandlesTheMail) {
    // In "20001#5" the first number is the item and the second the count. With a first number of 1
    // the second is the hero's id and the count is one, so "1#105" gives 105 -> 1. An entry
    // without "#" is skipped.
    EXPECT_EQ(MailBoxDlg::AwardsOf("1#105|20001#5|bad"),
              (std::map<int, int>{{105, 1}, {20001, 5}}));
    EXPECT_TRUE(MailBoxDlg::AwardsOf("").empty());

    holdMails({{7, 1, 100, "1#105|20001#5"}});
    MailBoxDlg* box = openMailBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(visible(*box, "Button_get_4"));
    EXPECT_TRUE(box->IsAllGetEnabled());
    engine::Node* award = nodeOf(*box, "Panel_award");
    ASSERT_EQ(award->getChildrenCount(), 2u);
    auto* count =
        dynamic_cast<engine::Label*>(award->getChildByName("award_1")->getChildByName("count"));
    // The label shows the count of the hero rule, not the 105 that stands in the place of a count
    // in the text.
    EXPECT_EQ(count->getString(), "x1");  // the hero card
    // A mail with an attachment is not read on sight. Nothing is sent until the claim button is
    // touched, which is why exactly one request is expected after it.
    EXPECT_EQ(countPosted(RequestID::GetReward_req), 0u);

    touchNode(*nodeOf(*box, "Button_get_4"));
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::GetRewardRequest claim;
    ASSERT_TRUE(claim.ParseFromString(sent[0].body));
    EXPECT_EQ(claim.type(), MailBoxDlg::kClaim);
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::GetReward_req, &ok}});
    frame();
    // Both attachments share one popup, since popups are made per mail and not per item.
    EXPECT_EQ(popups(), 1u);
    EXPECT_EQ(UserDataManager::GetInstance()->GetMails()[0].type(), 0);
    EXPECT_FALSE(visible(*box, "Button_get_4"));
    // The only mail is handled now, so nothing is left for claim all and it greys together with
    // the vanishing claim button.
    EXPECT_FALSE(box->IsAllGetEnabled());
    // A hero card among them fetches the heroes and the skill library again.
    EXPECT_EQ(countPosted(RequestID::GetHeros_req), 1u);
    EXPECT_EQ(countPosted(RequestID::GetSkillLib), 1u);
}

TEST_F(MailBoxTest, ClaimAllShowsOnePopupPerUnhandledMailAndHandlesEveryMail) {
    holdMails(
        {{1, 1, 300, "20001#5"}, {2, 1, 200, ""}, {3, 1, 100, "50004#1"}, {4, 0, 50, "20001#9"}});
    MailBoxDlg* box = openMailBox();
    answerAll();  // the read on sight is not the point here
    // Row 2 is mail 3, which has an attachment, so the click posts no read and claim all stays the
    // only request sent. It also moves the selection off the top, which gives the check for index
    // 0 further down its meaning.
    box->OnItemClicked(2);
    touchNode(*nodeOf(*box, "Button_getAll_2"));
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, RequestID::GetAllReward_req);
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::GetAllReward_req, &ok}});
    frame();
    // Mails 1 and 3 give a popup each. Mail 2 has no attachment and mail 4 was handled before, so
    // its 20001#9 is not shown again.
    EXPECT_EQ(popups(), 2u);
    // The plain mail 2 is marked as well, although it brought no popup.
    for (const korvat::MailProto& mail : UserDataManager::GetInstance()->GetMails()) {
        EXPECT_EQ(mail.type(), 0) << mail.id();
    }
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(iconOf(*box, row), MailBoxDlg::kIconHandled);
    }
    EXPECT_FALSE(box->IsAllGetEnabled());
    // The accepted claim all puts the selection back from row 2 to the top.
    EXPECT_EQ(box->GetSelectedIndex(), 0);
    // Greyed, claim all sends nothing.
    touchNode(*nodeOf(*box, "Button_getAll_2"));
    EXPECT_EQ(countPosted(RequestID::GetAllReward_req), 0u);
}

TEST_F(MailBoxTest, AHandledMailIsDeletedFromTheModelsOwnList) {
    // Both mails are handled, so opening posts no read and the delete is the only request to be
    // found. Mail 1 has the later time and is the selected one.
    holdMails({{1, 0, 300, ""}, {2, 0, 200, ""}});
    MailBoxDlg* box = openMailBox();
    touchNode(*nodeOf(*box, "Button_dele_4"));
    std::vector<Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::DeleteMailRequest asked;
    ASSERT_TRUE(asked.ParseFromString(sent[0].body));
    ASSERT_EQ(asked.id_size(), 1);
    EXPECT_EQ(asked.id(0), 1);
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::DeleteMail, &ok}});
    frame();
    // The mail has to leave the list inside UserDataManager. Taking it out of a copy would empty
    // the row here and bring the mail back when the box is next built from the model.
    ASSERT_EQ(UserDataManager::GetInstance()->GetMails().size(), 1u);
    EXPECT_EQ(UserDataManager::GetInstance()->GetMails()[0].id(), 2);
    EXPECT_EQ(box->GetList()->getItems().size(), 1u);
    // Index 0 now stands for mail 2, which moved up into the place of the deleted one.
    EXPECT_EQ(box->GetSelectedIndex(), 0);
}

TEST_F(MailBoxTest, TheListIsFetchedOnlyWhileTheRouterMarksIt) {
    holdMails({{1, 0, 100, ""}});
    g_MC().SetModuleUpdate(td::UIModule::Mail, true);
    MailBoxDlg* box = openMailBox();
    EXPECT_EQ(countPosted(RequestID::GetMails_req), 1u);
    // The mark is gone as soon as the request is posted, before any reply has come.
    EXPECT_FALSE(g_MC().IsModuleUpdate(td::UIModule::Mail));
    // This reply replaces the held list instead of adding to it: mail 1 is gone and two rows
    // remain. Times 10 and 20 put mail 6 above mail 5.
    korvat::GetMailsResponse fresh = mailsOf({{5, 0, 10, ""}, {6, 0, 20, ""}});
    answer({{RequestID::GetMails_req, &fresh}});
    frame();
    ASSERT_EQ(box->GetList()->getItems().size(), 2u);
    EXPECT_EQ(UserDataManager::GetInstance()->GetMails()[0].id(), 6);  // newest first
    box->close();
    run(0.5f);
    // The mark was used up by the first opening, so the second one shows what the model holds and
    // posts nothing.
    openMailBox();
    EXPECT_EQ(countPosted(RequestID::GetMails_req), 0u);
}

/// Against the local server in the same process, from the starter's stored state.
class SocialRoadTest : public MailBoxTest {
protected:
    // Calls the base of MailBoxTest directly and leaves out that class's own SetUp, which would
    // join with a made-up reply and clear the mail mark. Here the join goes through the server,
    // and logIn sets the mark.
    void SetUp() override {
        campaigntest::CampaignTest::SetUp();
        RegisterSocialModules();
        // The players are stored in a temporary folder that belongs to the test, so no test sees
        // the gold, mails or friends another one left.
        server = testsupport::StartLocalServer(dataDir.path() / "players", "correct horse", *layer);
        ASSERT_TRUE(server);
        logIn();
    }
    void TearDown() override {
        engine::HttpClient::setInstance(nullptr);  // closes its kept-alive connections first
        server->stop();
        MailBoxTest::TearDown();
    }
    // Puts no fake client in place, so requests travel to the local server. The helpers that
    // inspect or answer posted requests by hand are therefore not used in these tests.
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }
    // Replies arrive after an unknown number of frames, so a test steps until the condition holds
    // and does not count frames. False means the limit was reached first.
    bool runUntil(const std::function<bool()>& done) {
        return testsupport::stepUntil([this] { frame(); }, done, 5);
    }
    void logIn() {
        ASSERT_TRUE(
            testsupport::LogInToLocalServer(*layer, *server, "correct horse", [this] { frame(); }));
        UserDataManager::GetInstance()->SendJoinGameRequest();
        // The empty queue says the requests are done, and gold above zero says the join reply has
        // reached the model. Tests read the gold as their starting figure right after this.
        ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0 && model().GetGold() > 0; }));
        g_MC().SetModuleUpdate(td::UIModule::Mail, true);
    }
    static UserDataManager& model() { return *UserDataManager::GetInstance(); }
    // Needed after a change to the stored replies, because the running client learns of it only by
    // asking the server again. It also shows that a result was stored and not merely held in
    // memory.
    void relogIn() {
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::Login);
        logIn();
    }
    // Loads the account's stored reply, lets the caller change it and writes it back whole, so
    // fields the caller leaves alone survive. Callers must name the message type, since it cannot
    // be deduced from a lambda.
    template <typename Message>
    void store(RequestID id, const std::function<void(Message&)>& change) {
        Message stored;
        stored.ParseFromString(server->playerRoads().loadReply(account(), id));
        change(stored);
        ASSERT_TRUE(server->playerRoads().storeReply(account(), id, stored));
    }
    // The server's store is keyed by number while the model keeps the id as text. Use it only
    // after a login, because std::stoll throws on a text without a number.
    static long long account() { return std::stoll(UserDataManager::GetInstance()->GetUId()); }
    /// The notice types of one heartbeat's reply.
    std::vector<int> heartbeatNotices() {
        std::vector<int> heard;
        ReplyHandlers watch;
        // Registered before the heartbeat is sent, so that its reply cannot be missed.
        watch.Add(RequestID::SendHeartBeat, [&heard](const google::protobuf::Message& reply,
                                                     const engine::Value&) {
            if (const auto* notices = dynamic_cast<const korvat::ToolProtoResponse*>(&reply)) {
                for (const korvat::ToolProto& notice : notices->toolproto()) {
                    heard.push_back(notice.type());
                }
            }
        });
        layer->Send(MsgRecord{RequestID::SendHeartBeat, nullptr, {}}, true);
        EXPECT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
        // The handler holds a reference to the local vector, so it must be gone before the
        // function returns.
        watch.RemoveAll();
        return heard;
    }

    // Members are destroyed in reverse order, so the folder outlives the server that writes into
    // it. Keep it declared first.
    testsupport::TempDir dataDir;
    std::unique_ptr<localserver::LocalServer> server;
};

TEST_F(SocialRoadTest, AClaimIsPaidOnceAndAHandledMailIsGoneAfterItsDeleteAtTheNextLogin) {
    const int gold = model().GetGold();
    MailBoxDlg* box = openMailBox();
    ASSERT_TRUE(box);
    // logIn set the mail mark, so opening the box fetches the starter's two mails from the server.
    ASSERT_TRUE(runUntil([&] { return box->GetList()->getItems().size() == 2; }));
    // The newest starter mail carries the gift.
    EXPECT_TRUE(visible(*box, "Button_get_4"));
    touchNode(*nodeOf(*box, "Button_get_4"));
    ASSERT_TRUE(runUntil([&] { return model().GetGold() == gold + 500; }));
    EXPECT_EQ(model().GetMails()[0].type(), 0);
    // The award popup stands over the box until a tap sends it away.
    ASSERT_TRUE(InformationManager::GetInstance()->IsShowingInfo());
    run(1);
    touch({568, 320});
    run(0.5f);
    ASSERT_FALSE(InformationManager::GetInstance()->IsShowingInfo());
    // A second claim of the same mail is refused by the server and pays nothing.
    box->SendGetRewardRequest(model().GetMails()[0].id(), MailBoxDlg::kClaim);
    // A refused claim changes nothing that could be waited for, so the wait is for the queue to
    // empty. Only then does the gold check mean anything.
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    EXPECT_EQ(model().GetGold(), gold + 500);
    // The older plain letter is read on sight, then deleted.
    box->OnItemClicked(1);
    // The wait must come before the touch on delete, because a mail whose read is not yet answered
    // is refused by the dialog.
    ASSERT_TRUE(runUntil([&] { return model().GetMails()[1].type() == 0; }));
    touchNode(*nodeOf(*box, "Button_dele_4"));
    ASSERT_TRUE(runUntil([&] { return model().GetMails().size() == 1; }));

    relogIn();
    model().SendGetMailsRequest();
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    // All of this now comes from the server's store: the deleted letter stays away, the gift mail
    // is still handled, and the 500 gold was added once.
    ASSERT_EQ(model().GetMails().size(), 1u);
    EXPECT_EQ(model().GetMails()[0].type(), 0);
    EXPECT_EQ(model().GetGold(), gold + 500);
}

TEST_F(SocialRoadTest, AFinishedTaskAndAReachedChestArePaidOnce) {
    store<korvat::TaskResponse>(RequestID::TaskRequest, [](korvat::TaskResponse& tasks) {
        tasks.mutable_taskproto(0)->set_state(td::toInt(td::TaskState::Complete));  // task 100
    });
    // Liveness arrives with the join reply, so the new value shows only after the login below. The
    // 30 is enough for the chest touched later, which needs 25.
    store<korvat::UserDetail>(RequestID::JoinGame,
                              [](korvat::UserDetail& detail) { detail.set_liveness(30); });
    relogIn();
    const int gold = model().GetGold();
    auto* dialog = open<TaskDlg>(td::UIModule::Task);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    ASSERT_FALSE(dialog->GetList()->getItems().empty());
    // The finished task stands at the top of the list, so row 0 is the one to claim.
    EXPECT_EQ(dialog->GetList()->getItem(0)->getName(), "task_100");
    dialog->doTaskEvent(model().GetTaskData()[td::toInt(td::TaskType::MainLine)][0],
                        dialog->GetList()->getItem(0));
    ASSERT_TRUE(runUntil([&] { return model().GetGold() == gold + 1000; }));
    run(0.6f);  // the row leaves
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    EXPECT_NE(dialog->GetList()->getItem(0)->getName(), "task_100");
    run(1);
    // The popup stands over the dialog and would take the touch meant for the chest.
    touch({568, 320});  // the award popup goes
    run(0.5f);

    touchNode(*dialog->GetChest(1));  // 30 of 25
    ASSERT_TRUE(runUntil([&] { return model().IsLivenessReceived(1); }));
    // The task paid 1000 and the chest pays another 1000, so the total is 2000 above the start.
    EXPECT_EQ(model().GetGold(), gold + 2000);
    dialog->SendLivenessRewardRequest(1);  // a second claim pays nothing
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    EXPECT_EQ(model().GetGold(), gold + 2000);

    dialog->close();
    run(0.5f);
    relogIn();
    // The mark of the opened chest is read back from the server, so it is not only the client that
    // remembers it.
    EXPECT_TRUE(model().IsLivenessReceived(1));
    EXPECT_EQ(model().GetGold(), gold + 2000);
}

TEST_F(SocialRoadTest, TwoAccountsBecomeFriendsAndOneAssistsTheOther) {
    const long long other = 777;
    server->playerRoads().storeNewcomer(other);
    // Replaces the newcomer's join reply with one that has a name and a wanted item. The gift id
    // is what later puts this account on the donation tab.
    ASSERT_TRUE(server->playerRoads().storeReply(other, RequestID::JoinGame, [] {
        korvat::UserDetail detail;
        detail.set_nickname("Kestrel");
        detail.set_camp(9);
        detail.set_gift(21001);  // asks for an assist today
        return detail;
    }()));
    const std::string self = std::to_string(account());
    // Reads the server's store directly, because the other account never logs in and has no model
    // to ask.
    const auto storedFriends = [&](long long id) {
        korvat::GetFriendsResponse list;
        list.ParseFromString(server->playerRoads().loadReply(id, RequestID::GetFriends_req));
        return list;
    };

    // The other account is recommended; a friend request is filed on it.
    auto* dialog = open<FriendDlg>(td::UIModule::Friend);
    ASSERT_TRUE(dialog);
    run(FriendDlg::kTabStartSeconds + 0.2f);
    dialog->GetTabs()->changeCount(td::toInt(FriendDlg::TabIndex::Recommend));
    ASSERT_TRUE(runUntil(
        [&] { return !dialog->GetList(FriendDlg::TabIndex::Recommend)->getItems().empty(); }));
    EXPECT_TRUE(dialog->GetList(FriendDlg::TabIndex::Recommend)->getItems()[0]->getName() ==
                "friend_777");
    model().SendAddFriendReq("777");
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    const korvat::GetFriendsResponse theirs = storedFriends(other);
    ASSERT_GE(theirs.friendproto_size(), 1);
    // The request is looked for at the end, behind whatever friends the list already held.
    const korvat::FriendProto& filed = theirs.friendproto(theirs.friendproto_size() - 1);
    EXPECT_EQ(filed.fid(), self);
    EXPECT_EQ(filed.type(), td::toInt(td::FriendType::Apply));

    // The other way round: the other account's application is accepted on both sides.
    store<korvat::GetFriendsResponse>(RequestID::GetFriends_req,
                                      [](korvat::GetFriendsResponse& list) {
                                          korvat::FriendProto* asked = list.add_friendproto();
                                          asked->set_fid("777");
                                          asked->set_uname("Kestrel");
                                          asked->set_gift_id(21001);
                                          asked->set_type(td::toInt(td::FriendType::Apply));
                                      });
    // Two of the wanted item go into the sender's pack, so that one is left after the assist and
    // the check can tell one item sent from the whole stack.
    store<korvat::GetPackResponse>(RequestID::GetPack, [](korvat::GetPackResponse& pack) {
        korvat::ItemProto* item = pack.add_itemproto();
        item->set_itemid(21001);
        item->set_num(2);
    });
    dialog->close();
    run(0.5f);
    relogIn();
    // Friends and pack are loaded before the dialog opens, because the rows of the application tab
    // are checked right after the switch, without another wait.
    model().SendFriendRequest(td::FriendType::Mine);
    model().SendPackRequest();
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    dialog = open<FriendDlg>(td::UIModule::Friend);
    run(FriendDlg::kTabStartSeconds + 0.2f);
    dialog->GetTabs()->changeCount(td::toInt(FriendDlg::TabIndex::Application));
    ASSERT_EQ(dialog->GetList(FriendDlg::TabIndex::Application)->getItems().size(), 1u);
    run(0.4f);
    touchNode(*td::FindNode(dialog->GetList(FriendDlg::TabIndex::Application)->getItems()[0].get(),
                            "Button_accept"));
    ASSERT_TRUE(runUntil([&] { return model().CheckIsFriend("777"); }));
    bool mutual = false;
    // Accepting must also write to the other side's list. Any record there with this account's id
    // and the type Mine will do, wherever it stands.
    const korvat::GetFriendsResponse after = storedFriends(other);
    for (const korvat::FriendProto& record : after.friendproto()) {
        mutual =
            mutual || (record.fid() == self && record.type() == td::toInt(td::FriendType::Mine));
    }
    EXPECT_TRUE(mutual);

    // The assist: one item leaves the sender's backpack and reaches the asker, once.
    dialog->GetTabs()->changeCount(td::toInt(FriendDlg::TabIndex::Donation));
    ASSERT_EQ(dialog->GetList(FriendDlg::TabIndex::Donation)->getItems().size(), 1u);
    run(0.4f);
    touchNode(*td::FindNode(dialog->GetList(FriendDlg::TabIndex::Donation)->getItems()[0].get(),
                            "Button_assist"));
    // 2 - 1 = 1 in the sender's pack once the reply is in.
    ASSERT_TRUE(runUntil([&] { return model().GetItemNum(21001) == 1; }));
    korvat::UserDetail asker;
    asker.ParseFromString(server->playerRoads().loadReply(other, RequestID::JoinGame));
    EXPECT_EQ(asker.friend_name(), self);
    korvat::GetPackResponse theirPack;
    theirPack.ParseFromString(server->playerRoads().loadReply(other, RequestID::GetPack));
    // Adds up all entries of the item, so the count is right even if the pack holds it in more
    // than one.
    int received = 0;
    for (const korvat::ItemProto& item : theirPack.itemproto()) {
        received += item.itemid() == 21001 ? item.num() : 0;
    }
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(dialog->GetList(FriendDlg::TabIndex::Donation)->getItems().empty());

    // The asker's notice waits for the asker's heartbeat; the sender hears only its own.
    server->queueNotice(td::HBType::Mail, "1", {});
    // The whole vector is compared, so a notice meant for the asker that reached this account
    // would make it longer and fail the check.
    EXPECT_EQ(heartbeatNotices(), std::vector<int>{td::toInt(td::HBType::Mail)});
}

// A stand-in player, with no account to answer for it, accepts a friend request at once: it is
// stored as a friend and the asker's next heartbeat tells of it, so that the friend list asked
// again holds it.
TEST_F(SocialRoadTest, AStandInAcceptsAFriendRequestAndTheNextHeartbeatTellsOfIt) {
    model().SendAddFriendReq("9_ilse");
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    korvat::GetFriendsResponse stored;
    stored.ParseFromString(server->playerRoads().loadReply(account(), RequestID::GetFriends_req));
    // Looks in the server's store first. The client's model does not know the friend until the
    // list is fetched again below.
    bool accepted = false;
    for (const korvat::FriendProto& record : stored.friendproto()) {
        accepted = accepted ||
                   (record.fid() == "9_ilse" && record.type() == td::toInt(td::FriendType::Mine));
    }
    EXPECT_TRUE(accepted);

    EXPECT_EQ(heartbeatNotices(), std::vector<int>{td::toInt(td::HBType::Friend)});
    // The heartbeat only reports a change and does not carry the friend, and CheckIsFriend reads
    // the model, so the list has to be asked for again.
    model().SendFriendRequest(td::FriendType::Mine);
    ASSERT_TRUE(runUntil([&] { return layer->GetQueueSize() == 0; }));
    EXPECT_TRUE(model().CheckIsFriend("9_ilse"));
}

TEST_F(MailBoxTest, TheScreenIsDrawn) {
    // The three rows show the three icons: attachment, handled and unread. Mail 1 is the newest
    // and so the selected one, which puts the long decoded text, two attachments and the claim
    // button into the picture.
    holdMails({{1, 1, 1767000000, "20001#500|50004#2",
                "Welcome+to+the+front%2C+commander%21+Here+is+a+gift+for+your+first+days."},
               {2, 0, 1766900000, ""},
               {3, 1, 1766800000, ""}});
    drawScreens("social-screens", {{"MailBoxDlg", [this](engine::Scene&) { openMailBox(); }, 0.8f}},
                [](engine::Scene&) {});
}

}  // namespace
