// The item detail panel: its source text and buttons, the compose sub-panels with their costs,
// the requests and what each reply does, a reply that never comes, and the local server's
// answers to the seven item requests.
#include "DialogFixture.h"

#include "app/info/ItemInfoManager.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/net/MessageFraming.h"
#include "app/widgets/ItemDetailUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include "LocalServer.h"
#include "support/LocalServerSupport.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/SkillProto.pb.h"

namespace {

using dialogtest::DialogTest;
using td::ItemUseType;
using td::RequestID;

// Counts the success calls of the panel, so a test can tell a reply that was acted on from one
// that merely arrived.
struct CountingHost : ItemDetailHost {
    int successes = 0;
    void OnInitItemSuccess() override { ++successes; }
};

/// The message ids and bodies of a request post.
std::vector<MessageBlock> blocksOf(const std::string& body) {
    // A post starts with a session head as long as ORI_SESSION. Once that is cut off, the rest has
    // the framing of a reply, so the reply reader can split it.
    return ReplyPackage::Read(std::string_view(body).substr(td::ORI_SESSION.size())).blocks;
}

class ItemPanelTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The panel keeps working with the address of the fixture's own host, and it can join the
        // scene only after the base SetUp has run.
        panel = ItemDetailUI::create(&host);
        scene->addChild(panel);
    }
    /// The shipped item `id` with `num` owned, optionally with other use kinds.
    ItemDetailData item(int id, int num, std::optional<td::IdList> useType = {}) {
        ItemDetailData data;
        data.num = num;
        // The record is copied out of the item table, so a changed use_type stays in this one data
        // object. The id must exist in the table, since the result is dereferenced at once.
        data.itemInfo = *ItemInfoManager::GetInstance()->GetItemInfo(id);
        if (useType) {
            data.itemInfo.use_type = *useType;
        }
        data.source = "1#4";
        return data;
    }
    std::string titleOf(engine::Node* button) {
        auto* title = button ? dynamic_cast<engine::Label*>(button->getChildByName("title")) : nullptr;
        return title ? title->getString() : "<none>";
    }
    // Reads the state from the button's picture, not from an enabled flag: a grey button here can
    // still be touched, and the tests do touch one.
    bool grey(engine::ui::Button* button) {
        return button->getNormalFile() == "UI/button/huise_duan_button.png";
    }
    /// The single request of the next post.
    MessageBlock sent() {
        // Requests go out with a frame, not with the tap, so one frame has to run before the post
        // can be looked at. An earlier post must have been answered or cleared by then, or the
        // count of one fails.
        frame();
        EXPECT_EQ(http->pending.size(), 1u);
        std::vector<MessageBlock> blocks = blocksOf(http->pending.at(0).body);
        EXPECT_EQ(blocks.size(), 1u);
        body = http->pending.at(0).body;  // the blocks point into it
        return blocks.at(0);
    }
    void answer(RequestID id, const google::protobuf::Message& reply) {
        // Answers the oldest pending post, so it is called after sent() with the id of that same
        // request.
        http->reply(0, 200, nettest::replyOf({{id, &reply}}));
    }

    // Declared before the panel: members are destroyed in reverse order, so the fixture lets go of
    // the panel while its host still exists.
    CountingHost host;
    engine::Ptr<ItemDetailUI> panel;
    std::string body;
};

TEST_F(ItemPanelTest, SourcesReadAsTextsOfTheirKinds) {
    const std::string use = g_LM().getBy("a00148");
    const std::string copy = g_LM().getBy("a00119");
    struct Case {
        const char* source;
        std::string text;
    };
    // Kinds are separated by "#" and their texts joined by commas. In "1#9#4" the unknown 9 adds
    // an empty text and leaves two commas in a row, while a source with no known kind at all reads
    // like an empty one.
    for (const Case& c : {Case{"1#4", use + "," + copy}, Case{"", g_LM().getBy("a00151")},
                          Case{"1#9#4", use + ",," + copy}, Case{"9", g_LM().getBy("a00151")}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ItemDetailUI::GetSourceStr(c.source), c.text);
    }
}

TEST_F(ItemPanelTest, OneButtonPerUseKindAtFixedSharesOfTheWidth) {
    struct Case {
        td::IdList kinds;
        std::vector<float> shares;
    };
    // One button stands in the middle, two near the thirds, three at 0.2, 0.5 and 0.8. On an area
    // 400 wide the third of three would be 320 from its left edge.
    const Case cases[] = {{{1}, {0.5f}}, {{1, 8}, {0.33f, 0.67f}}, {{1, 8, 3}, {0.2f, 0.5f, 0.8f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds.size());
        // The same panel is refreshed for each case, so buttons of the previous item must not
        // disturb the lookup by use kind or the new positions.
        panel->RefreshUI(item(20000, 1, c.kinds));
        const engine::Rect area = panel->GetContentArea()->getBoundingBox();
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            auto* button = panel->GetActionButton(static_cast<ItemUseType>(*c.kinds[i]));
            ASSERT_NE(button, nullptr);
            EXPECT_NEAR(button->getPositionX(), area.getMinX() + area.size.width * c.shares[i], 1e-3);
            EXPECT_FLOAT_EQ(button->getPositionY(), area.getMinY() - 30);
            EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
        }
    }
    // Both items get an Open button, yet its title differs: it depends on the item as well as on
    // the use kind.
    panel->RefreshUI(item(30000, 1));
    EXPECT_EQ(titleOf(panel->GetActionButton(ItemUseType::Open)), g_LM().getBy("a00011"));
    panel->RefreshUI(item(20000, 1, td::IdList{2}));
    EXPECT_EQ(titleOf(panel->GetActionButton(ItemUseType::Open)), g_LM().getBy("a00005"));
}

TEST_F(ItemPanelTest, TheFragmentSubPanelFollowsTheChosenBooksCost) {
    panel->RefreshUI(item(20007, 20, td::IdList{5}));  // fragments composed into books
    touchNode(*panel->GetActionButton(ItemUseType::ComposeBook));
    ASSERT_NE(panel->GetSubPanel(), nullptr);
    // The sub-panel takes the place of the content area, which stays hidden until the sub-panel is
    // left.
    EXPECT_FALSE(panel->GetContentArea()->isVisible());
    auto* confirm = engine::ui::LayoutLoader::find<engine::ui::Button>(*panel->GetSubPanel(), "Button_yes_3");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(grey(confirm));
    // Choosing another book works out the cost again and recolours the confirm button of the
    // sub-panel that is already open, so the pointer found above stays usable.
    panel->ChooseBook(2);
    EXPECT_TRUE(grey(confirm)) << "30 needed, 20 owned";
    // Calls the action directly, past the button. The cost is checked here too, so with 20 of the
    // 30 fragments no request may leave.
    panel->DoEvent(ItemUseType::ComposeBook);
    frame();
    EXPECT_TRUE(http->pending.empty());
    panel->ChooseBook(1);
    EXPECT_FALSE(grey(confirm));
    touchNode(*confirm);
    touchNode(*confirm);  // a second tap before the reply sends nothing
    // Also proves that the second tap was dropped: sent() expects one post with one block, and a
    // repeated request would break one of the two counts.
    MessageBlock request = sent();
    EXPECT_EQ(request.id, td::toInt(RequestID::HeChengSkill1));
    korvat::HeChengSkill1Request asked;
    asked.ParseFromArray(request.body.data(), static_cast<int>(request.body.size()));
    // The request names the fragment item, not the book; the chosen book travels in the type
    // field.
    EXPECT_EQ(asked.itemid(), 20007);
    EXPECT_EQ(asked.type(), 1);
    EXPECT_TRUE(panel->IsSending());

    korvat::HeChengSkill1Response made;
    made.set_state(td::toInt(td::ResponseState::Success));
    // The reply lists changes, not totals: a negative number is spent and a positive one gained.
    // Of these two entries just the book gets a popup.
    auto* spent = made.add_itemproto();
    spent->set_itemid(20007);
    spent->set_num(-15);
    auto* book = made.add_itemproto();
    book->set_itemid(22001);
    book->set_num(1);
    answer(RequestID::HeChengSkill1, made);
    // The lock ends as soon as the reply is handled. The host call, the hiding and the popup are
    // looked at after the effect has had its time.
    EXPECT_FALSE(panel->IsSending());
    run(1.5f);  // the compose effect, then the popup of the book
    EXPECT_EQ(host.successes, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(childrenOf<InformationDlg>().size(), 1u);
}

TEST_F(ItemPanelTest, AnItemWithoutACompositionCannotBeComposed) {
    // Owning 50 makes no difference: without a compose entry there is no cost that could be met,
    // so the button has to start grey.
    panel->RefreshUI(item(22001, 50, td::IdList{6}));  // a book: no compose entry
    touchNode(*panel->GetActionButton(ItemUseType::ComposeBook2));
    auto* confirm = engine::ui::LayoutLoader::find<engine::ui::Button>(*panel->GetSubPanel(), "Button_yes_3");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(grey(confirm));
    // Touching the grey button still reaches the handler, which answers with a toast. The frame
    // after it gives a wrongly queued request the chance to show up.
    touchNode(*confirm);
    frame();
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", td::toInt(td::ErrorCode::MATERIAL_NOT_ENOUGH)));
    auto* cancel = engine::ui::LayoutLoader::find<engine::ui::Button>(*panel->GetSubPanel(), "Button_no");
    touchNode(*cancel);
    // Cancelling removes the sub-panel altogether and brings the content area back.
    EXPECT_EQ(panel->GetSubPanel(), nullptr);
    EXPECT_TRUE(panel->GetContentArea()->isVisible());
}

TEST_F(ItemPanelTest, RepliesThatFailOrNeverComeUnlockThePanel) {
    // The settings are fetched as a copy, so the changed timeout counts only once it is set again,
    // and that has to come before the first request.
    TDHttpRequest::Transport transport = layer->GetTransport();
    transport.timeoutSeconds = 1;
    layer->SetTransport(transport);
    panel->RefreshUI(item(20000, 1, td::IdList{1}));
    touchNode(*panel->GetActionButton(ItemUseType::Use));
    EXPECT_EQ(sent().id, td::toInt(RequestID::UseItem_req));
    // A refusal frees the lock but neither calls the host nor hides the panel, so the same button
    // can be tapped again straight away.
    korvat::StateResponse failed;
    failed.set_state(td::toInt(td::ResponseState::Fail));
    answer(RequestID::UseItem_req, failed);
    EXPECT_FALSE(panel->IsSending());
    EXPECT_EQ(host.successes, 0);
    EXPECT_TRUE(panel->isVisible());

    touchNode(*panel->GetActionButton(ItemUseType::Use));
    frame();
    http->pending.clear();  // the reply is lost
    EXPECT_TRUE(panel->IsSending());
    // With a timeout of 1 s the panel is still locked after 5.5 s and free after 6.5 s. A lost
    // reply therefore holds it far longer than one timeout, but not for good.
    run(5.5f);
    EXPECT_TRUE(panel->IsSending());
    run(1);
    EXPECT_FALSE(panel->IsSending());
}

TEST_F(ItemPanelTest, TheChestItemsReplyOpensTheChestRevealAndLearningShowsTheSkill) {
    panel->RefreshUI(item(30000, 1));
    touchNode(*panel->GetActionButton(ItemUseType::Open));
    EXPECT_EQ(sent().id, td::toInt(RequestID::OpenBox_req));
    korvat::OpenBoxResponse opened;
    opened.set_state(td::toInt(td::ResponseState::Success));
    // Gains and costs are mixed on purpose: 500 and 5 are gained, while -1 is the opened chest
    // itself. The reveal must leave that one out and show two items.
    for (auto [id, num] : {std::pair{20001, 500}, {30000, -1}, {20107, 5}}) {
        auto* entry = opened.add_itemproto();
        entry->set_itemid(id);
        entry->set_num(num);
    }
    answer(RequestID::OpenBox_req, opened);
    // Unlike composing, opening has no effect to wait for: host and reveal are checked without
    // running another frame.
    EXPECT_EQ(host.successes, 1);
    ASSERT_EQ(childrenOf<OpenBoxDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<OpenBoxDlg>()[0]->GetShownItems().size(), 2u) << "what was gained";
    childrenOf<OpenBoxDlg>()[0]->removeFromParent();

    // A success can leave the panel hidden, so it is shown again before its next button is
    // touched.
    panel->setVisible(true);
    panel->RefreshUI(item(22001, 1));  // a book of skill 2050
    ASSERT_TRUE(ItemDetailUI::IsCanLearn(22001));
    EXPECT_FALSE(ItemDetailUI::IsCanLearn(20000));
    touchNode(*panel->GetActionButton(ItemUseType::Learn));
    EXPECT_EQ(sent().id, td::toInt(RequestID::LearnSkill));
    korvat::LearnSkillResponse learnt;
    learnt.set_state(td::toInt(td::ResponseState::Success));
    // The learnt skill has an id of its own, 77, next to its skill_id 2050. The library check for
    // the book must go by the second.
    learnt.mutable_skillproto()->set_id(77);
    learnt.mutable_skillproto()->set_skill_id(2050);
    learnt.mutable_skillproto()->set_star(1);
    answer(RequestID::LearnSkill, learnt);
    EXPECT_EQ(host.successes, 2);
    EXPECT_EQ(dialogEvents.raised.back(),
              std::make_pair(std::string("GUIDE_FINISHED"), std::to_string(td::toInt(td::UIModule::ItemDetail))));
    EXPECT_FALSE(ItemDetailUI::IsCanLearn(22001)) << "the library holds the skill now";
    panel->setVisible(true);
    panel->RefreshUI(item(22001, 1));
    EXPECT_TRUE(grey(panel->GetActionButton(ItemUseType::Learn)));
}

class ItemServerTest : public DialogTest {
protected:
    // Clears the client instance, so the requests of this class travel over HTTP to the local
    // server and are not answered by hand.
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }
    void TearDown() override {
        // The client goes before the server it talks to, and the base last. The server may be
        // null, because TearDown also runs after a failed start.
        engine::HttpClient::setInstance(nullptr);
        if (server) {
            server->stop();
        }
        DialogTest::TearDown();
    }
    // Declared before the server, so the directory with the player data is removed after the
    // server object is gone.
    testsupport::TempDir dataDir;
    std::unique_ptr<localserver::LocalServer> server;
};

TEST_F(ItemServerTest, TheLocalServerAnswersTheSevenItemRequests) {
    server = testsupport::StartLocalServer(dataDir.path() / "players", "pw", *layer);
    ASSERT_TRUE(server);
    layer->SetServer("127.0.0.1", server->port());
    std::string session;
    layer->SendNoProto("UserServlet", FormFields{{"username", "player"}, {"pwd", "pw"}},
                       [&](const std::optional<nlohmann::json>& reply) {
                           // A missing reply or one without a session leaves the string empty, and
                           // the wait below then ends in a failed assertion.
                           session = reply ? reply->value("sessionId", "") : "";
                       });
    ASSERT_TRUE(testsupport::stepUntil([this] { frame(); }, [&] { return !session.empty(); }));
    // Captures a copy, since the layer may ask for the session after this local string has gone.
    layer->SetSessionSource([session] { return session; });

    struct Case {
        RequestID id;
        std::shared_ptr<google::protobuf::Message> body;
        int state;
        // Expected item changes in the order of the reply; an empty list means that they are not
        // compared.
        std::vector<std::pair<int, int>> items;
    };
    auto use = std::make_shared<korvat::UseItemRequest>();
    use->set_itemid(20007);  // the starter holds three
    auto open = std::make_shared<korvat::OpenBoxRequest>();
    open->set_itemid(20003);
    auto learn = std::make_shared<korvat::LearnSkillRequest>();
    learn->set_item_id(22001);
    auto fragments = std::make_shared<korvat::HeChengSkill1Request>();
    fragments->set_itemid(20007);
    fragments->set_type(2);
    auto stone = std::make_shared<korvat::HeChengItemRequest>();
    stone->set_itemid(20107);
    stone->set_type(3);
    auto book = std::make_shared<korvat::HeChengSkill2Request>();
    book->set_item_id(22001);
    auto breakDown = std::make_shared<korvat::FenJieItemRequest>();
    breakDown->set_itemid(20108);
    const int ok = td::toInt(td::ResponseState::Success);
    const int fail = td::toInt(td::ResponseState::Fail);
    // The cases share one player and run in this order, so each meets what the earlier ones left.
    // The stone compose yields a 20108 before the last case breaks one down.
    const Case cases[] = {
        {RequestID::UseItem_req, use, ok, {}},
        {RequestID::OpenBox_req, open, fail, {}},  // no chest
        {RequestID::LearnSkill, learn, fail, {}},  // skill 2050 is in the starter's library
        {RequestID::HeChengSkill1, fragments, ok, {}},
        {RequestID::HeChengItem_req, stone, ok, {{20108, 1}, {20107, -10}}},
        {RequestID::HeChengSkill2, book, fail, {}},
        {RequestID::FenJieItem_req, breakDown, ok, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(td::toInt(c.id));
        std::unique_ptr<google::protobuf::Message> got;
        const auto handle = layer->registerCallback(
            c.id, [&](const google::protobuf::Message& reply, const engine::Value&) {
                // The reply is passed by reference for the length of the callback. New() makes an
                // empty message of the same concrete type, so one handler can copy all seven
                // kinds.
                got.reset(reply.New());
                got->CopyFrom(reply);
            });
        layer->Send(MsgRecord{c.id, c.body, {}}, true);
        ASSERT_TRUE(testsupport::stepUntil([this] { frame(); }, [&] { return got != nullptr; }));
        // The handler refers to this round's local result, so it must be gone before the round
        // ends.
        layer->unregisterCallback(c.id, handle);
        const auto* descriptor = got->GetDescriptor();
        // Reflection lets one check serve all the reply types; each of them needs an int32 field
        // named "state".
        EXPECT_EQ(got->GetReflection()->GetInt32(*got, descriptor->FindFieldByName("state")), c.state);
        if (const auto* field = descriptor->FindFieldByName("itemProto"); field && !c.items.empty()) {
            std::vector<std::pair<int, int>> items;
            for (int i = 0; i < got->GetReflection()->FieldSize(*got, field); ++i) {
                const auto& entry = static_cast<const korvat::ItemProto&>(
                    got->GetReflection()->GetRepeatedMessage(*got, field, i));
                items.emplace_back(entry.itemid(), entry.num());
            }
            // Order counts: the stone gained comes before the ten spent.
            EXPECT_EQ(items, c.items);
        }
    }
}

}  // namespace
